#pragma once
// The chaos scheduler: the chaos gate, the six per-frame phases, the interval timer and the choice of the next
// effect (the synced schedule, the vote winner or a weighted draw without repetition), the chaos switch and
// the difficulty rules. Its state is these plain globals; the settings, the menus and the effects set them.
#include <cstdint>
#include <random>

#include "core/module_routines.h"

struct CChaosEffect;
template <class T>
class SharedHostValue;

// ---- scheduler state ----
extern bool g_bChaosEnabled;
extern uint32_t g_nTimeBetweenEffects;  // ms between effects (clamped to 1000..GetMaxTimeBetweenEffects)
inline constexpr uint32_t kMinTimeBetweenEffects = 1000;
extern float g_fChaosTimer;             // ms since the last effect was triggered
void SetTimeBetweenEffects(uint32_t ms);
// The interval as "30 Second Timer" holds it (core/host_holds.h); the interval row and the settings file take the
// player's own.
SharedHostValue<uint32_t>& TimeBetweenEffectsHold();
// The interval timer gains `ms` at once (the next effect comes sooner).
void AdvanceChaosTimer(double ms);
// 0 "Very Easy", 1 "Medium", 2 "Hard", 3 "Extreme", 4 "Ultra-Nightmare".
extern int32_t g_nDifficulty;
inline constexpr int32_t kUltraNightmare = 4;
extern double g_dChaosBannerSeconds;      // time left of the start banner
extern double g_dSettingsWarningSeconds;  // time left of the write-permission warning
// Synced Effects mode: every copy of the module picks the same effect at the same wall-clock moment.
extern bool g_bSyncedEffects;
extern CChaosEffect* g_pPendingSyncedEffect;  // picked at a boundary while chaos was blocked
extern bool g_bSyncedBoundaryLatched;         // the current boundary has been handled
extern bool g_bSyncedTimerResync;             // the next synced update takes the wall clock unsmoothed
// Set around a draw for a subscription event or the manual trigger key.
extern bool g_bPickingForSub;
extern bool g_bUseTriggerEffectKeybind;
extern int32_t g_nTriggerEffectKeybind;  // a virtual key; the numeric keypad's plus key at first
extern bool g_bNoTimer;                  // debug "No Timer": no effect is triggered by time
extern bool g_bNoEffectTimers;           // debug "No Effect Timers": running clocks stand still
extern bool g_bChaosWizardRunning;       // the quick-setup wizard is open: the phases stop early
extern bool g_bRainbowCyclingAllowed;    // the timer bar may cycle rainbow colours (not in June)
// The generator of the weighted draw, reseeded from the UTC date and time at the first frame.
extern std::mt19937 g_ChaosRandom;

// The god event's countdown ran out (its final stage, effects/god_event.*): chaos stops.
extern uint8_t g_bCreepypastaCountdownOver;
void EndCreepypastaCountdown();

// ---- the gate and the phases ----
// The screen overlays' step in every HUD phase (the "DVD Screensaver" viewport): the overlays set it at load.
void SetHudPhaseOverlayStep(void (*step)());
// Once per run: fills the effect lists and seeds the generator.
void InitChaosEffects();
// Whether the world lets effects act: host not busy, controls on, no cut-scene, the player alive, no minigame.
bool WorldAllowsEffects();
// Whether effects may run at this moment. While false no phase runs: no tick, no clock, no trigger.
// The gate and the phase step are slots of the module's routine table (core/module_routines.h): tests stand in.
extern RoutineSlot<bool()> CanChaosRunNow;
// The chaos step of one eEffectPhase; the host steps call it only while CanChaosRunNow holds.
extern RoutineSlot<void(int32_t)> ProcessChaosPhase;

// ---- the switch and the triggers ----
// On or off; either way every running effect ends, and the first effect after switching on comes after
// half an interval.
void ToggleChaos();
// The menu's "Stop All Effects": ends every run and restarts the interval.
void ClearAllEffects();
// Restarts the interval and starts the next effect.
void TriggerNextEffect();
// The synced pick, else the vote winner, else a weighted random draw.
CChaosEffect* PickNextEffect();
// A weighted draw without repetition from the main list: each record at most once per cycle unless it is
// repeatable, its weight a number of tickets. A cycle ends when nothing is left to draw; null when even a new
// cycle has nothing (every record disabled, filtered out, unavailable or running).
CChaosEffect* PickRandomEffect(bool markUsed);
// The chat bot's own roll: "Sprocketjaw" one time in a hundred.
CChaosEffect* RollSprocketjawEffect();
// A uniform integer in [a, b] from g_ChaosRandom.
int RandomChaosInt(int a, int b);

// ---- Synced Effects mode ----
// Null unless in the mode; else the effect every copy of the module picks at this UTC moment.
CChaosEffect* PickSyncedEffect();
void UpdateSyncedTimer();
// Every frame from the input step: a boundary that passes while chaos is blocked is picked at its moment.
void UpdateSyncedScheduleWhileBlocked();
// Keeps the interval at 15000, 30000 or 60000 ms, so the menu's steps of 1000 move between them.
void SnapSyncedInterval();
// ms of the current interval that the wall clock has passed; the full interval at a boundary.
double GetSyncedTimeIntoInterval();
int GetUtcSecond();
int GetUtcMinute();
int GetUtcHour();
int GetUtcWeekday();  // 0 = Sunday

// ---- small queries ----
bool IsChaosTimerStopped();
bool AreEffectTimersStopped();
int GetMaxTimeBetweenEffects();  // 90000 ms, 30000 at Ultra-Nightmare
bool IsBelowUltraNightmare();
// The top difficulty, "Ultra-Nightmare".
bool IsUltraNightmare();
// The difficulty's name; a value outside 0..4 (a hand-edited settings file) names the nearest difficulty.
const char* GetDifficultyName(int32_t difficulty);

// "Reset Effect Cycle": every record may be drawn again (the registry's effect and the chat bridge's own record).
void ResetEffectCycleStart(CChaosEffect* effect);
