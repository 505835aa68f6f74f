#include "chaos/minigame_rewards.h"

#include <cstdio>
#include <optional>

#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/host_holds.h"
#include "core/input.h"
#include "core/queues.h"
#include "core/screen.h"
#include "kit/host_vars.h"
#include "menu/menu_engine.h"
#include "chaos/engine_effects.h"

uint8_t g_bRewardPending = 0;
int32_t g_nRewardMs = 0;
std::string g_RewardGameName;
int32_t g_nRewardSelection = 0;
double g_dRewardInputDelay = 1.0;
CFrameTimer g_RewardTimer;

namespace {

constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;
constexpr int kRewardNameSize = 128;

// The trainer menu stays shut while a reward is on offer: over the picker it could switch chaos off, and the
// chosen reward would then never run.
[[maybe_unused]] const bool kMenuShutSet = (SetMenuShutQuery([] { return g_bRewardPending != 0; }), true);

// Built on the first "No Chaos" reward; every later one reuses it under the new game's name. Each run keeps the
// name of the game that earned it in its own slot, as the registry rewards do.
std::optional<CChaosEffect> g_NoChaosRewardEffect;
char g_szNoChaosRewardName[kRewardNameSize];

// A registry effect for the offered time, named after the game; the record itself keeps its own settings.
void StartRegistryReward(const char* effectName, const char* nameFormat) {
  CActiveEffectSlot* slot = StartEffect(FindEffectByName(effectName));
  if (slot == nullptr) return;
  slot->m_Effect.m_nDuration = g_nRewardMs;
  char name[kRewardNameSize];
  std::snprintf(name, sizeof name, nameFormat, g_RewardGameName.c_str());
  slot->Rename(name);
}

struct CRewardRow {
  const char* format;  // filled with the offered seconds
  void (*start)();
  bool shownInSyncedMode;
};

// "No Chaos" would stop the schedule that every synced game shares.
constexpr CRewardRow kRewardRows[] = {
    {"%.0f seconds of No Chaos", StartNoChaosReward, false},
    {"%.0f seconds of Godmode", StartGodmodeReward, true},
    {"%.0f seconds of Car Godmode", StartCarGodmodeReward, true},
    {"%.0f seconds of Never Wanted", StartNeverWantedReward, true},
};

}  // namespace

void OfferMinigameReward(int32_t amountMs, const char* gameName) {
  if (amountMs < 1000) return;
  g_bRewardPending = 1;
  g_dRewardInputDelay = 1.0;
  g_nRewardMs = amountMs;
  g_RewardGameName = gameName != nullptr ? gameName : "";
}

double UpdateRewardTimer() {
  g_RewardTimer.Update();
  return g_RewardTimer.delta;
}

bool IsRewardUpPressed() { return IsPadButtonJustPressed(kPadButtonDpadUp) || IsKeyJustPressed(kKeyUp, true); }
bool IsRewardDownPressed() { return IsPadButtonJustPressed(kPadButtonDpadDown) || IsKeyJustPressed(kKeyDown, true); }
bool IsRewardConfirmPressed() { return IsPadButtonJustPressed(kPadButtonA) || IsKeyJustPressed(kKeyEnter, true); }

bool DrawRewardRow(int* row, int selection, CTextStyle style, const char* text) {
  const int index = (*row)++;
  const int grey = index == selection ? 255 : 127;
  style.red = style.green = style.blue = grey;
  QueueStyledText(&style, 0.5f, 0.3f + 0.04f * static_cast<float>(index), text);
  return index == selection && g_dRewardInputDelay <= 0.0;
}

void ShowRewardMenu() {
  const double delta = UpdateRewardTimer();
  if (!g_bRewardPending) return;
  g_dRewardInputDelay -= delta;
  // Over black: the game draws its HUD after the picker, so the HUD is hidden until it closes.
  g_ShowHudHold.Hold(&g_bRewardPending, true, 0);
  DrawCenteredRect(0.5f, 0.5f, 1.0f, 1.0f, 0, 0, 0, 255);

  CTextStyle style;
  style.centre = 1;
  style.scale = 2.0f;
  int row = 0;
  const int selection = g_nRewardSelection;
  DrawRewardRow(&row, selection, style, "Please select a reward below:");
  const double seconds = g_nRewardMs / 1000.0;
  for (const CRewardRow& reward : kRewardRows) {
    if (g_bSyncedEffects && !reward.shownInSyncedMode) continue;
    char text[kRewardNameSize];
    std::snprintf(text, sizeof text, reward.format, seconds);
    if (DrawRewardRow(&row, selection, style, text) && IsRewardConfirmPressed()) {
      reward.start();
      CloseRewardMenu();
      return;
    }
  }
  if (DrawRewardRow(&row, selection, style, "No Reward") && IsRewardConfirmPressed()) {
    CloseRewardMenu();
    return;
  }

  if (IsRewardUpPressed()) --g_nRewardSelection;
  if (IsRewardDownPressed()) ++g_nRewardSelection;
  if (g_nRewardSelection < 0) g_nRewardSelection = row - 1;
  if (g_nRewardSelection >= row) g_nRewardSelection = 0;
  kCodePause.Write(1);
}

void StartNoChaosReward() {
  if (!g_NoChaosRewardEffect) g_NoChaosRewardEffect.emplace(30000, nullptr, NoChaosTick, "No Chaos", EFFECT_PHASE_PROCESS, 0);
  CChaosEffect& record = *g_NoChaosRewardEffect;
  record.m_nDuration = g_nRewardMs;
  std::snprintf(g_szNoChaosRewardName, sizeof g_szNoChaosRewardName, "No Chaos (%s)", g_RewardGameName.c_str());
  record.m_szName = g_szNoChaosRewardName;
  record.m_bRepeatable = 1;
  if (CActiveEffectSlot* slot = StartEffect(&record)) slot->Rename(g_szNoChaosRewardName);
}

void StartGodmodeReward() { StartRegistryReward("Godmode", "Godmode (%s)"); }
void StartCarGodmodeReward() { StartRegistryReward("Car Godmode", "Car Godmode (%s)"); }
void StartNeverWantedReward() { StartRegistryReward("Never Wanted", "Never Wanted (%s)"); }

void CloseRewardMenu() {
  g_bRewardPending = 0;
  kCodePause.Write(0);
  g_ShowHudHold.LetGo(&g_bRewardPending);
}

void NoChaosTick(CChaosEffect* effect) {
  if (!kComboTimeEffect.IsActive() && !kOmegaComboTimeEffect.IsActive()) {
    g_fChaosTimer = 0.0f;
  }
  if (effect->IsRunning()) return;
  // A run that reached its end by its clock and lasted long enough brings the next effect at once.
  if (effect->GetRemainingSeconds() > -1.0f && effect->m_nDuration > 15000) {
    g_fChaosTimer = static_cast<float>(g_nTimeBetweenEffects);
  }
}
