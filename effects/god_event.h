#pragma once
// The "God is coming" event: the countdown that "Creepypasta Mode" sets off and its final scene. Once the
// countdown has run out the event ends it through EndCreepypastaCountdown (chaos/scheduler.h): chaos stops then.
#include <cstdint>

#include "kit/host_font.h"  // HostRgba
#include "kit/host_memory.h"

struct CChaosEffect;

// 0 idle; 1 "Creepypasta Mode" has run and the announcing effect is offered; 2..6 the countdown's days; 7 the last.
extern int32_t g_nCreepypastaStage;
extern double g_dCreepypastaElapsed;     // game seconds since the countdown began; a day is 1440 s
extern double g_dCreepypastaCountdown;   // seconds left of the last day's red clock
extern double g_dCreepypastaFinalDelay;  // seconds left of the final scene
extern double g_dGodMessageTimer;        // seconds left of the day's message
extern uint8_t g_bGodDoneOnce;           // the event ended in an earlier run of the game
extern uint8_t g_bGodLoadPending;
extern double g_dGodSaveTimer;
extern CChaosEffect* g_pGodEffectRecord;  // the announcing effect, built once

inline constexpr const char* kGodEffectName = "In 5 days, God is coming";

// The event's frame from the HUD step: countdown, texts and scene changes.
void UpdateGodEvent();
// Start callback of the announcing effect: the countdown begins and is saved.
void StartGodCountdown(CChaosEffect* effect);
bool IsCreepypastaCountdownOver();
// The 3D pass draws the final scene while the first answers true.
bool ShouldDrawCreepypastaScene();
void DrawCreepypastaScene();
// The host's clock display passes through these two from the second stage on: red "MM:SS" on the last day.
void InstallGodClockHooks();
void DrawGodCountdownClock(HostAddr text, HostAddr output);
void SetGodCountdownClockColour(const HostRgba* colour);
