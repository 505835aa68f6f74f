// The per-frame achievement checks of the game-logic step: play time, distances, deaths, arrests and the
// conditions that unlock at once.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "chaos/achievements.h"
#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "effects/griefer_jesus.h"
#include "effects/screen_overlays.h"
#include "effects/text_hook.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/platform.h"
#include "kit/pools.h"
#include "minigames/minigame_flags.h"
#include "movement/flying_handling.h"
#include "movement/quake_movement.h"
#include "plugin/achievement_checks.h"
#include "chaos/engine_effects.h"
#include "effects/entity_transforms.h"

double g_dPlaytimeSeconds = 0.0;
double g_dStationarySeconds = 0.0;
double g_dDistributionPlaytime = 0.0;
uint32_t g_nDeathCount = 0;
uint32_t g_nArrestCount = 0;
int32_t g_nLastMissionAttempts = 0;
bool g_bWasDeadLastFrame = false;
bool g_bWasBustedLastFrame = false;
double g_dTruckTimerStruck = 9999.0;
double g_dTruckTimerEuro = 9999.0;
double g_dAchievementFrameSeconds = 1.0 / 60.0;
double g_dAchievementSaveTimer = 0.0;

namespace {

constexpr double kMaxFrameSeconds = 1.0 / 15.0;
// The host keeps the first 32 blip records for the blips scripts and effects make.
constexpr int kLargeBlipRecords = 32;
constexpr int16_t kLargeBlipKind = 15;

bool g_bMissionAttemptsSeen = false;

// The progress field of a record; a dummy when no record has the id, so callers need not ask.
double& Progress(const char* id) {
  static double none;
  CAchievement* record = FindAchievement(id);
  return record ? record->progress : none;
}

// Metres per second: the host's move speed is in metres per 1/50 s.
double EntitySpeed(HostAddr entity) {
  if (entity == 0) return 0.0;
  const float x = kit::Read<float>(kEntityMoveSpeed.Addr(entity));
  const float y = kit::Read<float>(kEntityMoveSpeed.Addr(entity) + 4);
  const float z = kit::Read<float>(kEntityMoveSpeed.Addr(entity) + 8);
  return std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z) * 50.0;
}

double QuakeSpeed() {
  const CVector3& v = g_Quake.vQuakeVelocity;
  return std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y + static_cast<double>(v.z) * v.z);
}

// How fast the player moves: his vehicle, else himself, else the first-person movement that drove him.
double PlayerSpeed(HostAddr ped) {
  if (g_Quake.bQuakeMovementApplied) return QuakeSpeed();
  return IsPlayerInVehicle() ? EntitySpeed(GetControlledVehicle()) : EntitySpeed(ped);
}

// Whether the player is in control and watching the game: counting distances and the time-based unlocks
// wait for it.
bool IsActivePlay() {
  if (kCodePause.Read() != 0 || kUserPause.Read() != 0) return false;
  const HostAddr camera = kTheCamera.Addr();
  if (kCameraIsBusy(camera) || kCameraGetState(camera) != 0) return false;
  const HostAddr pad = GetLocalPlayerPad();
  if (pad != 0 && kPadDisabledControls.Read(pad) != 0) return false;
  return !IsAnyMinigameActive();
}

void UnlockAbove(double value, double threshold, const char* id) {
  if (value > threshold) UnlockAchievement(id);
}

void CheckMissionAttempts() {
  const int32_t attempts = GetMissionAttemptCount();
  if (!g_bMissionAttemptsSeen) {
    g_nLastMissionAttempts = attempts;
    g_bMissionAttemptsSeen = true;
  }
  // One attempt a pass, however far the statistic jumped.
  if (FindAchievement("missiontry_500") != nullptr && attempts > g_nLastMissionAttempts) {
    Progress("missiontry_500") += 1.0;
  }
  g_nLastMissionAttempts = attempts;
}

void CheckActivePlay(HostAddr ped, double gameSeconds, double realSeconds) {
  UnlockAbove(Progress("missiontry_500"), 499.9, "missiontry_500");

  if (g_Flying.bFlyingHandling && IsPlayerInVehicle()) {
    double& flown = Progress("flying_cars_50km");
    flown += EntitySpeed(GetControlledVehicle()) * gameSeconds;
    UnlockAbove(flown, 10000.0, "flying_cars_10km");
    UnlockAbove(flown, 50000.0, "flying_cars_50km");
  }

  double& travelled = Progress("travel_1000km");
  travelled += PlayerSpeed(ped) * gameSeconds;
  UnlockAbove(travelled, 100000.0, "travel_100km");
  UnlockAbove(travelled, 1000000.0, "travel_1000km");

  if (PlayerSpeed(ped) < 0.1) {
    g_dStationarySeconds += realSeconds;
    UnlockAbove(g_dStationarySeconds, 3600.0, "stationary_60min");
    Progress("stationary_60min") = g_dStationarySeconds;
  }

  // The tests come before this pass's play time is added, so an unlock waits for the next active pass.
  UnlockAbove(g_dPlaytimeSeconds, 3600.0, "playtime_1h");
  UnlockAbove(g_dPlaytimeSeconds, 36000.0, "playtime_10h");
  UnlockAbove(g_dPlaytimeSeconds, 108000.0, "playtime_30h");
  UnlockAbove(g_dPlaytimeSeconds, 248400.0, "playtime_69h");
}

// A hand-edited file can start a count at its ceiling; it stays there rather than wrap to 0.
void AddOne(uint32_t& count) {
  if (count != UINT32_MAX) ++count;
}

void CheckDeaths(HostAddr ped) {
  const bool dead = kPedHealth.Read(ped) <= 0.0f;
  if (dead && !g_bWasDeadLastFrame) {
    AddOne(g_nDeathCount);
    if (g_nDeathCount >= 50) UnlockAchievement("deaths_50");
    if (g_nDeathCount >= 100) UnlockAchievement("deaths_100");
    if (g_nDeathCount >= 250) UnlockAchievement("deaths_250");
    if (g_nDeathCount >= 500) UnlockAchievement("deaths_500");
  }
  Progress("deaths_500") = g_nDeathCount;
  g_bWasDeadLastFrame = dead;
}

void CheckArrests() {
  const bool busted = IsPlayerBusted();
  if (busted && !g_bWasBustedLastFrame) {
    AddOne(g_nArrestCount);
    if (g_nArrestCount >= 10) UnlockAchievement("busted_10");
  }
  Progress("busted_10") = g_nArrestCount;
  g_bWasBustedLastFrame = busted;
}

// Whether the text chain, given a sample text, answers exactly "Butt Rights".
bool TextChainSaysButtRights() {
  static HostBuffer<char16_t[32]> sample;
  const std::u16string_view text = u"test test test test test";
  text.copy(*sample.Get(), text.size());
  const HostAddr result = ApplyWideTextEffects(sample.Addr(), g_bShoutoutsText, g_bTransRightsText);
  if (result == 0) return false;
  return std::u16string_view(kit::HostPtr<const char16_t>(result)) == u"Butt Rights";
}

int CountParkTables() {
  int32_t tableModel = 0;
  if (!FindModelIndexByName("parktable1", tableModel)) return 0;
  int tables = 0;
  ObjectPool().ForEach([&](HostAddr object) { tables += kEntityModelIndex.Read(object) == tableModel; });
  return tables;
}

bool IsEffectRunning(const EffectHandle& effect) {
  return effect.IsActive({.ignoreGate = true, .skipEnding = true, .excludeCheat = true});
}

void CheckConditions(HostAddr ped, double gameSeconds) {
  const HostAddr info = GetPlayerInfo(GetLocalPlayerIndex());
  if (info != 0 && kPlayerInfoMoney.Read(info) <= -3000000) UnlockAchievement("big_debt");
  if (g_bTransRightsText && g_bSprocketjaw && TextChainSaysButtRights()) UnlockAchievement("butt_rights");
  if (g_bSprocketjaw && g_bPepegaText && g_bUwuify && g_bNyaify) UnlockAchievement("all_text_replacers");
  if (CountGrieferJesuses() >= 5) UnlockAchievement("many_jesus");
  if (CountLargeRadarBlips() >= 10) UnlockAchievement("many_blips");
  if (kAntiPortraitModeEffect.IsActive({.ignoreGate = true, .skipEnding = true}) &&
      kPortraitModeEffect.IsActive({.ignoreGate = true, .skipEnding = true})) {
    UnlockAchievement("portrait_ception");
  }
  if (g_bDvdCornerHit && kDvdScreensaverEffect.IsActive({.skipEnding = true, .excludeCheat = true})) UnlockAchievement("the_corner");
  if (CountActiveEffects(false, true, false) >= 20) UnlockAchievement("many_effects");
  if (g_Quake.bQuakeMovementEnabled && QuakeSpeed() > 83.3) UnlockAchievement("bhop_fast");
  if (g_Quake.bQuakeMovementEnabled && g_Quake.bQuakeNoclip) UnlockAchievement("hlmov_noclip");
  if (CountParkTables() >= 25) UnlockAchievement("many_tables");
  if (kSprocketjawEffect.CountRuns({.ignoreGate = true}) >= 4) UnlockAchievement("many_butts");

  g_dTruckTimerStruck += gameSeconds;
  g_dTruckTimerEuro += gameSeconds;
  if (g_dTruckTimerStruck < 300.0 && g_dTruckTimerEuro < 300.0) UnlockAchievement("all_trucks");

  const HostAddr matrix = GetEntityMatrix(ped);
  if (matrix != 0 && kit::Read<float>(matrix + kMatrixPosition + 8) > 3000.0f) UnlockAchievement("very_high");
  if (CountDisabledEffects() >= 5) UnlockAchievement("many_effects_disabled");
  if (IsPlayerBusted()) UnlockAchievement("busted_condition_1");
  if ((IsEffectRunning(kWideClaudeEffect) || IsEffectRunning(kWideTommyEffect)) &&
      (IsEffectRunning(kWidePlayerEffect) || IsEffectRunning(kVeryWidePlayerEffect))) {
    UnlockAchievement("very_very_wide");
  }
}

}  // namespace

int CountLargeRadarBlips() {
  const HostAddr blips = kRadarBlips.Addr();
  int large = 0;
  for (int i = 0; i < kLargeBlipRecords; ++i) {
    large += kRadarBlipKind.Read(blips + static_cast<uint32_t>(i) * kRadarBlipSize) == kLargeBlipKind;
  }
  return large;
}

void UpdateAchievementFrameTimer() {
  static int64_t ticksPerMs = 0;
  static int64_t lastCounter = 0;
  if (ticksPerMs == 0) {
    ticksPerMs = kit::QueryPerformanceFrequency() / 1000;
  } else {
    const int64_t now = kit::QueryPerformanceCounter();
    g_dAchievementFrameSeconds = static_cast<double>(now - lastCounter) / static_cast<double>(ticksPerMs) * 0.001;
    lastCounter = now;
  }
  if (g_dAchievementFrameSeconds > kMaxFrameSeconds) g_dAchievementFrameSeconds = kMaxFrameSeconds;
}

// The game runs no game-logic step while it is paused (a minigame holds it so too): the play time, which counts also
// while paused, in minigames and in cut-scenes, grows in the frame work, after the step has made its tests.
void CountPlayTime() {
  if (!AreAchievementsEnabled() || GetLocalPlayerPed() == 0) return;
  g_dPlaytimeSeconds += std::min(GetRealFrameSeconds(), kMaxFrameSeconds);
  Progress("playtime_69h") = g_dPlaytimeSeconds;
}

void UpdateAchievementChecks() {
  UpdateAchievementFrameTimer();
  if (!AreAchievementsEnabled()) return;
  const HostAddr ped = GetLocalPlayerPed();
  if (ped == 0) return;
  const double gameSeconds = GetFrameSeconds();
  const double realSeconds = g_dAchievementFrameSeconds;

  CheckMissionAttempts();
  if (IsActivePlay()) CheckActivePlay(ped, gameSeconds, realSeconds);

  Progress("distribution_1h") = g_dDistributionPlaytime;

  CheckDeaths(ped);
  CheckArrests();
  CheckConditions(ped, gameSeconds);

  if (!IsRhythmGameRunning()) {
    g_dAchievementSaveTimer += realSeconds;
    if (g_dAchievementSaveTimer > 5.0) {
      RequestAchievementSave(true);
      g_dAchievementSaveTimer = 0.0;
    }
  }
}
