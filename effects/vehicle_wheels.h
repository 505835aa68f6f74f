#pragma once
// A vehicle's wheels, taken off and put back by the wheel effects.
#include "kit/host_memory.h"

// Nothing for vehicle 0. Attaching acts only on a missing wheel (status 0, value 0.0); removing marks the wheel
// missing and gives it a NaN value. Every change installs the wheel hook, so the host never reads that NaN.
void SetWheelState(HostAddr vehicle, int wheel, bool attached);
