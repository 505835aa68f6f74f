#pragma once
#include <cstdint>

namespace kit {

// The running game version, 100, 110 or 120 (Steam), or 0 when none is recognised. Worked out on first use
// and kept.
int HostVersion();

// The detection itself, from the three version words: the first equal to 0x53E58955 gives 100, 110, 120.
int DetectHostVersion();

}  // namespace kit
