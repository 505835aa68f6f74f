#include "chaos/chat_bridge.h"
#include "chaos/chat_library.h"
#include "chaos/chat_lines.h"
#include "chaos/chat_subs.h"
#include "chaos/chat_votes.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "chaos/chaos_settings.h"
#include "chaos/effect_lists.h"
#include "chaos/scheduler.h"
#include "chaos/timer_bar.h"
#include "chaos/vote_displays.h"
#include "core/host_helpers.h"
#include "core/module.h"
#include "core/queues.h"
#include "kit/platform.h"

char g_szTwitchChannel[128] = {};
std::atomic<bool> g_bChatConnected{false};
std::atomic<bool> g_bChatConnectionLost{false};
std::atomic<bool> g_bChatConnectFailed{false};
double g_dChatNoticeTimer = 0.0;

namespace {

constexpr double kNoticeSeconds = 5.0;
constexpr double kVoteRefreshSeconds = 5.0;
// The chat keeps real time (GetRealFrameSeconds): a minigame that holds the world does not hold the viewers.
// Auto-retry after a lost session, in seconds: the wait left before the next attempt (below 0: none waits)
// and the wait after that one, doubled at every attempt up to a minute, so a server that keeps ending sessions
// is not called once a frame.
constexpr double kFirstRetrySeconds = 1.0, kLongestRetrySeconds = 60.0;
// A session up this long held: the waits after its loss start over.
constexpr double kHeldSessionSeconds = 60.0;

double g_dVoteRefreshTimer = 0.0;
double g_dChatRetryWait = -1.0;
double g_dChatRetryDelay = kFirstRetrySeconds;
// A retry is under way: a failed attempt waits and tries again. Chaos switched off while it is under way ends it.
bool g_bChatRetrying = false;
bool g_bChatRetryChaosSeen = false;
// Seconds the current session has been up.
double g_dChatSessionSeconds = 0.0;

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

void WaitBeforeChatRetry() {
  g_dChatRetryWait = g_dChatRetryDelay;
  g_dChatRetryDelay = std::min(g_dChatRetryDelay * 2.0, kLongestRetrySeconds);
}

// Counts the wait down and tries again at its end, unless auto-retry was turned off or chaos was
// switched off meanwhile.
void RetryChatConnection() {
  if (g_dChatRetryWait < 0.0) return;
  if (g_bChaosEnabled) g_bChatRetryChaosSeen = true;
  if (!g_bAutoReconnect || (g_bChatRetryChaosSeen && !g_bChaosEnabled)) {
    g_dChatRetryWait = -1.0;
    g_bChatRetrying = false;
    return;
  }
  g_dChatRetryWait -= GetRealFrameSeconds();
  if (g_dChatRetryWait <= 0.0) StartChatSession();
}

}  // namespace

// ---- connection ----

// By hand (the "Connect" row, a settings file that asks for it): the streamer's own attempt, so no retry of an
// earlier loss goes on behind it; one that fails is the streamer's to repeat.
void ConnectToChat() {
  g_bChatRetrying = false;
  StartChatSession();
}

void StartChatSession() {
  g_dChatRetryWait = -1.0;  // an attempt now is the one a retry waits for
  if (g_szTwitchChannel[0] == '\0') return;
  LoadChatLibrary();
  g_bChatConnected = true;
  g_dChatSessionSeconds = 0.0;
  g_bVotesChanged = true;  // the voting window shows the round again
  const kit::LibraryHandle module = GetOwnModuleHandle();
  if (!kit::StartThread(ChatSessionThread, module)) {
    g_bChatConnected = false;
    kit::FreeLibrary(module);
  }
}

void OnChatConnectionLost() {
  if (g_bAutoReconnect) {
    if (g_dChatSessionSeconds >= kHeldSessionSeconds) g_dChatRetryDelay = kFirstRetrySeconds;
    g_bChatRetrying = true;
    g_bChatRetryChaosSeen = g_bChaosEnabled;
    WaitBeforeChatRetry();
  } else if (g_bChaosEnabled) {
    ToggleChaos();
  }
}

void ShowChatStatusNotice() {
  if (g_bChatConnected) g_dChatSessionSeconds += GetRealFrameSeconds();
  if (g_bChatConnectFailed.exchange(false)) {
    ShowTimedMessage("Failed to connect to Twitch", 5000);
    g_bVotesChanged = true;
    // A retry that failed waits longer and tries again; a first connect that failed is the streamer's to repeat.
    if (g_bChatRetrying) WaitBeforeChatRetry();
  }
  if (g_bChatConnectionLost.exchange(false)) {
    g_dChatNoticeTimer = kNoticeSeconds;
    g_bVotesChanged = true;
    OnChatConnectionLost();
  }
  RetryChatConnection();
  const bool waiting = g_dChatRetryWait >= 0.0;
  if (waiting || g_dChatNoticeTimer > 0.0) {
    QueueText(kNoticeOutlined, 0.5f, 0.5f, static_cast<float>(2.0 * GetInverseAspectRatio()), 2.0f, 255,
              waiting || g_bAutoReconnect ? "Connecting to Twitch..." : "Disconnected from Twitch");
    if (g_dChatNoticeTimer > 0.0) g_dChatNoticeTimer -= GetRealFrameSeconds();
  }
  if (g_bChatConnected) g_dChatNoticeTimer = 0.0;
}

bool IsChatConnected() { return g_bChatConnected; }

bool IsVotingActive() { return g_bVotingEnabled && g_bChatConnected; }

bool AreSubEffectsActive() { return g_bChatConnected && g_bSubEffects && ChatHasLastSub(); }

void ToggleVoting() {
  g_bVotingEnabled = !g_bVotingEnabled;
  if (g_bVotingEnabled && g_bChaosEnabled) ResetVoteRound();
}

// ---- the per-frame update ----

void UpdateVoting(bool drawWindow) {
  if (g_bChaosUiPreview) DrawChaosUiPreview();
  g_bChaosWizardRunning = false;
  g_dVoteRefreshTimer += GetRealFrameSeconds();
  if (g_dVoteRefreshTimer > kVoteRefreshSeconds) {
    g_bVotesChanged = true;
    g_dVoteRefreshTimer = 0.0;
  }
  ApplyEffectRules(RuleMoment::kVotingUpdate);
  PumpChatMessages();
  ProcessSubEvents();
  if (g_bVotingEnabled) {
    if (drawWindow) RefreshVotingWindow();
    if (g_bVotingHTML) WriteVotesHtml();
    if (g_bVotesOnMainScreen) DrawOnScreenVotes(false);
  }
  ShowChatStatusNotice();
}
