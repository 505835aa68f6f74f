#include "chaos/chat_bridge.h"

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

double g_dVoteRefreshTimer = 0.0;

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

}  // namespace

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
    QueueText(kNoticeOutlined, 0.5f, 0.5f, static_cast<float>(2.0 * GetInverseAspectRatio()), 2.0f, 255,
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

// ---- the per-frame update ----

void UpdateVoting(bool drawWindow) {
  if (g_bChaosUiPreview) DrawChaosUiPreview();
  g_bChaosWizardRunning = false;
  g_dVoteRefreshTimer += GetFrameSeconds();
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
