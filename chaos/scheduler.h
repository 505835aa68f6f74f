#pragma once
// The chaos scheduler: effect lists, the chaos gate and the six per-frame phases.
#include <cstdint>

struct CChaosEffect;

// Chaos mode on.
extern bool g_bChaosEnabled;
// The chaos difficulty: 0 "Very Easy", 1 "Medium", 2 "Hard", 3 "Extreme", 4 "Ultra-Nightmare".
extern int32_t g_nDifficulty;
// Debug option "No Effect Timers": the clocks of running effects stand still.
extern bool g_bNoEffectTimers;

// Once per run: fills the effect lists from the registry.
void InitChaosEffects();
// While false no effect ticks and no clock advances.
bool CanChaosRunNow();
void ProcessChaosPhase(int phase);
// Keeps the shared schedule in step while chaos cannot run; the input driver calls it every frame.
void UpdateSyncedScheduleWhileBlocked();
// A weighted draw without repetition from the main list; null when nothing can be drawn.
CChaosEffect* PickRandomEffect(bool markUsed);
bool AreEffectTimersStopped();
