#include "chaos/chaos_effect.h"
#include "chaos/chat_cheats.h"
#include "chaos/chat_library.h"
#include "chaos/chat_lines.h"
#include "chaos/chat_votes.h"

#include <algorithm>
#include <cstring>

#include "chaos/chaos_settings.h"
#include "chaos/running_effects.h"
#include "core/host_helpers.h"
#include "chaos/engine_effects.h"

std::vector<CChatMessage> g_CheatCodeRequests;
std::vector<ChatListener> g_ChatListeners;
double g_dChatPollTimer = 0.0;

namespace {

// A collection larger than this is a flood.
constexpr size_t kMaxCheatRequests = 65536;

// The buffers of the drain, reused for every call.
char g_szChatUser[kChatUserBufferSize];
char g_szChatText[kChatTextBufferSize];

// The vote a chat text casts, 0-based as typed; -1 for any other text.
int ReadVote(const char* text) {
  if (g_bAlternateVoteCommand) {
    if (text[0] != 'c' || text[1] < '1' || text[1] > '9' || text[2] != '\0') return -1;
    return text[1] - '1';
  }
  if (text[0] < '1' || text[0] > '9' || text[1] != '\0') return -1;
  return text[0] - '1';
}

}  // namespace

// ---- chat lines ----

void AddChatListener(ChatListener listener) {
  if (std::find(g_ChatListeners.begin(), g_ChatListeners.end(), listener) == g_ChatListeners.end())
    g_ChatListeners.push_back(listener);
}

std::string ChatLowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

void PumpChatMessages() {
  g_dChatPollTimer += GetRealFrameSeconds();
  if (!(g_dChatPollTimer > kChatPollSeconds)) return;
  // A line longer than every chat code and reset word matches nothing: not worth keeping.
  const size_t longestCheat = LongestChatCheatText();
  for (;;) {
    std::memset(g_szChatUser, 0, sizeof g_szChatUser);
    std::memset(g_szChatText, 0, sizeof g_szChatText);
    uint8_t record[4] = {};
    ChatGetLastMessage(g_szChatUser, g_szChatText, record);
    if (g_szChatUser[0] == '\0') break;
    if (kCheatCodeVotingEffect.IsActive({.ignoreGate = true}) && g_CheatCodeRequests.size() < kMaxCheatRequests &&
        std::strlen(g_szChatText) <= longestCheat) {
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
