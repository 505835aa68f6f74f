#include "chaos/scheduler.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "chaos/chaos_settings.h"
#include "chaos/chat_bridge.h"
#include "chaos/chat_votes.h"
#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "chaos/timer_bar.h"
#include "core/host_helpers.h"
#include "core/host_holds.h"
#include "core/input.h"
#include "core/module.h"
#include "core/queues.h"
#include "core/runtime_random.h"
#include "core/uniform_int.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/platform.h"
#include "kit/virtual_keys.h"
#include "menu/menu_palette.h"
#include "chaos/engine_effects.h"

bool g_bChaosEnabled = false;
uint8_t g_bCreepypastaCountdownOver = 0;
uint32_t g_nTimeBetweenEffects = 30000;
float g_fChaosTimer = 0.0f;
int32_t g_nDifficulty = 3;
double g_dChaosBannerSeconds = 0.0;
double g_dSettingsWarningSeconds = 0.0;
bool g_bSyncedEffects = false;
CChaosEffect* g_pPendingSyncedEffect = nullptr;
bool g_bSyncedBoundaryLatched = false;
bool g_bSyncedTimerResync = false;
bool g_bPickingForSub = false;
bool g_bUseTriggerEffectKeybind = false;
int32_t g_nTriggerEffectKeybind = kVkAdd;
bool g_bNoTimer = false;
bool g_bNoEffectTimers = false;
bool g_bChaosWizardRunning = false;
bool g_bRainbowCyclingAllowed = true;
std::mt19937 g_ChaosRandom;

namespace {

void (*g_pfnHudPhaseOverlayStep)() = nullptr;

constexpr const char* kDifficultyNames[] = {"Very Easy", "Medium", "Hard", "Extreme", "Ultra-Nightmare"};
constexpr uint16_t kJune = 6;
constexpr int kSprocketjawRollHit = 10;  // rand() % 100 lands here one time in a hundred
constexpr char kUpdateNotice[] = "Chaos Mode enabled!";

bool g_bChaosEffectsInitPending = true;
// The synced timer's wall-clock position at its previous update; the first update takes its own.
bool g_bSyncedPositionKnown = false;
double g_dSyncedPreviousPosition = 0.0;

// The player's own interval too, under "30 Second Timer": the row shows, and the file keeps, what comes back.
void ClampInterval() {
  const auto max = static_cast<uint32_t>(GetMaxTimeBetweenEffects());
  g_nTimeBetweenEffects = std::clamp(g_nTimeBetweenEffects, kMinTimeBetweenEffects, max);
  SharedHostValue<uint32_t>& hold = TimeBetweenEffectsHold();
  if (hold.Held()) hold.SetOwn(std::clamp(hold.Own(), kMinTimeBetweenEffects, max));
}

CTextStyle BannerStyle() {
  CTextStyle style;
  style.edge = 1;
  style.centre = 1;
  style.scale = 3.0f;
  return style;
}

// The start banner and the write-permission warning, each for its own time after the switch.
void DrawChaosNotices(double seconds) {
  const CTextStyle style = BannerStyle();
  if (g_dChaosBannerSeconds > 0.0) {
    g_dChaosBannerSeconds -= seconds;
    char title[64];
    std::snprintf(title, sizeof title, "Pandrel %s", kModuleVersion);
    char difficulty[64];
    std::snprintf(difficulty, sizeof difficulty, "Difficulty: %s", GetDifficultyName(g_nDifficulty));
    QueueStyledText(&style, 0.5f, 0.4f, title);
    QueueStyledText(&style, 0.5f, 0.45f, kUpdateNotice);
    QueueStyledText(&style, 0.5f, 0.5f, difficulty);
  }
  if (g_dSettingsWarningSeconds > 0.0) {
    g_dSettingsWarningSeconds -= seconds;
    QueueStyledText(&style, 0.5f, 0.3f, "WARNING!!! Settings can't be saved!!!");
    QueueStyledText(&style, 0.5f, 0.35f, "Check if your game folder has write permissions!!!");
  }
}

void AdvanceChaosTimer(double seconds) {
  if (g_bSyncedEffects) {
    UpdateSyncedTimer();
  } else {
    g_fChaosTimer += seconds * 1000.0;
    if (g_fChaosTimer > g_nTimeBetweenEffects) TriggerNextEffect();
  }
  const auto interval = static_cast<float>(g_nTimeBetweenEffects);
  const auto remainingMs = static_cast<int64_t>(interval - g_fChaosTimer);
  const float progress = 1.0f - static_cast<float>(remainingMs) / interval;
  if (!kDisableChaosUiEffect.IsActive()) DrawChaosTimerBar(progress);
}

void RunHudPhase() {
  const double seconds = GetFrameSeconds();
  DrawChaosNotices(seconds);
  if (g_pfnHudPhaseOverlayStep != nullptr) g_pfnHudPhaseOverlayStep();
  if (IsVotingActive()) FillVoteOptions();
  if (!IsChaosTimerStopped()) AdvanceChaosTimer(seconds);
}

// The manual trigger key starts an extra effect and leaves the interval alone.
void CheckTriggerEffectKey() {
  if (!g_bUseTriggerEffectKeybind || !IsKeyJustPressed(g_nTriggerEffectKeybind, true)) return;
  g_bPickingForSub = true;
  StartEffect(PickRandomEffect(true));
  g_bPickingForSub = false;
}

// A draw's candidates; kept between draws so a draw allocates nothing once the list has grown.
std::vector<CChaosEffect*>& DrawCandidates() {
  static std::vector<CChaosEffect*> candidates;
  candidates.clear();
  return candidates;
}

// A draw over 0..size, both ends, drawn again while it lands on size: every value below size has the same chance.
int32_t DrawBelow(std::mt19937& engine, int32_t size) {
  int32_t drawn;
  do drawn = DrawUniformInt(engine, 0, size);
  while (drawn == size);
  return drawn;
}

CChaosEffect* DrawWeightedEffect(bool markUsed) {
  std::vector<CChaosEffect*>& candidates = DrawCandidates();
  int64_t tickets = 0;
  for (CChaosEffect* effect : g_ChaosEffects) {
    if (g_bPickingForSub && !(effect->IsSubEligible() && effect->m_bSubEnabled)) continue;
    if (!effect->IsPickable()) continue;
    effect->m_nWeight = std::max(effect->m_nWeight, 1);
    candidates.push_back(effect);
    tickets += effect->m_nWeight;
  }
  if (candidates.empty()) return nullptr;
  // Each record holds m_nWeight tickets in a row, in list order; the drawn ticket's owner is the pick.
  int32_t ticket = DrawBelow(g_ChaosRandom, static_cast<int32_t>(std::min<int64_t>(tickets, INT32_MAX - 1)));
  for (CChaosEffect* effect : candidates) {
    if (ticket < effect->m_nWeight) {
      if (markUsed) effect->m_bUsed = 1;
      return effect;
    }
    ticket -= effect->m_nWeight;
  }
  return nullptr;
}

}  // namespace

void InitChaosEffects() {
  if (!g_bChaosEffectsInitPending) return;
  g_ChaosEffects.clear();
  for (CChaosEffect& effect : g_EffectRegistry) {
    effect.m_bUsed = 0;
    g_ChaosEffects.push_back(&effect);
  }
  g_CheatOnlyEffects.clear();
  for (CChaosEffect& effect : g_CheatOnlyEffectRecords) g_CheatOnlyEffects.push_back(&effect);
  NoteEffectListsChanged();
  const kit::SystemTime utc = kit::GetSystemTime();
  g_bRainbowCyclingAllowed = utc.month != kJune;
  // Two runs started in the same UTC minute draw the same sequence.
  const uint32_t month = utc.month - 1u;
  g_ChaosRandom.seed(month + utc.day * 256u + utc.hour * 65536u + utc.minute * 16777216u);
  g_bChaosEffectsInitPending = false;
}

void SetHudPhaseOverlayStep(void (*step)()) { g_pfnHudPhaseOverlayStep = step; }

bool WorldAllowsEffects() {
  if (kHostBusyFlag.Read() != 0) return false;
  const HostAddr pad = GetLocalPlayerPad();
  if (pad != 0 && kPadDisabledControls.Read(pad) != 0) return false;
  if (kCameraIsBusy(kTheCamera.Addr())) return false;
  // Without a player ped there is nobody for the effects to act on.
  const HostAddr ped = GetLocalPlayerPed();
  if (ped == 0 || !(kPedHealth.Read(ped) > 0.0f)) return false;
  return !IsAnyMinigameActive();
}

namespace {

bool ChaosGateIsOpen() {
  if (g_bCreepypastaCountdownOver) return false;
  if (!g_bChaosEnabled) return false;
  return WorldAllowsEffects();
}

void RunChaosPhase(int32_t phase) {
  InitChaosEffects();
  if (phase == EFFECT_PHASE_PROCESS) RestorePersistentEffects();
  if (g_bChaosWizardRunning) return;
  // In every phase, so a value set anywhere is corrected within the frame.
  ClampInterval();
  ApplyEffectRules(RuleMoment::kEveryPhase);
  if (phase == EFFECT_PHASE_PROCESS) CheckTriggerEffectKey();
  if (phase == EFFECT_PHASE_HUD) RunHudPhase();
  TickRunningEffects(phase);
}

}  // namespace

RoutineSlot<bool()> CanChaosRunNow{&ChaosGateIsOpen};
RoutineSlot<void(int32_t)> ProcessChaosPhase{&RunChaosPhase};

void ToggleChaos() {
  g_bChaosEnabled = !g_bChaosEnabled;
  g_fChaosTimer = static_cast<float>(g_nTimeBetweenEffects / 2);
  g_dChaosBannerSeconds = 5.0;
  if (!g_bChaosEnabled) WriteEffectLog("Chaos toggled, clearing all effects");
  for (CActiveEffectSlot& slot : g_ActiveEffects) slot.EndEffect();
  if (g_bChaosEnabled && g_bVotingEnabled) ResetVoteRound();
  // The write test is a game file too: not before the first frame has taken the game folder.
  if (IsGameDirectorySet() && !TestSettingsWritable()) g_dSettingsWarningSeconds = 10.0;
}

void ClearAllEffects() {
  g_fChaosTimer = 0.0f;
  WriteEffectLog("Clearing all effects");
  for (CActiveEffectSlot& slot : g_ActiveEffects) slot.EndEffect();
}

void TriggerNextEffect() {
  g_fChaosTimer = 0.0f;
  StartEffect(PickNextEffect());
  BuildBarPalette();
}

CChaosEffect* PickNextEffect() {
  if (CChaosEffect* synced = PickSyncedEffect()) return synced;
  if (IsVotingActive()) {
    CVoteOption* winner = GetTotalVotes() > 0 ? GetVoteWinner() : nullptr;
    if (winner != nullptr && winner->effect != nullptr) {
      CChaosEffect* pick = winner->effect;
      pick->m_bUsed = 1;
      ResetVoteRound();
      return pick;
    }
    if (!kNoVotingEffect.IsActive()) ShowQuickMessage("No votes found, defaulting to random effect");
  }
  return PickRandomEffect(true);
}

CChaosEffect* PickRandomEffect(bool markUsed) {
  for (int cycle = 0; cycle < 2; ++cycle) {
    if (CChaosEffect* sprocketjaw = RollSprocketjawEffect()) return sprocketjaw;
    if (CChaosEffect* drawn = DrawWeightedEffect(markUsed)) return drawn;
    // Nothing left in this cycle: a new one begins.
    for (CChaosEffect* effect : g_ChaosEffects) effect->m_bUsed = 0;
  }
  return nullptr;
}

CChaosEffect* RollSprocketjawEffect() {
  CChaosEffect* sprocketjaw = kSprocketjawEffect.Record();
  if (sprocketjaw == nullptr || !sprocketjaw->CanRun(true)) return nullptr;
  return RuntimeRand() % 100 == kSprocketjawRollHit ? sprocketjaw : nullptr;
}

int RandomChaosInt(int a, int b) { return DrawUniformInt(g_ChaosRandom, a, b); }

CChaosEffect* PickSyncedEffect() {
  if (!g_bSyncedEffects) return nullptr;
  // One reading of the clock: a second that turns between separate readings would change the seed.
  const kit::SystemTime utc = kit::GetSystemTime();
  std::mt19937 engine(static_cast<uint32_t>(utc.second + utc.minute + utc.hour + utc.dayOfWeek));
  std::vector<CChaosEffect*>& candidates = DrawCandidates();
  // Used marks, running effects and weights play no part: every copy of the module must agree.
  for (CChaosEffect* effect : g_ChaosEffects)
    if (effect->CanRun(true) && effect->m_bSyncable) candidates.push_back(effect);
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<size_t>(DrawBelow(engine, static_cast<int32_t>(candidates.size())))];
}

void UpdateSyncedTimer() {
  g_bVotingEnabled = 0;  // the mode and voting exclude each other
  SnapSyncedInterval();
  const double position = GetSyncedTimeIntoInterval();
  if (!g_bSyncedPositionKnown) {
    g_dSyncedPreviousPosition = position;
    g_bSyncedPositionKnown = true;
  }
  // A new wall-clock second sets the timer; within a second it moves with game time, so the bar moves smoothly.
  if (position != g_dSyncedPreviousPosition || g_bSyncedTimerResync)
    g_fChaosTimer = static_cast<float>(position);
  else
    g_fChaosTimer += GetFrameSeconds() * 1000.0;
  g_dSyncedPreviousPosition = position;
  g_bSyncedTimerResync = false;

  if (g_pPendingSyncedEffect != nullptr) {
    StartEffect(g_pPendingSyncedEffect);
    g_pPendingSyncedEffect = nullptr;
    g_bSyncedBoundaryLatched = true;
    return;
  }
  if (position >= g_nTimeBetweenEffects) {
    if (!g_bSyncedBoundaryLatched) TriggerNextEffect();
    g_bSyncedBoundaryLatched = true;
  } else {
    g_bSyncedBoundaryLatched = false;
  }
}

void UpdateSyncedScheduleWhileBlocked() {
  if (!g_bChaosEnabled || !g_bSyncedEffects || ChaosGateIsOpen()) return;
  g_bSyncedTimerResync = true;
  g_bVotingEnabled = 0;
  SnapSyncedInterval();
  if (GetSyncedTimeIntoInterval() >= g_nTimeBetweenEffects) {
    if (!g_bSyncedBoundaryLatched) g_pPendingSyncedEffect = PickSyncedEffect();
    g_bSyncedBoundaryLatched = true;
  } else {
    g_bSyncedBoundaryLatched = false;
  }
}

void SnapSyncedInterval() {
  uint32_t& interval = g_nTimeBetweenEffects;
  switch (interval) {
    case 15000:
    case 30000:
    case 60000: return;
    // One menu step away from an allowed interval moves on to the next one in that direction.
    case 31000: interval = 60000; return;
    case 29000: interval = 15000; return;
    case 16000: interval = 30000; return;
    case 14000: interval = 15000; return;
    case 59000: interval = 30000; return;
    default: interval = interval > 60000 ? 60000 : 30000; return;
  }
}

double GetSyncedTimeIntoInterval() {
  const uint32_t interval = g_nTimeBetweenEffects;
  if (interval == 0) return 0.0;
  const uint32_t into = static_cast<uint32_t>(GetUtcSecond()) * 1000u % interval;
  return into == 0 ? interval : into;
}

int GetUtcSecond() { return kit::GetSystemTime().second; }
int GetUtcMinute() { return kit::GetSystemTime().minute; }
int GetUtcHour() { return kit::GetSystemTime().hour; }
int GetUtcWeekday() { return kit::GetSystemTime().dayOfWeek; }

bool IsChaosTimerStopped() { return g_bNoTimer; }
bool AreEffectTimersStopped() { return g_bNoEffectTimers; }
int GetMaxTimeBetweenEffects() { return IsBelowUltraNightmare() ? 90000 : 30000; }
bool IsBelowUltraNightmare() { return !IsUltraNightmare(); }
bool IsUltraNightmare() { return g_nDifficulty >= kUltraNightmare; }

const char* GetDifficultyName(int32_t difficulty) { return kDifficultyNames[std::clamp(difficulty, 0, kUltraNightmare)]; }

// ---- "Reset Effect Cycle": effects already seen in this cycle may come again; the draw starts over.
void ResetEffectCycleStart(CChaosEffect*) {
  for (CChaosEffect* record : g_ChaosEffects) record->m_bUsed = 0;
}

void SetTimeBetweenEffects(uint32_t ms) { g_nTimeBetweenEffects = ms; }
SharedHostValue<uint32_t>& TimeBetweenEffectsHold() {
  return GlobalHold<g_nTimeBetweenEffects, SetTimeBetweenEffects>();
}
void AdvanceChaosTimer(double ms) { g_fChaosTimer = static_cast<float>(g_fChaosTimer + ms); }
void EndCreepypastaCountdown() { g_bCreepypastaCountdownOver = 1; }
