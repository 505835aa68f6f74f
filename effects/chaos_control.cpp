#include "effects/chaos_control.h"

#include <vector>

#include "chaos/chaos_settings.h"
#include "chaos/chat_cheats.h"
#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "core/host_holds.h"
#include "core/queues.h"
#include "core/runtime_random.h"
#include "minigames/deals/distribution_deals.h"

namespace {

// A list at the right, in boxes growing upwards, in grey.
constexpr ChaosDisplayLook kFamiliarDisplay{0.8f, 0.4f, 1.0f, 1.0f, 0.0f, 2, 1, 0, 1, 1, 200, 200, 200, 255, 0.75f, 0.65f};

// The next effect comes sooner: the interval timer runs `factor` intervals faster per second.
void HurryChaosTimer(CChaosEffect* effect, double factor) {
  if (!effect->IsRunning()) return;
  AdvanceChaosTimer(GetFrameSeconds() * g_nTimeBetweenEffects * factor);
}

void QueueCheatCodePrompt() {
  QueueText(kNoticeOutlined, 0.5f, 0.3f, static_cast<float>(2.0 * GetInverseAspectRatio()), 2.0f, 255,
            "Type an effect's name (without spaces) into the chat!");
}

}  // namespace

// ---- "Combo Time": effects come in quick succession, the timer gaining 0.3 intervals a second.
void ComboTimeTick(CChaosEffect* effect) { HurryChaosTimer(effect, 0.3); }
// ---- "OMEGA COMBO TIME": effects come faster still, the timer gaining 0.6 intervals a second.
void OmegaComboTimeTick(CChaosEffect* effect) { HurryChaosTimer(effect, 0.6); }

// ---- "30 Second Timer": an effect every 30 seconds; the interval that stood before comes back at the end, the
// player's own included, however runs overlap.
constexpr uint32_t kThirtySecondInterval = 30000;  // ms
void ThirtySecondTimerTick(CChaosEffect* effect) {
  TimeBetweenEffectsHold().Hold(effect, kThirtySecondInterval);
}

// ---- "Cheat Code Voting": chat types effect names; at the end every one asked for starts.
// The chat drain collects every line while this runs; its last tick runs what was asked for.
void CheatCodeVotingTick(CChaosEffect* effect) {
  QueueCheatCodePrompt();
  if (effect->IsRunning()) return;
  WriteEffectLog("Executing Chat Cheat requests");
  ExecuteChatCheatRequests();
}

// ---- "3 Random Effects": three more effects start at once.
void ThreeRandomEffectsStart(CChaosEffect*) {
  for (int i = 0; i < 3; ++i) StartEffect(PickRandomEffect(true));
}

// ---- "Trigger a Disabled Effect": one of the effects switched off in the settings starts.
void TriggerADisabledEffectStart(CChaosEffect*) {
  std::vector<CChaosEffect*> disabled;
  for (CChaosEffect* record : g_ChaosEffects) {
    if (record->CanRun(false) && record->m_bEnabled == 0) disabled.push_back(record);
  }
  if (!disabled.empty()) StartEffect(disabled[static_cast<size_t>(RuntimeRand()) % disabled.size()]);
}

// ---- "Clear Active Effects": every other running effect ends.
void ClearActiveEffectsStart(CChaosEffect* effect) {
  for (CActiveEffectSlot& slot : g_ActiveEffects) {
    if (slot.IsUsed() && slot.GetEffect() != effect) slot.EndEffect();
  }
}

// ---- "Refill Active Effect Timers": every running effect's clock starts again from full.
void RefillActiveEffectTimersStart(CChaosEffect*) {
  for (CActiveEffectSlot& slot : g_ActiveEffects) {
    if (CChaosEffect* run = slot.GetEffect()) run->SetElapsed(0.0f);
  }
}

// ---- "Familiar Chaos UI": the effect list in grey boxes at the right; the player's look comes back after the
// last run, with what he changed meanwhile.
void FamiliarChaosUiTick(CChaosEffect* effect) { ChaosDisplayLookHold().Hold(effect, kFamiliarDisplay); }

// ---- "Reset Distribution Deals": no deals left to deliver.
void ResetDistributionDealsStart(CChaosEffect*) {
  SetDistributionDeals(0);
  SetDistributionMinigameDeals(0);
}
// ---- "Add One Distribution Deal": one more deal to deliver.
void AddOneDistributionDealStart(CChaosEffect*) { AddDistributionDeals(1); }
// ---- "Add Two Distribution Deals": two more deals to deliver.
void AddTwoDistributionDealsStart(CChaosEffect*) { AddDistributionDeals(2); }

