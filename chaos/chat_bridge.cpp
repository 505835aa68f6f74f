#include "chaos/chat_bridge.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

#include "chaos/chaos_effect.h"
#include "chaos/chaos_settings.h"
#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "chaos/timer_bar.h"
#include "chaos/vote_displays.h"
#include "core/host_helpers.h"
#include "core/log.h"
#include "core/module.h"
#include "core/queues.h"
#include "core/runtime_random.h"
#include "kit/platform.h"

ChatInitFn g_pfnChatInit = nullptr;
ChatLastMessageFn g_pfnChatLastMessage = nullptr;
ChatLastSubFn g_pfnChatLastSub = nullptr;
int32_t g_nChatLibMajor = 0, g_nChatLibMinor = 0, g_nChatLibPatch = 0;

char g_szTwitchChannel[128] = {};
std::atomic<bool> g_bChatConnected{false};
std::atomic<bool> g_bChatConnectionLost{false};
std::atomic<bool> g_bChatConnectFailed{false};
double g_dChatNoticeTimer = 0.0;

std::vector<CChatMessage> g_CheatCodeRequests;
std::vector<ChatListener> g_ChatListeners;
double g_dChatPollTimer = 0.0;
double g_dSubPollTimer = 0.0;

CVoteOption* g_apVoteOptions[kMaxVoteOptions] = {};
bool g_bVoteRoundOdd = false;
bool g_bVotesChanged = false;

namespace {

constexpr char kChatLibraryFile[] = "halvex_twitch.dll";
constexpr char kLoadFailed[] = "Failed to load halvex_twitch.dll";
constexpr double kPollSeconds = 1.0;
constexpr double kVoteRefreshSeconds = 5.0;
constexpr double kNoticeSeconds = 5.0;
constexpr int kAlternateShift = 4;
constexpr int kMinSubEffects = 1, kMaxSubEffects = 50;
// "Double Subs" doubles per running instance; past this many starts every slot is long taken.
constexpr int64_t kMaxSubEffectStarts = 4096;
// A cheat text longer than any chat code never matches; a collection larger than this is a flood.
constexpr size_t kMaxCheatTextBytes = kEffectNameBufferSize - 1;
constexpr size_t kMaxCheatRequests = 65536;
// Redraws for a duplicate option: the weighted draw may keep missing the few effects that are left.
constexpr int kMaxOptionRedraws = 1000;
constexpr int kMaxCheatNameChars = 4095;

double g_dVoteRefreshTimer = 0.0;
// The user → slot of their chat vote in this round, so a vote finds the option it moves away from at once.
std::unordered_map<std::string, int> g_VoteOfUser;
// The display names given to chat cheat runs. A running copy keeps pointing at its name, so none is freed.
std::deque<std::string> g_CheatRunNames;
CChaosEffect* g_pResetEffectCycleEffect = nullptr;

// The buffers of the drains, reused for every call.
char g_szChatUser[kChatUserBufferSize];
char g_szChatText[kChatTextBufferSize];
char g_szSubFirst[kChatUserBufferSize];
char g_szSubSecond[kChatUserBufferSize];

const char* const kResetCycleWords[] = {"ResetEffectCycle",   "reseteffectcycle", "RestartEffectCycle",
                                        "restarteffectcycle", "UndoEffectCycle",  "undoeffectcycle"};

template <typename Fn>
Fn Bind(kit::LibraryHandle library, const char* name) {
  return reinterpret_cast<Fn>(kit::GetProcAddress(library, name));
}

void ChatSessionThread(void* module) {
  char channel[256];
  std::snprintf(channel, sizeof channel, "#%s", g_szTwitchChannel);
  if (ChatInit(channel)) {
    g_bChatConnectFailed = true;  // the message belongs to the game thread
    g_bChatConnected = false;
  } else {
    g_bChatConnected = false;
    g_bChatConnectionLost = true;
  }
  kit::FreeLibraryAndExitThread(module, 0);
}

// The vote a chat text casts, 0-based as typed; -1 for any other text.
int ReadVote(const char* text) {
  if (g_bAlternateVoteCommand) {
    if (text[0] != 'c' || text[1] < '1' || text[1] > '9' || text[2] != '\0') return -1;
    return text[1] - '1';
  }
  if (text[0] < '1' || text[0] > '9' || text[1] != '\0') return -1;
  return text[0] - '1';
}

void DeleteOption(int slot) {
  CVoteOption* option = g_apVoteOptions[slot];
  if (option == nullptr) return;
  for (const std::string& voter : option->voters) {
    const auto vote = g_VoteOfUser.find(voter);
    if (vote != g_VoteOfUser.end() && vote->second == slot) g_VoteOfUser.erase(vote);
  }
  delete option;
  g_apVoteOptions[slot] = nullptr;
}

int CheatInstanceLimit(const CChaosEffect* effect) {
  if (effect->m_nFlags & EFFECT_FLAG_CHEAT_STACKS) return 999;
  if (std::strcmp(effect->m_szName, "Sprocketjaw") == 0) return 16;
  if (std::strcmp(effect->m_szName, "Pepega Text") == 0) return 4;
  return 1;
}

void SetVotingEffect(CChaosEffect* effect, bool available, double durationFactor) {
  effect->m_bAvailable = available;
  // The interval is taken unsigned, the product in double precision and truncated. The scheduler clamps the
  // interval only while chaos runs, so a hand-edited one can give more than a duration holds: the longest then.
  if (durationFactor > 0.0)
    effect->m_nDuration = static_cast<int32_t>(
        std::min(static_cast<double>(g_nTimeBetweenEffects) * durationFactor, double{INT32_MAX}));
}

void UpdateVotingEffects() {
  const bool voting = IsVotingActive();
  struct Row {
    const char* name;
    bool available;
    double durationFactor;  // 0: the duration stays
  };
  const Row rows[] = {
      {"Proportional Voting", voting, 3.1},
      {"Majority Voting", voting, 3.1},
      {"No Voting", voting, 2.1},
      {"Least Voted Effect Wins", voting, 3.1},
      {"Cheat Code Voting", voting, 1.0},
      {"Chat Controls Tetris", IsChatConnected(), 0.0},
      {"Add One More Voting Option", voting && !g_bVoteCommandAlternating, 3.1},
      {"Double Subs", AreSubEffectsActive(), 0.0},
  };
  for (const Row& row : rows) {
    CChaosEffect* effect = FindEffectByName(row.name);
    if (effect == nullptr) continue;
    SetVotingEffect(effect, row.available, row.durationFactor);
    // The voting-mode record always bears the name of the mode that is not the setting, so running it
    // (under either name) inverts the setting.
    if (row.name == rows[0].name || row.name == rows[1].name)
      effect->m_szName = g_bVotingProportional ? "Majority Voting" : "Proportional Voting";
  }
}

}  // namespace

// ---- the library ----

void LoadChatLibrary() {
  if (kit::IsModuleLoaded(kChatLibraryFile)) return;
  const kit::LibraryHandle library = kit::LoadLibrary(kChatLibraryFile);
  if (library == nullptr) {
    ShowQuickMessage(kLoadFailed);
    return;
  }
  g_pfnChatInit = Bind<ChatInitFn>(library, "init");
  g_pfnChatLastMessage = Bind<ChatLastMessageFn>(library, "last_message");
  g_pfnChatLastSub = Bind<ChatLastSubFn>(library, "last_sub");
  using VersionFn = int (*)();
  if (auto major = Bind<VersionFn>(library, "major_version")) g_nChatLibMajor = major();
  if (auto minor = Bind<VersionFn>(library, "minor_version")) g_nChatLibMinor = minor();
  if (auto patch = Bind<VersionFn>(library, "patch_version")) g_nChatLibPatch = patch();
  if (g_pfnChatInit == nullptr || g_pfnChatLastMessage == nullptr) {
    ShowQuickMessage(kLoadFailed);
    return;
  }
  AppendToLog("Loaded Twitch dll, version " + std::to_string(g_nChatLibMajor) + "." + std::to_string(g_nChatLibMinor) +
              "." + std::to_string(g_nChatLibPatch));
}

bool ChatHasLastSub() { return g_pfnChatLastSub != nullptr; }

bool ChatInit(const char* channel) { return g_pfnChatInit == nullptr || g_pfnChatInit(channel) != 0; }

void ChatGetLastMessage(char* user, char* text, uint8_t* record) {
  user[0] = text[0] = '\0';
  std::memset(record, 0, 4);
  if (g_pfnChatLastMessage == nullptr) return;
  // A library of version 0.0.0 takes two arguments: it is given a null record, which a cdecl callee of two
  // arguments never reads.
  const bool knownVersion = g_nChatLibMajor != 0 || g_nChatLibMinor != 0 || g_nChatLibPatch != 0;
  g_pfnChatLastMessage(user, text, knownVersion ? record : nullptr);
  // Whatever the library wrote, the buffers end inside themselves.
  user[kChatUserBufferSize - 1] = text[kChatTextBufferSize - 1] = '\0';
}

void ChatGetLastSub(char* first, char* second, uint8_t* record) {
  first[0] = second[0] = '\0';
  if (g_pfnChatLastSub == nullptr) return;
  g_pfnChatLastSub(first, second, record);
  first[kChatUserBufferSize - 1] = second[kChatUserBufferSize - 1] = '\0';
}

// ---- connection ----

void ConnectToChat() {
  if (g_szTwitchChannel[0] == '\0') return;
  LoadChatLibrary();
  g_bChatConnected = true;
  const kit::LibraryHandle module = GetOwnModuleHandle();
  if (!kit::StartThread(ChatSessionThread, module)) {
    g_bChatConnected = false;
    kit::FreeLibrary(module);
  }
}

void OnChatConnectionLost() {
  if (g_bAutoReconnect) {
    ConnectToChat();
  } else if (g_bChaosEnabled) {
    ToggleChaos();
  }
}

void ShowChatStatusNotice() {
  if (g_bChatConnectFailed.exchange(false)) ShowTimedMessage("Failed to connect to Twitch", 5000);
  if (g_bChatConnectionLost.exchange(false)) {
    g_dChatNoticeTimer = kNoticeSeconds;
    OnChatConnectionLost();
  }
  if (g_dChatNoticeTimer > 0.0) {
    QueueText(1, 0, 1, 0, 0, 1, 0, 0.5f, 0.5f, static_cast<float>(2.0 * GetInverseAspectRatio()), 2.0f, 255,
              g_bAutoReconnect ? "Connecting to Twitch..." : "Disconnected from Twitch");
    g_dChatNoticeTimer -= GetFrameSeconds();
  }
  if (g_bChatConnected) g_dChatNoticeTimer = 0.0;
}

bool IsChatConnected() { return g_bChatConnected; }

bool IsVotingActive() { return g_bVotingEnabled && g_bChatConnected; }

bool AreSubEffectsActive() { return g_bChatConnected && g_bSubEffects && ChatHasLastSub(); }

void ToggleVoting() {
  if (g_bVotingEnabled && g_bChaosEnabled) ResetVoteRound();
}

// ---- chat lines ----

void AddChatListener(ChatListener listener) {
  if (std::find(g_ChatListeners.begin(), g_ChatListeners.end(), listener) == g_ChatListeners.end())
    g_ChatListeners.push_back(listener);
}

void PumpChatMessages() {
  g_dChatPollTimer += GetFrameSeconds();
  if (!(g_dChatPollTimer > kPollSeconds)) return;
  for (;;) {
    std::memset(g_szChatUser, 0, sizeof g_szChatUser);
    std::memset(g_szChatText, 0, sizeof g_szChatText);
    uint8_t record[4] = {};
    ChatGetLastMessage(g_szChatUser, g_szChatText, record);
    if (g_szChatUser[0] == '\0') break;
    if (IsEffectActive("Cheat Code Voting", true, false, false) && g_CheatCodeRequests.size() < kMaxCheatRequests &&
        std::strlen(g_szChatText) <= kMaxCheatTextBytes) {
      g_CheatCodeRequests.push_back({g_szChatUser, g_szChatText});
    }
    for (ChatListener listener : g_ChatListeners) listener(g_szChatUser, g_szChatText);
    if (g_bVotingEnabled) {
      const int vote = ReadVote(g_szChatText);
      if (vote >= 0) CastVote(g_szChatUser, vote);
    }
  }
  g_dChatPollTimer = 0.0;
}

// ---- votes ----

int GetVoteOptionCount() {
  // Added wide: the setting comes from a file that may be edited by hand.
  const int64_t count = int64_t{g_nVotingNumEffectsPerVote} +
                        CountActiveEffectsByName("Add One More Voting Option", true, false, false);
  return static_cast<int>(std::clamp<int64_t>(count, 2, kMaxVoteOptions));
}

void TrimVoteOptions() {
  for (int slot = GetVoteOptionCount(); slot < kMaxVoteOptions; ++slot) DeleteOption(slot);
}

bool IsEffectOffered(const CChaosEffect* effect) {
  const int count = GetVoteOptionCount();
  for (int slot = 0; slot < count; ++slot) {
    if (g_apVoteOptions[slot] != nullptr && g_apVoteOptions[slot]->effect == effect) return true;
  }
  return false;
}

bool HasEnoughEffectsForVote() { return CountPickableEffects() >= GetVoteOptionCount(); }

void FillVoteOptions() {
  TrimVoteOptions();
  const int count = GetVoteOptionCount();
  for (int slot = 0; slot < count; ++slot) {
    if (g_apVoteOptions[slot] != nullptr) continue;
    CChaosEffect* effect = PickRandomEffect(false);
    for (int redraw = 0; effect != nullptr && redraw < kMaxOptionRedraws && HasEnoughEffectsForVote() &&
                         IsEffectOffered(effect);
         ++redraw) {
      effect = PickRandomEffect(false);
    }
    g_apVoteOptions[slot] = new CVoteOption{0, {}, effect};
    if (g_bVotingMarkEffects && effect != nullptr) effect->m_bUsed = 1;
  }
}

void CastVote(const std::string& user, int option) {
  if (g_bVoteCommandAlternating && g_bVoteRoundOdd) option -= kAlternateShift;
  if (option < 0 || option >= GetVoteOptionCount() || g_apVoteOptions[option] == nullptr) return;
  const auto previous = g_VoteOfUser.find(user);
  // A vote left in a slot above the count (not trimmed yet) stays there, as the voter lists are only
  // searched below the count.
  if (previous != g_VoteOfUser.end() && previous->second < GetVoteOptionCount() &&
      g_apVoteOptions[previous->second] != nullptr) {
    CVoteOption* was = g_apVoteOptions[previous->second];
    const auto entry = std::find(was->voters.begin(), was->voters.end(), user);
    if (entry != was->voters.end()) {
      was->voters.erase(entry);
      --was->votes;
    }
  }
  CVoteOption* chosen = g_apVoteOptions[option];
  chosen->voters.push_back(user);
  ++chosen->votes;
  g_VoteOfUser[user] = option;
  g_bVotesChanged = true;
}

int AdjustVoteIndex(int option) {
  return g_bVoteCommandAlternating && g_bVoteRoundOdd ? option + kAlternateShift : option;
}

void GetVoteLabel(std::string& label, int option) {
  label = g_bAlternateVoteCommand ? "c" : "";
  label += std::to_string(AdjustVoteIndex(option) + 1);
}

int GetTotalVotes() {
  int total = 0;
  const int count = GetVoteOptionCount();
  for (int slot = 0; slot < count; ++slot) {
    if (g_apVoteOptions[slot] != nullptr) total += g_apVoteOptions[slot]->votes;
  }
  return total;
}

CVoteOption* FindMostVotedOption(bool least) {
  CVoteOption* result = nullptr;
  int best = least ? 999999 : 0;
  for (CVoteOption* option : g_apVoteOptions) {
    if (option == nullptr) continue;
    if (least ? option->votes < best : option->votes > best) {
      result = option;
      best = option->votes;
    }
  }
  return result;
}

CVoteOption* GetVoteWinner() {
  if (IsEffectActive("No Voting", false, false, false)) return nullptr;
  bool proportional = g_bVotingProportional;
  if (IsEffectActive("Proportional Voting", false, false, false) || IsEffectActive("Majority Voting", false, false, false))
    proportional = !proportional;
  const bool least = IsEffectActive("Least Voted Effect Wins", false, false, false);
  if (least) proportional = false;
  CVoteOption* top = FindMostVotedOption(least);
  if (top != nullptr && top->effect != nullptr && top->effect->WinsVoteOutright()) return top;
  if (!proportional) return FindMostVotedOption(least);
  int weights[kMaxVoteOptions];
  for (int slot = 0; slot < kMaxVoteOptions; ++slot)
    weights[slot] = g_apVoteOptions[slot] != nullptr ? g_apVoteOptions[slot]->votes : 0;
  const int picked = PickWeightedIndex(weights);
  return picked >= 0 ? g_apVoteOptions[picked] : nullptr;
}

int PickWeightedIndex(const int weights[kMaxVoteOptions]) {
  int sums[kMaxVoteOptions];
  sums[0] = weights[0];
  for (int i = 1; i < kMaxVoteOptions; ++i) sums[i] = sums[i - 1] + weights[i];
  // Only a positive total is ever drawn from; anything else has no winner rather than a division by zero.
  if (sums[kMaxVoteOptions - 1] <= 0) return -1;
  const int r = RuntimeRand() % sums[kMaxVoteOptions - 1] + 1;
  return LowerBoundIndex(sums, r, 0, kMaxVoteOptions - 1);
}

int LowerBoundIndex(const int* sorted, int key, int lo, int hi) {
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (sorted[mid] < key) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return sorted[lo] < key ? -1 : lo;
}

void ResetVoteRound() {
  g_bVoteRoundOdd = !g_bVoteRoundOdd;
  g_bVotesChanged = true;
  for (int slot = 0; slot < kMaxVoteOptions; ++slot) DeleteOption(slot);
  g_VoteOfUser.clear();
  FillVoteOptions();
}

void UpdateVoting(bool drawWindow) {
  if (g_bChaosUiPreview) DrawChaosUiPreview();
  g_bChaosWizardRunning = false;
  g_dVoteRefreshTimer += GetFrameSeconds();
  if (g_dVoteRefreshTimer > kVoteRefreshSeconds) {
    g_bVotesChanged = true;
    g_dVoteRefreshTimer = 0.0;
  }
  UpdateVotingEffects();
  PumpChatMessages();
  ProcessSubEvents();
  if (g_bVotingEnabled) {
    if (drawWindow) RefreshVotingWindow();
    if (g_bVotingHTML) WriteVotesHtml();
    if (g_bVotesOnMainScreen) DrawOnScreenVotes(false);
  }
  ShowChatStatusNotice();
}

// ---- subscription events ----

void ProcessSubEvents() {
  g_dSubPollTimer += GetFrameSeconds();
  if (!CanChaosRunNow() || !(g_dSubPollTimer > kPollSeconds)) return;
  for (;;) {
    std::memset(g_szSubFirst, 0, sizeof g_szSubFirst);
    std::memset(g_szSubSecond, 0, sizeof g_szSubSecond);
    uint8_t record[4] = {};
    ChatGetLastSub(g_szSubFirst, g_szSubSecond, record);
    if (g_szSubFirst[0] == '\0' && g_szSubSecond[0] == '\0') break;
    if (!g_bSubEffects || record[2] != 0) continue;
    g_nNumSubEffects = std::clamp(g_nNumSubEffects, kMinSubEffects, kMaxSubEffects);
    int64_t starts = g_nNumSubEffects;
    for (int doubled = CountActiveEffectsByName("Double Subs", true, false, false); doubled > 0; --doubled)
      starts = std::min(starts * 2, kMaxSubEffectStarts);
    for (int64_t i = 0; i < starts; ++i) {
      g_bPickingForSub = true;
      CChaosEffect* effect = PickRandomEffect(true);
      g_bPickingForSub = false;
      StartEffect(effect);
    }
  }
  g_dSubPollTimer = 0.0;
}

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
        new CChaosEffect(0, ResetEffectCycleStart, nullptr, "Reset Effect Cycle", EFFECT_PHASE_PROCESS, 0);
  }
  g_pResetEffectCycleEffect->m_bRepeatable = 1;
  g_pResetEffectCycleEffect->m_nDuration = 30000;
  StartEffect(g_pResetEffectCycleEffect);
}
