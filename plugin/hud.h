#pragma once
// The HUD step: everything drawn in the 2D layer once per frame, run from the input driver.
#include <cstdint>

#include "core/module_routines.h"
#include "effects/effect_rules.h"
#include "effects/screen_overlays.h"
#include "trainer/info_displays.h"

extern uint8_t g_bMinigameWasActive;  // a minigame was on screen in the previous step (its music was muted)
// The slow framerate counter: frames counted over a second of game time, and the count last shown.
extern int g_nSlowFpsFrames;
extern double g_dSlowFpsClock;
extern int g_nSlowFpsShown;
// The 64 streaks of "Definitive Edition", placed once per run.
inline constexpr int kRainStreaks = 64;
extern uint8_t g_bRainUnplaced;
extern float g_afRainX[kRainStreaks];
extern float g_afRainY[kRainStreaks];
extern float g_fRainScroll;

// The step's neighbours, each called through its row of the module's routine table (plugin/module_routines.cpp)
// so that tests can watch the step's order; the minigames' rows are their own table's (minigames/minigames.h).
namespace hud_step {
extern RoutineSlot<void()> HoldForcedDistributionCamera;
extern RoutineSlot<void()> HoldDistributionMinigameCamera;
extern RoutineSlot<void()> UpdateSpeedrunTimer;
extern RoutineSlot<void(float)> DrawQuakeMovementHud;
extern RoutineSlot<void()> UpdateAchievementPopups;
extern RoutineSlot<void(bool)> UpdateVoting;
extern RoutineSlot<void()> UpdateGodEvent;
extern RoutineSlot<void()> DrawEntityLabels;
}  // namespace hud_step

// In this order: the delivery modes' cameras, the speedrun timer, chaos's HUD phase, the fade, the movement
// readout, the minigames, the reward picker, the pop-ups, the music, the effect tuning, the vote update, the
// "God is coming" event, the chat channel's effects, then the displays the step draws itself.
void RunHudStep();
// The input driver's way in; it only calls RunHudStep.
void RunHudStepForwarder();
