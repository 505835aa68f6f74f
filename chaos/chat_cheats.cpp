#include "chaos/chaos_effect.h"
#include "chaos/chat_cheats.h"
#include "chaos/chat_lines.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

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

namespace {

// Every record's lower-cased chat code, derived once. A code follows the record's display name or its override,
// and the records of the lists change those only by pointing at other texts (the voting-mode record's two names),
// so the index is made again when a record points at other texts than it was made from.
struct ChatCodeIndex {
  struct Source {
    const char* name;
    const char* override;
    bool hasCode;
    bool operator==(const Source&) const = default;
  };
  std::vector<Source> madeFrom;  // the main list's records, then the cheat-only list's
  // The records of each code in that order: the main list is searched first.
  std::unordered_map<std::string, std::vector<CChaosEffect*>> records;
  size_t longest = 0;

  const std::vector<CChaosEffect*>* Find(std::string_view text) const {
    const auto found = records.find(ChatLowerCase(text));
    return found != records.end() ? &found->second : nullptr;
  }
};

ChatCodeIndex g_ChatCodes;

template <typename Fn>
void ForEachCheatRecord(Fn fn) {
  for (CChaosEffect* effect : g_ChaosEffects) fn(effect);
  for (CChaosEffect* effect : g_CheatOnlyEffects) fn(effect);
}

ChatCodeIndex::Source SourceOf(const CChaosEffect* effect) {
  return {effect->m_szName, effect->m_szChatCode, effect->HasChatCode()};
}

const ChatCodeIndex& ChatCodes() {
  size_t at = 0;
  bool current = g_ChatCodes.madeFrom.size() == g_ChaosEffects.size() + g_CheatOnlyEffects.size();
  if (current) {
    ForEachCheatRecord([&](const CChaosEffect* effect) {
      current = current && g_ChatCodes.madeFrom[at++] == SourceOf(effect);
    });
  }
  if (current) return g_ChatCodes;
  g_ChatCodes = {};
  ForEachCheatRecord([](CChaosEffect* effect) {
    g_ChatCodes.madeFrom.push_back(SourceOf(effect));
    const char* code = effect->GetChatCodeLower();
    if (code == nullptr) return;
    g_ChatCodes.records[code].push_back(effect);
    g_ChatCodes.longest = std::max(g_ChatCodes.longest, std::strlen(code));
  });
  return g_ChatCodes;
}

// The first of a code's records that may start for a chat cheat now: enabled for cheats, able to run, and
// fewer of its instances running than its limit.
CChaosEffect* FirstStartableCheat(const std::vector<CChaosEffect*>* records) {
  if (records == nullptr) return nullptr;
  for (CChaosEffect* effect : *records) {
    if (!effect->m_bCheatEnabled || !effect->CanRun(true)) continue;
    if (CountActiveEffectsByName(effect->m_szName, true, false, false) < CheatInstanceLimit(effect)) return effect;
  }
  return nullptr;
}

// One collected line with what was looked up for it once: its sender's account and its code's records.
struct CheatRequest {
  const CChatMessage* line;
  std::string account;
  const std::vector<CChaosEffect*>* records;
};

CheatRequest LookUp(const ChatCodeIndex& codes, const CChatMessage& line) {
  return {&line, ChatAccountOf(line.user), codes.Find(line.text)};
}

std::vector<CheatRequest> LookUpAll(const std::vector<CChatMessage>& lines) {
  const ChatCodeIndex& codes = ChatCodes();
  std::vector<CheatRequest> requests;
  requests.reserve(lines.size());
  for (const CChatMessage& line : lines) requests.push_back(LookUp(codes, line));
  return requests;
}

bool IsResetWord(const std::string& text) {
  return std::any_of(std::begin(kResetCycleWords), std::end(kResetCycleWords),
                     [&](const char* word) { return text == word; });
}

bool ExecuteCheat(ExecutedChatCheats& executed, const CheatRequest& request) {
  CChaosEffect* effect = FirstStartableCheat(request.records);
  if (effect == nullptr) return false;
  ++executed.perAccount[request.account];
  CActiveEffectSlot* slot = StartEffect(effect);
  if (slot == nullptr) return false;
  slot->m_Effect.m_bStartedByCheat = 1;
  // The user's name goes in as an argument, never as a format.
  char name[kMaxCheatNameChars + 1];
  std::snprintf(name, sizeof name, "%s (%s)", slot->m_pSource->m_szName, request.line->user.c_str());
  slot->m_Effect.m_szName = g_CheatRunNames.emplace_back(name).c_str();
  SavePersistentEffects();
  return true;
}

void HandleCheat(ExecutedChatCheats& executed, const CheatRequest& request, int perUserLimit) {
  if (IsResetWord(request.line->text)) {
    // Not counted against the viewer, but one reset a collection: a flood of them would take every slot.
    if (!executed.resetStarted) StartResetEffectCycle();
    executed.resetStarted = true;
    return;
  }
  const auto done = executed.perAccount.find(request.account);
  if (done == executed.perAccount.end() || done->second < perUserLimit) ExecuteCheat(executed, request);
}

int CountDistinctCheats(const std::vector<CheatRequest>& requests) {
  std::unordered_set<std::string_view> counted;
  for (const CheatRequest& request : requests) {
    if (counted.count(request.account) || FirstStartableCheat(request.records) == nullptr) continue;
    counted.insert(request.account);
  }
  return static_cast<int>(counted.size());
}

}  // namespace

size_t LongestChatCheatText() {
  size_t longest = ChatCodes().longest;
  for (const char* word : kResetCycleWords) longest = std::max(longest, std::strlen(word));
  return longest;
}

CChaosEffect* FindChatCheatEffect(const std::string& text) { return FirstStartableCheat(ChatCodes().Find(text)); }

bool ExecuteChatCheat(ExecutedChatCheats& executed, const CChatMessage& line) {
  return ExecuteCheat(executed, LookUp(ChatCodes(), line));
}

void HandleChatCheatRequest(ExecutedChatCheats& executed, const CChatMessage& line, int perUserLimit) {
  HandleCheat(executed, LookUp(ChatCodes(), line), perUserLimit);
}

int CountDistinctChatCheats() { return CountDistinctCheats(LookUpAll(g_CheatCodeRequests)); }

bool ExecuteChatCheatRequests() {
  // Taken out first: a start may end a running "Cheat Code Voting" (a random "Clear Active Effects"), whose last
  // tick comes here again while these lines are still being handled.
  const std::vector<CChatMessage> lines = std::exchange(g_CheatCodeRequests, {});
  // Each line is looked up once, for the count and for the starts.
  const std::vector<CheatRequest> requests = LookUpAll(lines);
  const int limit = CountDistinctCheats(requests) >= 5 ? 1 : 10;
  ExecutedChatCheats executed;
  for (const CheatRequest& request : requests) HandleCheat(executed, request, limit);
  return !lines.empty();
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
