#include "core/host_holds.h"

#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_vehicles.h"

SharedHostValue<int32_t> g_FrameLimitHold{[] { return kScreenFrameLimit.Read(kScreenRecord); },
                                          [](const int32_t& limit) { kScreenFrameLimit.Write(kScreenRecord, limit); }};
SharedHostValue<float> g_TimeScaleHold = HostVariableHold<kTimeScale>();
SharedHostValue<int32_t> g_GameMinuteHold = HostVariableHold<kMsPerGameMinute>();
SharedHostValue<uint8_t> g_FlyingCarsHold = HostVariableHold<kFlyingCarsFlag>();
SharedHostValue<uint8_t> g_WheelsOnlyHold = HostVariableHold<kWheelsOnlyFlag>();
