#include "chaos/scheduler.h"

void InitChaosEffects() {}
bool CanChaosRunNow() { return false; }
void ProcessChaosPhase(int) {}
void UpdateSyncedScheduleWhileBlocked() {}
