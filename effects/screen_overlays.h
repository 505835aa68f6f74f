#pragma once
// Screen overlays and the fake desktop: rectangles over the picture, the radar, texture swaps, fake crashes
// and lag, radar blips and the "Forced Geoguessr" chase.

#include <cstdint>

#include "chaos/effect_handle.h"
#include "kit/host_patches.h"
#include "minigames/minigame_effects.h"  // kForcedGeoguessrEffect

struct CChaosEffect;

// "DVD Screensaver": the viewport's left and top edges and its size in screen fractions (the width follows the
// screen's shape, the height stays), the way it moves, whether its frame was drawn since the last move, and
// whether it hit a corner while drawn in the current run.
inline constexpr double kDvdHeight = 0.5;
extern double g_dDvdX, g_dDvdY;
extern double g_dDvdWidth;
extern uint8_t g_bDvdMovingRight, g_bDvdMovingDown;
extern uint8_t g_bDvdDrawn;
extern uint8_t g_bDvdCornerHit;

// "Sleepy Mode" and "RainbowPls" keep their phase and colour from one run to the next.
extern double g_dSleepyPhase;
extern double g_dSleepySpeed;
extern float g_fRainbowPlsRed, g_fRainbowPlsGreen, g_fRainbowPlsBlue;
extern int32_t g_nRainbowPlsStage;

// The fade to black of "16 Minute Fadeout": 0 starts it, the HUD step grows it by a thousandth of the game
// seconds and ends it at 1; -1 while off.
extern double g_dFadeOutTimer;

// "Forced Geoguessr": the target (-1 none chosen), the remaining seconds kept for a reload (-1 once fewer than
// 10 are left), whether it runs, and the game seconds since its save file was last written. The game-logic step
// resumes a chase that a reload interrupted.
extern int32_t g_nGeoguessrTarget;
extern double g_dGeoguessrSavedTime;
extern uint8_t g_bGeoguessrRunning;
extern double g_dGeoguessrSaveTimer;
// Whether the number names one of the chase's targets (a saved number may name none).
bool IsGeoguessrTarget(long target);
// Before the host ends its device: the chase's pictures are released; a running chase loads them again at its next
// tick.
void ReleaseGeoguessrPictures();

// Moves the "DVD Screensaver" viewport; the scheduler runs it in every HUD phase.
void UpdateDvdViewport();
// Green-or-black frame around the viewport: only the viewport shows the game.
void DrawDvdFrame();
// The fake desktop's tray clock (hour 0 to 23) and its two bars (fractions, clamped to 0 to 1).
void DrawWin98Clock(int32_t hour, int32_t minute);
void DrawWin98HealthBars(float health, float armour, int healthRed, int healthGreen, int healthBlue, int armourRed,
                         int armourGreen, int armourBlue);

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
