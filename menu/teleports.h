#pragma once
// Teleports: the saved slots of the main settings file and the collectible locations.

// The numbered actions take their slot from the selection of their level.
void LoadTeleportSlot();
void SaveTeleportSlot();
void TeleportToHiddenPackage();
void TeleportToRampage();
void TeleportToStuntJump();
