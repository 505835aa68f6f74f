#pragma once
// Teleports: the saved slots of the main settings file, the collectible locations, the free camera's spot.
#include "core/maths.h"

inline constexpr int kTeleportSlots = 256;
inline constexpr int kHiddenPackageCount = 100;
inline constexpr int kRampageCount = 20;
inline constexpr int kStuntJumpCount = 20;

extern const CVector3 g_avHiddenPackages[kHiddenPackageCount];
extern const CVector3 g_avRampages[kRampageCount];
extern const CVector3 g_avStuntJumps[kStuntJumpCount];

// The numbered actions take their slot or entry from the activated row's index on its level. Slot n (1 to
// 256) lives under the keys "TP" n "X", "Y" and "Z" of the section Teleports in Trennic.ini; the rows
// number the slots from 0.
void LoadTeleportSlot();
void SaveTeleportSlot();
void TeleportToHiddenPackage();
void TeleportToRampage();
void TeleportToStuntJump();
void TeleportToFreeCamera();
