#pragma once
// Host code and data the module switches, by 1.0 address. Each byte switch pairs the patched bytes with the
// host's own.
#include "kit/host_memory.h"

// Frame-buffer access for the screen filters.
inline constexpr HostWord<uint32_t> kFilterFlagA{0x619468, "FilterFlagA", kGiven};
inline constexpr HostWord<uint32_t> kFilterFlagB{0x61946C, "FilterFlagB", kGiven};
inline constexpr HostWord<uint32_t> kFilterFlagC{0x943020, "FilterFlagC", kGiven};
inline constexpr HostAddr kFilterFlagPointerOperand = 0x59AF75;  // receives the address of a module dword
inline constexpr HostAddr kFilterNopSites[] = {0x5B72CA, 0x5B7542, 0x5B7680};  // 6 bytes each
inline constexpr uint32_t kFilterNopLength = 6;

// Byte switches at routine entries and branches: the switch's address and the host's own bytes there.
inline constexpr HostAddr kMissionScriptsEntry = 0x439040;  // C3 suspends
inline constexpr uint8_t kMissionScriptsEntryOwn[] = {0x53};
inline constexpr HostAddr kSaveListBranch = 0x592125;  // EB: the save list finds every slot empty
inline constexpr uint8_t kSaveListBranchOwn[] = {0x74};
inline constexpr HostAddr kPauseEntry = 0x485100;  // C3 blocks pausing
inline constexpr uint8_t kPauseEntryOwn[] = {0x53};
inline constexpr HostAddr kWaterLevelQueryA = 0x555440;  // B0 00 C3 finds no water
inline constexpr uint8_t kWaterLevelQueryAOwn[] = {0xD9, 0x05, 0xB0};
inline constexpr HostAddr kWaterLevelQueryB = 0x5552C0;  // B0 00 C3 finds no water
inline constexpr uint8_t kWaterLevelQueryBOwn[] = {0x53, 0x83, 0xEC};
// Two conditional branches of the host's fall below the map; EB makes them unconditional ("Long Void Warp").
inline constexpr HostAddr kVoidFallBranches[] = {0x4B1F39, 0x4B1F45};
inline constexpr uint8_t kVoidFallBranchOwn[] = {0x75};

// Jumped over (E9 3B 0A 00 00 to 0x505E68, then three NOPs) while the first-person movement drives the player.
inline constexpr HostAddr kHlMovementBranch = 0x505428;
inline constexpr uint8_t kHlMovementBranchOwn[] = {0x75, 0x08, 0x84, 0xDB, 0x0F, 0x84, 0x36, 0x0A};

// Switched by the trainer's patch toggles.
inline constexpr HostAddr kVehicleExitBranch = 0x4A026C;  // six NOPs: out of a vehicle at once
inline constexpr uint8_t kVehicleExitBranchOwn[] = {0x0F, 0x85, 0x95, 0x06, 0x00, 0x00};
inline constexpr HostAddr kVehicleExitQuery = 0x5523C0;  // B0 01 C3 answers 1 at once
inline constexpr uint8_t kVehicleExitQueryOwn[] = {0x89, 0xCA, 0x56};
inline constexpr HostAddr kWaterRenderEntry = 0x5554E0;  // C3 draws no water
inline constexpr uint8_t kWaterRenderEntryOwn[] = {0x53};
inline constexpr HostAddr kDepthLimitEntries[] = {0x4B4060, 0x4B4170};  // C3 lifts the depth limit
inline constexpr uint8_t kDepthLimitEntryOwn[] = {0x53};
// No-operations over these bytes draw the radar without its texture; the host's own are saved at run time.
inline constexpr HostAddr kRadarTextureCode = 0x508392;
inline constexpr uint32_t kRadarTextureCodeLength = 263;
inline constexpr HostAddr kModelQualityEntry = 0x528CAB;  // C3 keeps the module's model quality
inline constexpr uint8_t kModelQualityEntryOwn[] = {0xD9};
// Operands of the host's ped code that point at its two death thresholds, 1.0 (a ped whose health falls below dies);
// One Hit KO points them at a value of its own.
inline constexpr HostAddr kOneHitKoOperands[] = {0x4D0F59, 0x4C8DE2};
