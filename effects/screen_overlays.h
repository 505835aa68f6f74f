#pragma once
// Screen overlays and the fake desktop: rectangles over the picture, the radar, texture swaps, fake crashes
// and lag, radar blips and the "Forced Geoguessr" chase.

#include <cstdint>

#include "chaos/effect_handle.h"
#include "minigames/minigame_effects.h"  // kForcedGeoguessrEffect

struct CChaosEffect;

// Set when the "DVD Screensaver" viewport hit a corner in its current run.
extern uint8_t g_bDvdCornerHit;

// "Forced Geoguessr": the target (-1 none chosen), the remaining seconds kept for a reload (-1 once fewer than
// 10 are left) and whether it runs. The game-logic step resumes a chase that a reload interrupted.
extern int32_t g_nGeoguessrTarget;
extern double g_dGeoguessrSavedTime;
extern uint8_t g_bGeoguessrRunning;

// Moves the "DVD Screensaver" viewport; the scheduler runs it in every HUD phase.
void UpdateDvdViewport();

// Registry callbacks, in registry order.
void PortraitModeTick(CChaosEffect* effect);
void DvdScreensaverStart(CChaosEffect* effect);
void DvdScreensaverTick(CChaosEffect* effect);
void BlindTick(CChaosEffect* effect);
void NothingStart(CChaosEffect* effect);
void NothingTick(CChaosEffect* effect);
void FakeLagTick(CChaosEffect* effect);
void AntiPortraitModeTick(CChaosEffect* effect);
void SleepyModeTick(CChaosEffect* effect);
void RainbowPlsTick(CChaosEffect* effect);
void FakeCrashStart(CChaosEffect* effect);
void FourKRtxRealisticEnbSimulatorTick(CChaosEffect* effect);
void FadingOutTick(CChaosEffect* effect);
void QuantVModeTick(CChaosEffect* effect);
void NoHudTick(CChaosEffect* effect);
void ZoomedOutRadarTick(CChaosEffect* effect);
void FuckUpWorldTick(CChaosEffect* effect);
void SimplifiedRadarStart(CChaosEffect* effect);
void SimplifiedRadarTick(CChaosEffect* effect);
void CreateRadarBlipStart(CChaosEffect* effect);
void CreateLargeRadarBlipStart(CChaosEffect* effect);
void Windows98HudTick(CChaosEffect* effect);
void ZoomedInRadarTick(CChaosEffect* effect);
void SixteenMinuteFadeoutStart(CChaosEffect* effect);
void SixteenMinuteFadeoutTick(CChaosEffect* effect);
void ForcedGeoguessrTick(CChaosEffect* effect);
void PepegaWorldTick(CChaosEffect* effect);
void UnawareTick(CChaosEffect* effect);
void ItsMorbinTimeTick(CChaosEffect* effect);
void ForgotToInstallCssTick(CChaosEffect* effect);
void GigachadTick(CChaosEffect* effect);
void CreateLargeRadarBlipSomewhereStart(CChaosEffect* effect);
void CreateFiveLargeRadarBlipsSomewhereStart(CChaosEffect* effect);

// Handles of this family's effects, for the code that asks about them (chaos/effect_handle.h).
inline constinit EffectHandle kPortraitModeEffect{"Portrait Mode"};
inline constinit EffectHandle kAntiPortraitModeEffect{"Anti-Portrait Mode"};
inline constinit EffectHandle kDvdScreensaverEffect{"DVD Screensaver"};
