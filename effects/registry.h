#pragma once
// The catalogue of chaos effects (g_EffectRegistry and g_CheatOnlyEffectRecords, declared in
// chaos/effect_lists.h), built when the module is loaded: the 455 records the scheduler may draw and the 3 that
// only a chat cheat can start. The order is fixed: it is the order of the weighted draw, of
// the synced schedule that several instances compute alike, of the chat-code search and of every menu
// page that lists effects.
#include "chaos/effect_lists.h"

// The shared callback that does nothing.
void EmptyEffectCallback(CChaosEffect* effect);
