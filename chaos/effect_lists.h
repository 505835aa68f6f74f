#pragma once
// The effect lists: pointers to records that live as long as the module. The lists own nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "chaos/chaos_effect.h"

// The catalogue the lists are filled from, in its fixed order (effects/registry.cpp builds it at load).
inline constexpr size_t kCheatOnlyEffectCount = 3;
inline constexpr size_t kRegistryEffectCount = 455;

extern std::array<CChaosEffect, kCheatOnlyEffectCount> g_CheatOnlyEffectRecords;
extern std::array<CChaosEffect, kRegistryEffectCount> g_EffectRegistry;

// The main list: the registry in its order, then run-time records. Draws, votes, the settings file and the
// effect editor work on it; its order is what several instances agree on.
extern std::vector<CChaosEffect*> g_ChaosEffects;
// The records that only a chat cheat can start.
extern std::vector<CChaosEffect*> g_CheatOnlyEffects;

// The first record of that exact display name, main list first; null when none.
CChaosEffect* FindEffectByName(const char* name);
// FindEffectByName for each of `names` at once, in one walk of the lists: for the per-frame upkeep of named
// records. found[i] is what FindEffectByName(names[i]) gives.
void FindEffectsByName(std::span<const char* const> names, std::span<CChaosEffect*> found);
// Appends a record to the main list unless it is null or there already.
void RegisterEffect(CChaosEffect* effect);
void UnregisterEffect(CChaosEffect* effect);
// Counts the changes of the lists' records (filled, a record added or taken out), so that what was looked up by
// name in them is looked up again only then. Whoever puts other records in the lists calls NoteEffectListsChanged.
uint32_t EffectListsGeneration();
void NoteEffectListsChanged();

int CountDisabledEffects();
int CountPickableEffects();
// Whether some record of the main list would be touched by a filter setting (the menus show it only then).
bool AnyEffectUnstable();
bool AnyEffectStreamUnstable();
bool AnyEffectControversial();
bool AnyDmcaMusicEffect();
bool AnyUnfairEffect();
bool AnyScreenEffect();
bool AnyDifficultyLimitedEffect();
bool AnyEffectDisabledForVersion();

// ---- the rules about effects ----
// The moments of the frame at which the rules about effects' weights, availability and sync are applied: every
// chaos phase, the voting update, the HUD step.
enum class RuleMoment { kEveryPhase, kVotingUpdate, kHudStep };
// The rules are one ordered table (effects/effect_rules.cpp), which sets its applier here at load.
void SetEffectRules(void (*apply)(RuleMoment moment));
void ApplyEffectRules(RuleMoment moment);
