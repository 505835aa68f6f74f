#pragma once
#include <cstdint>

namespace kit {

// Each version has this word at its own address (1.0 image base).
inline constexpr uint32_t kVersionSignature = 0x53E58955;
inline constexpr struct {
  uint32_t word;  // host address
  int version;
} kVersionWords[] = {{0x5C1E70, 100}, {0x5C2130, 110}, {0x5C6FD0, 120}};

// The running game version, 100, 110 or 120 (Steam), or 0 when none is recognised. Worked out on first use
// and kept.
int HostVersion();

// The detection itself, from the three version words: the first equal to 0x53E58955 gives 100, 110, 120.
int DetectHostVersion();

// Forgets the kept answer, so the next HostVersion() detects again (the simulated host changes its version
// words to run the 1.1 and Steam paths in tests).
void ForgetHostVersion();

}  // namespace kit
