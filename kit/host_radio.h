#pragma once
// The host's radio (1.0 addresses).
#include "kit/code_writer.h"
#include "kit/host_calls.h"

inline constexpr HostObject kMusicManager{0x8F3964, "MusicManager", kGiven};
inline constexpr HostMethod<void(HostAddr musicManager)> kRadioReset{0x57E100, "RadioReset", kGiven};
// The host's choice of the station to play (answered in AL), replaced whole by a jump at its entry: the module's
// routine returns to the host's caller.
inline constexpr HostJumpSite<uint8_t()> kRadioStationSite{0x57E530, "RadioStationSite", kGiven, 0, 5};
