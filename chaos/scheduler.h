#pragma once
// The chaos scheduler: effect lists, the chaos gate and the six per-frame phases.

void InitChaosEffects();
// While false no effect ticks and no clock advances.
bool CanChaosRunNow();
void ProcessChaosPhase(int phase);
// Keeps the shared schedule in step while chaos cannot run; the input driver calls it every frame.
void UpdateSyncedScheduleWhileBlocked();
