/*
 * Sets up the holds over host values, each a reader and a writer that the hold calls as holders
 * come and go. Most read the host itself; the densities answer from a variable kept here, and the
 * replay switch has a step of its own that looks for a scene before it passes the call on.
 */
#include "core/host_holds.h"

#include <cstdio>
#include <utility>

#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_vehicles.h"
#include "kit/host_world.h"

SharedHostValue<int32_t> g_FrameLimitHold{[] { return kScreenFrameLimit.Read(kScreenRecord); },
                                          [](const int32_t& limit) { kScreenFrameLimit.Write(kScreenRecord, limit); }};
// The game's normal speed.
constexpr float kNormalTimeScale = 1.0f;
SharedHostValue<float> g_TimeScaleHold = HostVariableHold<kTimeScale>().KeepingOwn(kNormalTimeScale);

namespace {

constexpr int32_t kShortestGameMinuteMs = 1;

// Asked before a hold changes anything: a refused 0 leaves the holders, the own value and the host
// as they were.
bool AcceptGameMinute(const int32_t& ms) {
  if (ms >= kShortestGameMinuteMs) return true;
  char notice[96];
  std::snprintf(notice, sizeof notice, "Timer Length not set to %d: a game minute lasts at least %d ms", ms,
                kShortestGameMinuteMs);
  ShowQuickMessage(notice);
  return false;
}

template <class F>
void ForEachWeaponInfo(F&& f) {
  for (int32_t type = 0; type < kWeaponInfoTypes; ++type) {
    if (const HostAddr info = kGetWeaponInfo(type)) f(type, info);
  }
}
WeaponRanges ReadWeaponRanges() {
  // Zeroed first, so that types without a record compare equal from one read to the next.
  WeaponRanges ranges{};
  ForEachWeaponInfo([&](int32_t type, HostAddr info) { ranges[type] = kWeaponInfoRange.Read(info); });
  return ranges;
}
void WriteWeaponRanges(const WeaponRanges& ranges) {
  ForEachWeaponInfo([&](int32_t type, HostAddr info) { kWeaponInfoRange.Write(info, ranges[type]); });
}

}  // namespace

// One hold for both range effects: the one that starts beside the other must not take its ranges for the host's.
SharedHostValue<int32_t> g_GameMinuteHold = HostVariableHold<kMsPerGameMinute>(AcceptGameMinute);
SharedHostValue<WeaponRanges> g_WeaponRangesHold{ReadWeaponRanges, WriteWeaponRanges};
SharedHostValue<uint8_t> g_FlyingCarsHold = HostVariableHold<kFlyingCarsFlag>();
SharedHostValue<uint8_t> g_WheelsOnlyHold = HostVariableHold<kWheelsOnlyFlag>();

// With 6 held, a mission's 4 differs from the last write at the next hold call, becomes the own
// value and stands at the end.
SharedHostValue<int32_t> g_MaxWantedLevelHold{[] { return kMaxWantedLevel.Read(); },
                                              [](const int32_t& level) { kSetMaxWantedLevel(level); },
                                              GameWrites::kKept};

namespace {
constexpr float kNormalDensity = 1.0f;
float g_fSentDensity = kNormalDensity;  // the last the module sent
}  // namespace
SharedHostValue<float> g_DensitiesHold{[] { return g_fSentDensity; }, [](const float& density) {
                                         ScriptSetDensityB(density);
                                         ScriptSetDensityA(density);
                                         // Keeps the reader in step with what was sent, since the
                                         // next first holder takes this as the own value.
                                         g_fSentDensity = density;
                                       }};
SharedHostValue<uint8_t> g_ShowHudHold = HostVariableHold<kShowHud>();

// With 0 held, the reader now gives 1, which differs from the last write, so the hold's fresh take
// after the restart makes 1 its own value.
void ForgetSentDensitiesAtRestart() { g_fSentDensity = kNormalDensity; }

SharedHostValue<uint8_t> g_ReplaysHold{[] { return kReplaysEnabled.Read(); },
                                       [](const uint8_t& on) { kReplaysEnabled.Write(on); }, GameWrites::kKept};

namespace {
bool g_bSceneSeenByReplaysHold = false;  // pad 0's SET_PLAYER_CONTROL 0 bit as a holder's last step saw it
}  // namespace

void HoldReplaysOff(const void* holder, bool holding) {
  const HostAddr pad = kGetPad(0);
  const bool scene = pad != 0 && (kPadDisabledControls.Read(pad) & kPadControlsOffByPlayerInfo) != 0;
  // Just the bit's rise counts: repeating this while it stays set would overwrite an own value set
  // since.
  const bool sceneSeen = std::exchange(g_bSceneSeenByReplaysHold, scene);
  // Unheld, the first holder takes what stands: the scene's 0 among it.
  if (scene && !sceneSeen && g_ReplaysHold.Held()) g_ReplaysHold.SetOwn(0);
  // Comes last, so that a final holder letting go writes back the scene's 0 and not the 1 taken
  // before it.
  g_ReplaysHold.Hold(holder, holding, 0);
}
