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
