#pragma once
// Chaos-control effects: effects whose subject is the chaos mode itself (the interval, the running effects,
// the draw cycle, the vote, the chaos display and the deal counters).
#include "chaos/effect_handle.h"

struct CChaosEffect;

// Registry callbacks, in registry order.
void ComboTimeTick(CChaosEffect* effect);
void OmegaComboTimeTick(CChaosEffect* effect);
void ThirtySecondTimerTick(CChaosEffect* effect);
void CheatCodeVotingTick(CChaosEffect* effect);
void ThreeRandomEffectsStart(CChaosEffect* effect);
void TriggerADisabledEffectStart(CChaosEffect* effect);
void ClearActiveEffectsStart(CChaosEffect* effect);
void RefillActiveEffectTimersStart(CChaosEffect* effect);
void FamiliarChaosUiTick(CChaosEffect* effect);
void ResetDistributionDealsStart(CChaosEffect* effect);
void AddOneDistributionDealStart(CChaosEffect* effect);
void AddTwoDistributionDealsStart(CChaosEffect* effect);

// Handles of this family's effects, for the code that asks about them (chaos/effect_handle.h).
inline constinit EffectHandle kAddOneDistributionDealEffect{"Add One Distribution Deal"};
inline constinit EffectHandle kAddTwoDistributionDealsEffect{"Add Two Distribution Deals"};
inline constinit EffectHandle kResetDistributionDealsEffect{"Reset Distribution Deals"};
// The family's effects that the chaos engine reads are declared with the engine's (chaos/engine_effects.h).
