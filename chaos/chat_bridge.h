#pragma once
// The chat bridge: the chat library (chat_library.cpp), the session and the per-frame update (chat_bridge.cpp),
// the drain of chat lines (chat_lines.cpp), the vote rounds (chat_votes.cpp), subscription events
// (chat_subs.cpp) and the chat cheat codes (chat_cheats.cpp). Everything runs on the game thread except the
// session thread, which only calls the library's `init` and sets the connection flags.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Chat lines and subscription events are drained once per this many seconds of game time.
inline constexpr double kChatPollSeconds = 1.0;

struct CChaosEffect;

// ---- the chat library's exports, bound by LoadChatLibrary ----
using ChatInitFn = uint8_t (*)(const char* channel);
// The third argument is the 4-byte record of a known library version; null for a library of version 0.0.0.
using ChatLastMessageFn = void (*)(char* user, char* text, uint8_t* record);
using ChatLastSubFn = void (*)(char* first, char* second, uint8_t* record);
extern ChatInitFn g_pfnChatInit;
extern ChatLastMessageFn g_pfnChatLastMessage;
extern ChatLastSubFn g_pfnChatLastSub;
extern int32_t g_nChatLibMajor, g_nChatLibMinor, g_nChatLibPatch;

inline constexpr int kChatUserBufferSize = 512;
inline constexpr int kChatTextBufferSize = 2048;

// ---- connection ----
extern char g_szTwitchChannel[128];  // without "#"
// Shared with the session thread: set here before it starts, cleared by it when `init` returns.
extern std::atomic<bool> g_bChatConnected;
// Set by the session thread after a session ended normally; taken by the game thread.
extern std::atomic<bool> g_bChatConnectionLost;
// Set by the session thread when `init` could not connect: the game thread shows the message.
extern std::atomic<bool> g_bChatConnectFailed;
extern double g_dChatNoticeTimer;  // game seconds left of the connection notice

void LoadChatLibrary();
bool ChatHasLastSub();
bool ChatInit(const char* channel);  // true: failed
void ChatGetLastMessage(char* user, char* text, uint8_t* record);
void ChatGetLastSub(char* first, char* second, uint8_t* record);
void ConnectToChat();
void OnChatConnectionLost();
void ShowChatStatusNotice();
bool IsChatConnected();
// Voting on and a chat session running.
bool IsVotingActive();
bool AreSubEffectsActive();
// The menu's "Voting Enabled" toggle: flips the setting, and starts a round when voting is now on while chaos is.
void ToggleVoting();

// ---- chat lines ----
struct CChatMessage {
  std::string user;
  std::string text;
};
using ChatListener = void (*)(const char* user, const char* text);
extern std::vector<CChatMessage> g_CheatCodeRequests;
// Game seconds since the last drain of chat lines and of subscription events.
extern double g_dChatPollTimer, g_dSubPollTimer;
extern std::vector<ChatListener> g_ChatListeners;
// Registers a callback for every chat line; once only.
void AddChatListener(ChatListener listener);
// The text with A-Z in lower case and every other byte as it is: how chat codes and accounts compare.
std::string ChatLowerCase(std::string_view text);
// Votes and per-viewer limits count accounts. The name a library hands over is the display name, whose letter
// case the viewer may change and which may be empty (the login then); the account behind it stays.
inline std::string ChatAccountOf(std::string_view user) { return ChatLowerCase(user); }
// About once per second of game time: every queued line to the cheat requests, the listeners and the votes.
void PumpChatMessages();

// ---- votes ----
// One offered option of the current vote round.
struct CVoteOption {
  int32_t votes = 0;
  std::vector<std::string> voters;  // chat users, one entry per counted chat vote
  CChaosEffect* effect = nullptr;   // into the effect lists, not owned
};
inline constexpr int kMaxVoteOptions = 9;
extern CVoteOption* g_apVoteOptions[kMaxVoteOptions];
extern bool g_bVoteRoundOdd;
// Votes or options changed (or 5 s passed): the voting window redraws and clears it.
extern bool g_bVotesChanged;

int GetVoteOptionCount();
void TrimVoteOptions();
// Fills the empty option slots of the round from the effect lists.
void FillVoteOptions();
bool IsEffectOffered(const CChaosEffect* effect);
bool HasEnoughEffectsForVote();
// `option` is 0-based as typed, before the alternating shift.
void CastVote(const std::string& user, int option);
// Above four options the alternate set of commands (5 to 8) would overlap the options themselves, leaving some
// untypable: alternating commands go off, from the voting page and from a settings file alike.
inline constexpr int kMaxOptionsForAlternating = 4;
void KeepVoteCommandsTypable();
int AdjustVoteIndex(int option);
// What a viewer types for the option in this slot ("3", "c7").
void GetVoteLabel(std::string& label, int option);
int GetTotalVotes();
CVoteOption* FindMostVotedOption(bool least);
// The option the round's rules make the winner; null when there is none.
CVoteOption* GetVoteWinner();
int PickWeightedIndex(const int weights[kMaxVoteOptions]);
int LowerBoundIndex(const int* sorted, int key, int lo, int hi);
// Starts a new vote round.
void ResetVoteRound();
// Every frame from the HUD step.
void UpdateVoting(bool drawWindow);

// ---- subscription events ----
void ProcessSubEvents();

// ---- chat cheat codes ----
// What the current collection has executed: chat cheats per account, and whether it has reset the effect cycle.
struct ExecutedChatCheats {
  std::unordered_map<std::string, int> perAccount;
  bool resetStarted = false;
};
// The longest text a chat cheat request can have: a longer line matches no code and no reset word.
size_t LongestChatCheatText();
// The first record, of the main list and then of the cheat-only list, whose chat code is the text in any letter
// case and that may start for a chat cheat now; null when there is none.
CChaosEffect* FindChatCheatEffect(const std::string& text);
bool ExecuteChatCheat(ExecutedChatCheats& executed, const CChatMessage& line);
void HandleChatCheatRequest(ExecutedChatCheats& executed, const CChatMessage& line, int perUserLimit);
int CountDistinctChatCheats();
// When "Cheat Code Voting" ends: runs the collected requests in arrival order.
bool ExecuteChatCheatRequests();
void StartResetEffectCycle();
