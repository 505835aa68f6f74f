#pragma once
// The game's fire table (1.0 address; 1.1 and Steam where known): a count, then 40 fires. The game takes the next
// free fire without a check for a full table, so a start with none free is the caller's fault. A script fire is
// never put out by time, but the game puts fires out itself (what burns goes, a ped's flee ends, the player's death,
// arrest or respawn): that clears burning and the entity and keeps the script byte, so the place stays taken until a
// script frees it (command 721, which puts out whatever burns there first).
#include "kit/host_memory.h"

inline constexpr HostObject kFireManager{0x8F31D0, "FireManager", kDocumented, 0x8F3284, 0x9033C4};
inline constexpr HostField<uint32_t> kFireTotal{0x00, kDocumented};
inline constexpr uint32_t kFireTableOffset = 0x04, kFireSlots = 40, kFireSize = 0x30, kFireManagerSize = 0x784;

inline constexpr HostField<uint8_t> kFireOngoing{0x00, kDocumented};  // burning
inline constexpr HostField<uint8_t> kFireScript{0x01, kDocumented};   // held by a script until it removes it
inline constexpr HostField<float> kFirePosition{0x04, kDocumented};   // 3 floats
inline constexpr HostField<HostAddr> kFireEntity{0x10, kDocumented};  // what burns, or 0 (at a point, or put out)
inline constexpr HostField<uint32_t> kFireExtinguishTime{0x18, kDocumented};  // ms; 0 once put out
// Not a start time (the SDK's name): the game's time + 400 ms, written at the start and again each time the game's
// time passes it while the fire burns. It changes about every 400 ms and tells no fire apart.
inline constexpr HostField<uint32_t> kFireRenewTime{0x1C, kDocumented};

// The fire of that index in the table.
inline HostAddr FireAt(uint32_t index) { return kFireManager.Addr() + kFireTableOffset + index * kFireSize; }
