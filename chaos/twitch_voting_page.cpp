// "Twitch Voting": the chat connection, the vote displays and the vote rules. The chat library is looked for
// every frame the page is open, so one dropped into the game folder is found without a restart.
#include <algorithm>
#include <cctype>
#include <cstdint>

#include "chaos/chaos_effect.h"
#include "chaos/chaos_menu.h"
#include "chaos/chaos_menu_rows.h"
#include "chaos/chaos_settings.h"
#include "chaos/chat_bridge.h"
#include "chaos/chat_library.h"
#include "chaos/chat_votes.h"
#include "chaos/timer_bar.h"
#include "menu/menu_engine.h"

namespace {

// Builds the voting page and its subpages afresh on each call, and applies key presses while doing
// so. A submenu row reports whether its page is open, and only then is the builder for that page
// called, one level deeper. Each builder lists its rows in order and closes its level with
// MenuEndLevel. The rows edit the shared settings directly; the vote displays read the colours,
// positions and sizes from there, and the page asks the chat bridge which rows make sense at the
// moment.
constexpr int kMinSubEffects = 1, kMaxSubEffects = 50;
constexpr int kMinEffectsPerVote = 2, kMaxEffectsPerVote = 9;

// The first match wins, so the combined case has to come before the two single ones; otherwise
// "Voting On" would hide that sub effects are on too.
const char* VotingStatus() {
  if (IsVotingActive() && AreSubEffectsActive()) return "Connected, Voting On, Sub Effects On";
  if (AreSubEffectsActive()) return "Connected, Voting Off, Sub Effects On";
  if (IsVotingActive()) return "Connected, Voting On";
  if (IsChatConnected()) return "Connected, Voting Off";
  return "Off";
}

// A value row stepped by the menu's left and right keys, kept within its bounds.
void SteppedIntRow(int level, const char* format, int32_t& value, int low, int high, const char* hint) {
  char label[64];
  FormatMenuLabel(label, sizeof label, format, value);
  // The sum is formed in 64 bits, so a step cannot overflow before it is clamped: 9 plus 1 in the
  // range 2 to 9 gives 10 and is stored as 9. The label was formatted before the step and shows
  // the new value at the next build.
  if (MenuValueRow(level, label, hint))
    value = static_cast<int32_t>(std::clamp<int64_t>(int64_t{value} + GetMenuValueDelta(), low, high));
}

void ChannelRows(int level) {
  char label[160];
  FormatMenuLabel(label, sizeof label, "Channel Name: %s%s", g_szTwitchChannel, GetBlinkingEllipsis());
  if (MenuValueRow(level, label, nullptr)) {
    // Edits the buffer in place, bounded by its size. The loop below casts to unsigned char
    // because tolower is undefined for negative values other than EOF, which a plain char may
    // hold.
    EditTextWithKeyboard(g_szTwitchChannel, sizeof g_szTwitchChannel, kTextTypeText, true);
    // Channel names are lower case on the chat service.
    for (char* c = g_szTwitchChannel; *c != '\0'; ++c) *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  }
  // With an empty name the row stays visible but has no callback, so no connection can be started
  // from it.
  MenuActionRow(level, "Connect", g_szTwitchChannel[0] != '\0' ? ConnectToChat : nullptr, nullptr);
  MenuActionRow(level, "Status: Not Connected", nullptr, nullptr);
}

void ConnectedRows(int level) {
  char label[64];
  FormatMenuLabel(label, sizeof label, "Status: Connected to %s", g_szTwitchChannel);
  MenuActionRow(level, label, nullptr, nullptr);
  MenuCallbackToggleRow(level, "Voting Enabled", g_bVotingEnabled, ToggleVoting,
                        "Use windowed/borderless for better compatibility");
}

// Requests the preview only while the on-screen display is on. The request lasts for one drawing,
// so both layout pages repeat it at each build.
void PreviewVotesOnScreen() {
  if (g_bVotesOnMainScreen) g_bChaosUiPreview = true;
}

void BuildColorSchemePage(int level) {
  PreviewVotesOnScreen();
  IntSettingRow(level, "Filled Red", g_nVotingDisplayRed);
  IntSettingRow(level, "Filled Green", g_nVotingDisplayGreen);
  IntSettingRow(level, "Filled Blue", g_nVotingDisplayBlue);
  // Of the three vote displays only the on-screen boxes use the two alpha values; the window draws
  // with 255 and the HTML page writes colours without alpha.
  IntSettingRow(level, "Filled Alpha", g_nVotingDisplayAlpha);
  IntSettingRow(level, "Bar Red", g_nVotingDisplayBarRed);
  IntSettingRow(level, "Bar Green", g_nVotingDisplayBarGreen);
  IntSettingRow(level, "Bar Blue", g_nVotingDisplayBarBlue);
  IntSettingRow(level, "Bar Alpha", g_nVotingDisplayBarAlpha);
  // One number serves as red, green and blue, so the text is a grey from 0, black, to 255, white.
  IntSettingRow(level, "Text Lightness", g_nVotingDisplayTextLightness);
  MenuEndLevel(level);
}

void BuildOnScreenDisplayPage(int level) {
  PreviewVotesOnScreen();
  MenuToggleRow(level, "Enabled", &g_bVotesOnMainScreen, nullptr);
  FloatSettingRow(level, "X Position", g_fMainScreenXOffset);
  FloatSettingRow(level, "Y Position", g_fMainScreenYOffset);
  // Also scales both offsets, so resizing moves the boxes: an X position of 0.4 puts the left edge
  // at 0.3 for size 1 and at 0.6 for size 2.
  FloatSettingRow(level, "Size", g_fMainScreenSize);
  // Multiplies with Size: size 2 and text size 0.5 give 2 * 0.75 * 0.5 = 0.75 of the menu's text
  // size.
  FloatSettingRow(level, "Text Size", g_fMainScreenTextSize);
  MenuToggleRow(level, "Text Outlines", &g_bMainScreenOutlines, nullptr);
  MenuEndLevel(level);
}

void BuildVoteDisplayPage(int level) {
  if (MenuSubmenuRow(level, "Color Scheme", nullptr)) BuildColorSchemePage(level + 1);
  MenuToggleRow(level, "Separate Voting Window", &g_bVotingWindow, "Pops up a window you can color key in OBS");
  MenuToggleRow(level, "Write to HTML File (unstable)", &g_bVotingHTML, "Written to the game folder for Browser Source");
  if (MenuFlagToggleRow(level, "On Screen Display", g_bVotesOnMainScreen, "Displays votes in-game directly"))
    BuildOnScreenDisplayPage(level + 1);
  MenuEndLevel(level);
}

void BuildVoteBehaviorPage(int level) {
  MenuToggleRow(level, "Proportional Voting", &g_bVotingProportional, "% chances instead of picking the highest voted one");
  MenuToggleRow(level, "Longer Vote Command", &g_bAlternateVoteCommand, "c1 c2 c3 c4 instead of 1 2 3 4");
  MenuToggleRow(level, "Alternating Vote Command", &g_bVoteCommandAlternating, "Alternate between 1 2 3 4 and 5 6 7 8");
  MenuToggleRow(level, "Mark Unpicked Effects", &g_bVotingMarkEffects, "More variety for voters but less for player");
  SteppedIntRow(level, "Effects per Vote < %d >", g_nVotingNumEffectsPerVote, kMinEffectsPerVote, kMaxEffectsPerVote,
                nullptr);
  // Runs after the rows above so that it sees the command style and option count as this build
  // left them.
  KeepVoteCommandsTypable();
  MenuEndLevel(level);
}

// One row per offered option; entering it counts one vote for it, from nobody in particular.
void BuildAddVotesPage(int level) {
  const int options = GetVoteOptionCount();
  for (int i = 0; i < options && i < kMaxVoteOptions; ++i) {
    CVoteOption* option = g_apVoteOptions[i];
    // An empty slot, or an option without an effect, has no name to show and gets no row.
    if (option == nullptr || option->effect == nullptr) continue;
    if (MenuSubmenuRow(level, option->effect->m_szName, nullptr)) {
      option->votes += 1;
      // Steps back out of the row just entered. Left open, it would add another vote at each
      // build.
      g_nMenuDepth -= 1;
    }
  }
  MenuEndLevel(level);
}

}  // namespace

void BuildTwitchVotingPage(int level) {
  char label[128];
  FormatMenuLabel(label, sizeof label, "Twitch Voting (%s)", VotingStatus());
  if (!MenuSubmenuRow(level, label, nullptr)) return;
  // Comes before the connection and sub checks, so a library found in this frame can already count
  // for them.
  LoadChatLibrary();
  const int inner = level + 1;
  if (MenuSubmenuRow(inner, "Help", nullptr)) {
    TextLines(inner + 1, {"Note: RivaTuner is incompatible with voting!", "Background Color: #738c99",
                          "Borderless/windowed mode recommended", "Vote by typing the effect number into chat"});
    MenuEndLevel(inner + 1);
  }
  // Three rows without a connection, two with one, so the rows below shift when the state changes.
  if (IsChatConnected())
    ConnectedRows(inner);
  else
    ChannelRows(inner);
  MenuToggleRow(inner, "Auto-Retry on Connection Lost", &g_bAutoReconnect, nullptr);
  if (ChatHasLastSub()) {
    MenuToggleRow(inner, "Sub Effects", &g_bSubEffects, "Random effect on subs & giftsubs");
    SteppedIntRow(inner, "Effects per Sub < %d >", g_nNumSubEffects, kMinSubEffects, kMaxSubEffects, nullptr);
  }
  if (MenuSubmenuRow(inner, "Vote Display", nullptr)) BuildVoteDisplayPage(inner + 1);
  if (MenuSubmenuRow(inner, "Vote Behavior", nullptr)) BuildVoteBehaviorPage(inner + 1);
  // The activity test comes first, so without active voting the row is not even drawn.
  if (IsVotingActive() && MenuSubmenuRow(inner, "Add Votes", nullptr)) BuildAddVotesPage(inner + 1);
  MenuEndLevel(inner);
}
