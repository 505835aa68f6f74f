#pragma once
// The wheel effects: a vehicle's wheels taken off and put back, and the host's wheels-only cheat.
#include "kit/host_memory.h"

struct CChaosEffect;

// Nothing for vehicle 0. Attaching acts only on a missing wheel (status 0, value 0.0); removing marks the wheel
// missing and gives it a NaN value. Every change installs the wheel hook, so the host never reads that NaN.
void SetWheelState(HostAddr vehicle, int wheel, bool attached);

// Registry callbacks, in registry order.
void FixCarStart(CChaosEffect* effect);
void WheelsOnlyPleaseTick(CChaosEffect* effect);
void ReinventTheWheelTick(CChaosEffect* effect);
void HopeYouPickedAFwdTick(CChaosEffect* effect);
void RandomTireDroppingTick(CChaosEffect* effect);
void RemoveOneTireTick(CChaosEffect* effect);
