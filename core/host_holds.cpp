#include "core/host_holds.h"

#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_vehicles.h"

SharedHostValue<int32_t> g_FrameLimitHold{[] { return kScreenFrameLimit.Read(kScreenRecord); },
                                          [](const int32_t& limit) { kScreenFrameLimit.Write(kScreenRecord, limit); }};
SharedHostValue<float> g_TimeScaleHold = HostVariableHold<kTimeScale>();
SharedHostValue<int32_t> g_GameMinuteHold = HostVariableHold<kMsPerGameMinute>();
namespace {

template <class F>
void ForEachWeaponInfo(F&& f) {
  for (int32_t type = 0; type < kWeaponInfoTypes; ++type) {
    if (const HostAddr info = kGetWeaponInfo(type)) f(type, info);
  }
}
WeaponRanges ReadWeaponRanges() {
  WeaponRanges ranges{};
  ForEachWeaponInfo([&](int32_t type, HostAddr info) { ranges[type] = kWeaponInfoRange.Read(info); });
  return ranges;
}
void WriteWeaponRanges(const WeaponRanges& ranges) {
  ForEachWeaponInfo([&](int32_t type, HostAddr info) { kWeaponInfoRange.Write(info, ranges[type]); });
}

}  // namespace

// One hold for both range effects: the one that starts beside the other must not take its ranges for the host's.
SharedHostValue<WeaponRanges> g_WeaponRangesHold{ReadWeaponRanges, WriteWeaponRanges};
SharedHostValue<uint8_t> g_FlyingCarsHold = HostVariableHold<kFlyingCarsFlag>();
SharedHostValue<uint8_t> g_WheelsOnlyHold = HostVariableHold<kWheelsOnlyFlag>();
SharedHostValue<uint8_t> g_ShowHudHold = HostVariableHold<kShowHud>();
