#pragma once
// The chat session and the per-frame voting update. The library is in chat_library.h, the chat lines in
// chat_lines.h, the vote rounds in chat_votes.h, subscription events in chat_subs.h and the chat cheat codes in
// chat_cheats.h. Everything runs on the game thread except the session thread, which only calls the library's
// `init` and sets the connection flags.
#include <atomic>

extern char g_szTwitchChannel[128];  // without "#"
// Shared with the session thread: set here before it starts, cleared by it when `init` returns.
extern std::atomic<bool> g_bChatConnected;
// Set by the session thread after a session ended normally; taken by the game thread.
extern std::atomic<bool> g_bChatConnectionLost;
// Set by the session thread when `init` could not connect: the game thread shows the message.
extern std::atomic<bool> g_bChatConnectFailed;
extern double g_dChatNoticeTimer;  // real seconds left of the connection notice

// A connect by hand: it ends any retry of an earlier loss.
void ConnectToChat();
// One attempt: a session thread that calls the library's `init`.
void StartChatSession();
void OnChatConnectionLost();
void ShowChatStatusNotice();
bool IsChatConnected();
// Voting on and a chat session running.
bool IsVotingActive();
bool AreSubEffectsActive();
// The menu's "Voting Enabled" toggle: flips the setting, and starts a round when voting is now on while chaos is.
void ToggleVoting();
// Every frame from the HUD step.
void UpdateVoting(bool drawWindow);
