#pragma once
// The catalogue of chaos effects, built when the module is loaded: the 455 records the scheduler may draw
// and the 3 that only a chat cheat can start. The order is fixed: it is the order of the weighted draw, of
// the synced schedule that several instances compute alike, of the chat-code search and of every menu
// page that lists effects.
#include <array>
#include <cstddef>

#include "chaos/chaos_effect.h"

inline constexpr size_t kCheatOnlyEffectCount = 3;
inline constexpr size_t kRegistryEffectCount = 455;

extern std::array<CChaosEffect, kCheatOnlyEffectCount> g_CheatOnlyEffectRecords;
extern std::array<CChaosEffect, kRegistryEffectCount> g_EffectRegistry;

// The shared callback that does nothing.
void EmptyEffectCallback(CChaosEffect* effect);
