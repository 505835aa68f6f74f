#include "chaos/chaos_effect.h"
#include "chaos/chat_bridge.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

#include "chaos/chaos_settings.h"
#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "chaos/engine_effects.h"

namespace {

constexpr int kMaxCheatNameChars = 4095;

// The display names given to chat cheat runs. A running copy keeps pointing at its name, so none is freed.
std::deque<std::string> g_CheatRunNames;
CChaosEffect* g_pResetEffectCycleEffect = nullptr;

const char* const kResetCycleWords[] = {"ResetEffectCycle",   "reseteffectcycle", "RestartEffectCycle",
                                        "restarteffectcycle", "UndoEffectCycle",  "undoeffectcycle"};

int CheatInstanceLimit(const CChaosEffect* effect) {
  if (effect->m_nFlags & EFFECT_FLAG_CHEAT_STACKS) return 999;
  if (kSprocketjawEffect.IsNamed(effect->m_szName)) return 16;
  if (kPepegaTextEffect.IsNamed(effect->m_szName)) return 4;
  return 1;
}

}  // namespace

// ---- chat cheat codes ----

CChaosEffect* FindChatCheatEffectInList(const std::string& text, const std::vector<CChaosEffect*>& list) {
  // The cheap tests first; all four must hold, so the order changes nothing but the cost.
  for (CChaosEffect* effect : list) {
    if (!effect->m_bCheatEnabled || !effect->MatchesChatCode(text.c_str()) || !effect->CanRun(true)) continue;
    if (CountActiveEffectsByName(effect->m_szName, true, false, false) < CheatInstanceLimit(effect)) return effect;
  }
  return nullptr;
}

CChaosEffect* FindChatCheatEffect(const std::string& text) {
  if (CChaosEffect* effect = FindChatCheatEffectInList(text, g_ChaosEffects)) return effect;
  return FindChatCheatEffectInList(text, g_CheatOnlyEffects);
}

bool ExecuteChatCheat(ExecutedChatCheats& executed, const CChatMessage& line) {
  CChaosEffect* effect = FindChatCheatEffect(line.text);
  if (effect == nullptr) return false;
  ++executed[line.user];
  CActiveEffectSlot* slot = StartEffect(effect);
  if (slot == nullptr) return false;
  slot->m_Effect.m_bStartedByCheat = 1;
  // The user's name goes in as an argument, never as a format.
  char name[kMaxCheatNameChars + 1];
  std::snprintf(name, sizeof name, "%s (%s)", slot->m_pSource->m_szName, line.user.c_str());
  slot->m_Effect.m_szName = g_CheatRunNames.emplace_back(name).c_str();
  SavePersistentEffects();
  return true;
}

void HandleChatCheatRequest(ExecutedChatCheats& executed, const CChatMessage& line, int perUserLimit) {
  for (const char* word : kResetCycleWords) {
    if (line.text == word) {
      StartResetEffectCycle();
      return;
    }
  }
  const auto done = executed.find(line.user);
  if (done == executed.end() || done->second < perUserLimit) ExecuteChatCheat(executed, line);
}

int CountDistinctChatCheats() {
  std::unordered_map<std::string, bool> counted;
  int users = 0;
  for (const CChatMessage& line : g_CheatCodeRequests) {
    if (counted.count(line.user) || FindChatCheatEffect(line.text) == nullptr) continue;
    counted[line.user] = true;
    ++users;
  }
  return users;
}

bool ExecuteChatCheatRequests() {
  const int limit = CountDistinctChatCheats() >= 5 ? 1 : 10;
  ExecutedChatCheats executed;
  for (const CChatMessage& line : g_CheatCodeRequests) HandleChatCheatRequest(executed, line, limit);
  const bool handled = !g_CheatCodeRequests.empty();
  g_CheatCodeRequests.clear();
  return handled;
}

void StartResetEffectCycle() {
  if (g_pResetEffectCycleEffect == nullptr) {
    g_pResetEffectCycleEffect =
        new CChaosEffect(0, ResetEffectCycleStart, nullptr, kResetEffectCycleEffect.Name(), EFFECT_PHASE_PROCESS, 0);
  }
  g_pResetEffectCycleEffect->m_bRepeatable = 1;
  g_pResetEffectCycleEffect->m_nDuration = 30000;
  StartEffect(g_pResetEffectCycleEffect);
}
