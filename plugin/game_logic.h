#pragma once
// The game-logic step: per-frame work run inside the host's game-process call, before the host processes the
// frame. Its order is fixed: deletions, the other subsystems' updates, the texture-swap bookkeeping, the
// resumed "Forced Geoguessr", chaos phase 0, then every per-frame trainer option.
#include <cstdint>

// The one-time read of the saved "Forced Geoguessr" state has happened.
extern uint8_t g_bGeoguessrSaveChecked;
// g_bChaosEnabled as the previous step left it.
extern uint8_t g_bChaosWasEnabled;

// The worker of the game-process site: RunGameLogic, then the options that act after it.
void GameProcessStep();
void RunGameLogic();
