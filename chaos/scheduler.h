#pragma once
// The chaos scheduler: effect lists, the chaos gate and the six per-frame phases.

void InitChaosEffects();
// While false no effect ticks and no clock advances.
bool CanChaosRunNow();
void ProcessChaosPhase(int phase);
