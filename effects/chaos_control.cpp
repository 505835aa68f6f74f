#include "effects/chaos_control.h"

#include "chaos/chat_bridge.h"
#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "core/host_helpers.h"
#include "core/queues.h"

namespace {

void QueueCheatCodePrompt() {
  QueueText(1, 0, 1, 0, 0, 1, 0, 0.5f, 0.3f, static_cast<float>(2.0 * GetInverseAspectRatio()), 2.0f, 255,
            "Type an effect's name (without spaces) into the chat!");
}

}  // namespace

// The chat drain collects every line while this runs; its last tick runs what was asked for.
void CheatCodeVotingTick(CChaosEffect* effect) {
  QueueCheatCodePrompt();
  if (effect->IsRunning()) return;
  WriteEffectLog("Executing Chat Cheat requests");
  ExecuteChatCheatRequests();
}

// Every record may be drawn again.
void ResetEffectCycleStart(CChaosEffect*) {
  for (CChaosEffect* record : g_ChaosEffects) record->m_bUsed = 0;
}

// The other effects of this family come with their own issue; until then their callbacks do nothing.
void ComboTimeTick(CChaosEffect*) {}
void OmegaComboTimeTick(CChaosEffect*) {}
void ThirtySecondTimerTick(CChaosEffect*) {}
void ThreeRandomEffectsStart(CChaosEffect*) {}
void TriggerADisabledEffectStart(CChaosEffect*) {}
void ClearActiveEffectsStart(CChaosEffect*) {}
void RefillActiveEffectTimersStart(CChaosEffect*) {}
void FamiliarChaosUiTick(CChaosEffect*) {}
void ResetDistributionDealsStart(CChaosEffect*) {}
void AddOneDistributionDealStart(CChaosEffect*) {}
void AddTwoDistributionDealsStart(CChaosEffect*) {}
