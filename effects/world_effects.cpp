#include "effects/world_effects.h"

#include <cstdio>

#include "chaos/chaos_effect.h"
#include "core/host_helpers.h"
#include "core/patches.h"
#include "core/queues.h"
#include "core/runtime_random.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "trainer/autosave.h"
#include "trainer/patch_toggles.h"

namespace {

// ---- game speed and clock ----

constexpr float kNormalTimeScale = 1.0f;
constexpr int32_t kNormalMsPerGameMinute = 1000;

// The game runs at `scale` while the effect does and at normal speed from its last tick.
void HoldTimeScale(const CChaosEffect* effect, float scale) {
  kTimeScale.Write(effect->IsRunning() ? scale : kNormalTimeScale);
}

// "Random Game Speed": a step of 0..19, drawn at the first tick of the process and again every 2 s of game
// time while a run ticks, so a new run starts at the speed the last one left.
constexpr double kRandomSpeedPeriod = 2.0;  // s of game time between draws
int32_t g_nRandomSpeedStep = -1;             // -1 until the first tick ever
double g_dRandomSpeedTimer = 0.0;

// ---- water ----

// Puts the trainer's two water options where a running effect wants them: both end off.
void HoldWaterOptions(const CChaosEffect* effect, bool physical, bool visual) {
  const bool running = effect->IsRunning();
  if (physical && (g_bNoPhysicalWater != 0) != running) ToggleNoWaterPhysics();
  if (visual && (g_bNoVisualWater != 0) != running) ToggleNoVisualWater();
}

// ---- menus and missions ----

constexpr int32_t kFrameLimitOff = 9999;
constexpr int32_t kOnMissionValue = 828;        // what "On-Mission 1" puts in the host's flag
constexpr int32_t kBigMessageMs = 5000;
constexpr int32_t kBigMessageStyle = 1;

}  // namespace

// ---- "Slow-mo", "Feska Mode", "Standstill", "Game Speedup": the whole game at a fixed speed.
void SlowMoTick(CChaosEffect* effect) { HoldTimeScale(effect, 0.5f); }
void FeskaModeTick(CChaosEffect* effect) { HoldTimeScale(effect, 0.25f); }
// Its start runs this too, so its 200 ms stand still from the first frame.
void StandstillTick(CChaosEffect* effect) { HoldTimeScale(effect, 0.01f); }
void GameSpeedupTick(CChaosEffect* effect) { HoldTimeScale(effect, 2.0f); }

// ---- "Random Game Speed": the speed jumps between 0.25 and 2.15 every two seconds; never 0.
void RandomGameSpeedTick(CChaosEffect* effect) {
  if (g_nRandomSpeedStep < 0) g_nRandomSpeedStep = RuntimeRand() % 20;
  g_dRandomSpeedTimer += GetFrameSeconds();
  if (g_dRandomSpeedTimer > kRandomSpeedPeriod) {
    g_nRandomSpeedStep = RuntimeRand() % 20;
    g_dRandomSpeedTimer = 0.0;
  }
  HoldTimeScale(effect, static_cast<float>(g_nRandomSpeedStep) / 10.0f + 0.25f);
}

// ---- "Timelapse": a game minute passes every 10 ms instead of every second.
void TimelapseTick(CChaosEffect* effect) {
  kMsPerGameMinute.Write(effect->IsRunning() ? 10 : kNormalMsPerGameMinute);
}

// ---- One-shot clock and weather changes.
void FourTwentyAmStart(CChaosEffect*) { ScriptSetTimeOfDay(4, 20); }
void FourTwentyPmStart(CChaosEffect*) { ScriptSetTimeOfDay(16, 20); }
void DaytimeStart(CChaosEffect*) { ScriptSetTimeOfDay(12, 0); }
void NighttimeStart(CChaosEffect*) { ScriptSetTimeOfDay(0, 0); }
void ClearWeatherStart(CChaosEffect*) { ScriptForceWeather(0); }
void ThunderstormStart(CChaosEffect*) { ScriptForceWeather(2); }
void RandomWeatherStart(CChaosEffect*) { ScriptForceWeather(RuntimeRand() % 4); }

// ---- "Pause", "Save Menu", "Roll Credits": the game's own menus and credits, once.
void PauseStart(CChaosEffect*) { kFrontEndMenuOpen.Write(kFrontEndMenu, 1); }
void SaveMenuStart(CChaosEffect*) { ScriptOpenSaveMenu(); }
void RollCreditsStart(CChaosEffect*) { ScriptRollCredits(); }

// ---- "Frame Limiter Off": the frame limit lifted; the run keeps the limit it found in its own user word.
void FrameLimiterOffStart(CChaosEffect* effect) { effect->m_nUserValue = kScreenFrameLimit.Read(kScreenRecord); }
void FrameLimiterOffTick(CChaosEffect* effect) {
  kScreenFrameLimit.Write(kScreenRecord, effect->IsRunning() ? kFrameLimitOff : effect->m_nUserValue);
}

// ---- "No Traffic": both traffic densities at 0 while it runs, back to 1 at its end.
void NoTrafficTick(CChaosEffect* effect) {
  const float density = effect->IsRunning() ? 0.0f : 1.0f;
  ScriptSetDensityB(density);
  ScriptSetDensityA(density);
}

// ---- "Autosave Off": the trainer's autosave drops its saves while it runs.
void AutosaveOffTick(CChaosEffect* effect) { g_bAutosaveSuppressed = effect->IsRunning(); }

// ---- "No Water", "No Water Collision", "No Visible Water": the trainer's water options on while they run.
void NoWaterTick(CChaosEffect* effect) { HoldWaterOptions(effect, true, true); }
void NoWaterCollisionTick(CChaosEffect* effect) { HoldWaterOptions(effect, true, false); }
void NoVisibleWaterTick(CChaosEffect* effect) { HoldWaterOptions(effect, false, true); }

// ---- "On-Mission 0", "On-Mission 1": the host's on-mission flag, once.
void OnMission0Start(CChaosEffect*) { kOnMissionFlag.Write(0); }
void OnMission1Start(CChaosEffect*) { kOnMissionFlag.Write(kOnMissionValue); }

// ---- "Mission Failed": the current mission fails.
void MissionFailedStart(CChaosEffect*) { ScriptFailMission(); }

// ---- "Fake Mission Failed": the big "mission failed" text, and nothing fails.
void FakeMissionFailedStart(CChaosEffect*) { ScriptPrintBig("M_FAIL", kBigMessageMs, kBigMessageStyle); }

// ---- "Mission Fail Timer": a countdown in big letters, then the mission fails.
void MissionFailTimerTick(CChaosEffect* effect) {
  if (!effect->IsRunning()) {
    ScriptFailMission();
    return;
  }
  char text[64];
  std::snprintf(text, sizeof text, "Time Before Mission Fail: %.0f", static_cast<double>(effect->GetRemainingSeconds()));
  QueueText(kNoticeOutlined, 0.5f, 0.8f, static_cast<float>(4.0 * GetInverseAspectRatio()), 4.0f, 255, text);
}

// Still to come; until then these callbacks do nothing.
void FullbrightTick(CChaosEffect*) {}
void SuperhotTick(CChaosEffect*) {}
void NewGameTfStart(CChaosEffect*) {}
void NoSkyTick(CChaosEffect*) {}
void InvisibleCarsTick(CChaosEffect*) {}
void InvisiblePedsTick(CChaosEffect*) {}
void MobileRadioStart(CChaosEffect*) {}
void MobileRadioTick(CChaosEffect*) {}
void ItsBrightInHereTick(CChaosEffect*) {}
void PartyTimeTick(CChaosEffect*) {}
void SuperLodsTick(CChaosEffect*) {}
void OhGodWhatHaveYouDoneTick(CChaosEffect*) {}
void NoDrawDistanceTick(CChaosEffect*) {}
void LowDrawDistanceTick(CChaosEffect*) {}
void NoFogTick(CChaosEffect*) {}
void NoReplaysTick(CChaosEffect*) {}
void BreakCallahanBridgeStart(CChaosEffect*) {}
void RepairCallahanBridgeStart(CChaosEffect*) {}
void StartRandomMissionTick(CChaosEffect*) {}
void TriggerReplayStart(CChaosEffect*) {}
void DeforestationTick(CChaosEffect*) {}
void NoPausingTick(CChaosEffect* effect) { SetPauseBlocked(effect->IsRunning()); }
void OhioTick(CChaosEffect*) {}
void YouDroppedABombOnMeStart(CChaosEffect*) {}
void FakeMissionPassedStart(CChaosEffect*) {}
void FakeMissionPassedAndFailMissionStart(CChaosEffect*) {}
void FakeMissionPassedAndFailMissionTick(CChaosEffect*) {}
void IuiUiuStart(CChaosEffect*) {}
void IuiUiuTick(CChaosEffect*) {}
