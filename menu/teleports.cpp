#include "menu/teleports.h"

// The slots and locations come with their own feature; the rows already call these by name.
void LoadTeleportSlot() {}
void SaveTeleportSlot() {}
void TeleportToHiddenPackage() {}
void TeleportToRampage() {}
void TeleportToStuntJump() {}
