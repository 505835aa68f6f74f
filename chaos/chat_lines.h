#pragma once
// The chat lines: drained from the library about once a second into the cheat requests, the listeners and the
// votes.
#include <string>
#include <string_view>
#include <vector>

struct CChatMessage {
  std::string user;
  std::string text;
};
using ChatListener = void (*)(const char* user, const char* text);
extern std::vector<CChatMessage> g_CheatCodeRequests;
// Real seconds since the last drain of chat lines.
extern double g_dChatPollTimer;
extern std::vector<ChatListener> g_ChatListeners;
// Registers a callback for every chat line; once only.
void AddChatListener(ChatListener listener);
// The text with A-Z in lower case and every other byte as it is: how chat codes and accounts compare.
std::string ChatLowerCase(std::string_view text);
// Votes and per-viewer limits count accounts. The name a library hands over is the display name, whose letter
// case the viewer may change and which may be empty (the login then); the account behind it stays.
inline std::string ChatAccountOf(std::string_view user) { return ChatLowerCase(user); }
// About once a second, paused game or not: every queued line to the cheat requests, the listeners and the votes.
void PumpChatMessages();
