#pragma once
// The host's saving (1.0 addresses): its save manager, a save into a slot, and the check that holds autosaves back.
#include "kit/host_calls.h"

inline constexpr HostObject kSaveManager{0x8E2C60, "SaveManager", kGiven};
// Re-reads the save slots for the save list.
inline constexpr HostMethod<void(HostAddr manager)> kSaveSlotsRefresh{0x592090, "SaveSlotsRefresh", kGiven};
// Saves the game into slot 0-7.
inline constexpr HostMethod<void(HostAddr manager, int32_t slot)> kSaveGameToSlot{0x591EC0, "SaveGameToSlot", kGiven};
// True while the host would not have the game saved now.
inline constexpr HostFunction<bool()> kAutosaveBlocker{0x439410, "AutosaveBlocker", kGiven};
