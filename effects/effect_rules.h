#pragma once
// The rules about effects' draw weights, availability and sync, in one ordered table (effect_rules.cpp), each
// applied at its moment of the frame (RuleMoment, chaos/effect_lists.h).
#include <cstdint>
#include <vector>

class EffectHandle;

// Game seconds in which chaos could run since the module started: "Forced Distribution" waits for one.
extern double g_dForcedDistributionWarmup;

// The handle of every rule, in the table's order (for the handles' test).
std::vector<const EffectHandle*> EffectRuleHandles();
