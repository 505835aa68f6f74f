#include "effects/chaos_control.h"

// The effects of this family come with their own issue; until then their callbacks do nothing.
void ComboTimeTick(CChaosEffect*) {}
void OmegaComboTimeTick(CChaosEffect*) {}
void ThirtySecondTimerTick(CChaosEffect*) {}
void CheatCodeVotingTick(CChaosEffect*) {}
void ThreeRandomEffectsStart(CChaosEffect*) {}
void TriggerADisabledEffectStart(CChaosEffect*) {}
void ClearActiveEffectsStart(CChaosEffect*) {}
void RefillActiveEffectTimersStart(CChaosEffect*) {}
void FamiliarChaosUiTick(CChaosEffect*) {}
void ResetDistributionDealsStart(CChaosEffect*) {}
void AddOneDistributionDealStart(CChaosEffect*) {}
void AddTwoDistributionDealsStart(CChaosEffect*) {}
void ResetEffectCycleStart(CChaosEffect*) {}
