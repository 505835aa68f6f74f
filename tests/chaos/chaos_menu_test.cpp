// The "Chaos Mod" pages as a player drives them: keys through the simulated host, then the settings file, the
// chaos state, the running effects and the rows on screen.
#include "chaos/chaos_menu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "chaos/chaos_settings.h"
#include "chaos/chat_bridge.h"
#include "chaos/chat_library.h"
#include "chaos/chat_votes.h"
#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "kit/host_vars.h"
#include "kit/virtual_keys.h"
#include "menu/menu_engine.h"
#include "sim/world.h"
#include "tests/menu/menu_test_support.h"
#include "tools/chat-peers/chat_peers.h"

namespace {

using testing_support::kVkBack;
using testing_support::kVkDown;
using testing_support::kVkEnter;
using testing_support::kVkLeft;
using testing_support::kVkMenuToggle;
using testing_support::kVkRight;
using testing_support::kVkUp;

constexpr char kSettingsFile[] = "Velmora/Velmora_Chaos.ini";
// Digits share their ASCII and virtual-key codes, but '.' does not: as a character it is 46, the
// code of the Delete key. TypeNumber therefore sends this code for the decimal point.
constexpr int kVkPoint = 190;
// Turns simulated seconds into frames for RunFrames: 16 * kFps is 480 frames.
constexpr int kFps = 30;

// Rows of the "Chaos Mod" page and of "Manual Configuration", from the top level.
constexpr int kChaosModRow = 9;
// A path holds one zero-based row number per menu level. {9, 0} means row 9 of the top level, then
// row 0 of the page it opens, so a row inserted on a page shifts the paths below it.
const std::vector<int> kQuickSetup = {kChaosModRow, 0};
const std::vector<int> kConfig = {kChaosModRow, 1};
const std::vector<int> kEffectListLink = {kChaosModRow, 3, 0};
const std::vector<int> kLoadRow = {kChaosModRow, 4};
const std::vector<int> kSaveRow = {kChaosModRow, 5};

// The path comes in by value, so the shared constants stay unchanged and calls can be chained:
// Under({9, 1}, {2, 1}) gives {9, 1, 2, 1}.
std::vector<int> Under(std::vector<int> path, std::initializer_list<int> rows) {
  path.insert(path.end(), rows);
  return path;
}

// Drives the menu by key presses and reads the result back from the menu globals, the texts on
// screen and the saved file. A test names a row by its path: GoTo leaves the cursor on it,
// Activate also presses Enter. A path of n rows ends at depth n - 1, and at depth n if its last
// row opens a page.
class ChaosMenuTest : public testing_support::MenuTest {
 protected:
  // The base fixture has to be set up before the menu can be opened. Tests therefore start with
  // the menu on screen.
  void SetUp() override {
    MenuTest::SetUp();
    OpenMenu();
  }
  // Moves the cursor of the level shown to `row` with the arrow keys.
  void Select(int row) {
    const int level = g_nMenuDepth;
    // The direction is worked out again at each step from the current selection. The limit of 500
    // steps turns a row that cannot be reached into a failed assertion below instead of an endless
    // loop.
    for (int step = 0; step < 500 && g_anMenuSelection[level] != row; ++step)
      Tap(g_anMenuSelection[level] < row ? kVkDown : kVkUp);
    // A fatal assertion returns from this helper alone, so the calling test carries on. The row
    // count in the message helps to tell a page that lost rows from a cursor that would not move.
    ASSERT_EQ(g_anMenuSelection[level], row) << "level " << level << " has " << g_anMenuRowCount[level] << " rows";
  }
  // From the top level, enters every row of the path but the last and puts the cursor on the last.
  void GoTo(const std::vector<int>& path) {
    while (g_nMenuDepth > 0) Tap(kVkBack);
    // For {9, 1, 2} this selects 9, Enter, selects 1, Enter, then selects 2 and stops. Rows that
    // take typed text or Left and Right are used in that state, without an Enter.
    for (size_t i = 0; i < path.size(); ++i) {
      Select(path[i]);
      if (i + 1 < path.size()) Tap(kVkEnter);
    }
  }
  // GoTo, then Enter on the last row.
  void Activate(const std::vector<int>& path) {
    GoTo(path);
    Tap(kVkEnter);
  }
  void TypeNumber(const std::string& text) {
    for (char ch : text) Tap(ch == '.' ? kVkPoint : ch);
  }
  // [ChaosSettings] of the saved file, key by key.
  std::map<std::string, std::string> SavedSettings() const {
    std::map<std::string, std::string> keys;
    std::istringstream in(ReadGameFile(kSettingsFile));
    bool inSettings = false;
    for (std::string line; std::getline(in, line);) {
      // The file has CRLF line ends and getline strips just the '\n'. A '\r' left in place would
      // spoil the section comparison and turn a value such as "1" into "1\r".
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // Another section's header clears the flag again, so keys from other sections, such as the
      // effect records, cannot mix with the settings.
      if (!line.empty() && line[0] == '[') inSettings = line == "[ChaosSettings]";
      const auto eq = line.find('=');
      // The split is at the first '=', so a value may contain further ones. If a key appears
      // twice, the later line wins.
      if (inSettings && eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
  }
  static bool ShowsStartingWith(const std::string& prefix) {
    // rfind with position 0 can match at the very start only, which makes it a prefix test.
    for (const auto& text : Texts())
      if (text.rfind(prefix, 0) == 0) return true;
    return false;
  }
  static int RunningEffects() { return CountActiveEffects(true, false, false); }
  // Puts the cursor of an effect tweak page on its "Trigger Effect" row; false when the page has none.
  bool SelectTriggerEffectRow() {
    // The index 5 is the depth reached by activating a five-row path such as {9, 1, 4, 1, 0}. Call
    // this after the effect page has been entered.
    for (int row = 0; row < g_anMenuRowCount[5]; ++row) {
      // A row's text is read through the selection, so the cursor has to visit the rows in turn.
      // On a match it stays there, ready for the caller's Enter.
      Select(row);
      if (g_aMenuSelectedText[5] == "Trigger Effect") return true;
    }
    return false;
  }
};

// ---- the wizard ----

TEST_F(ChaosMenuTest, WizardGoesStepByStepToChaosRunning) {
  Activate(kQuickSetup);
  EXPECT_TRUE(Shows("Welcome to the Chaos Setup Wizard(tm)"));
  Tap(kVkEnter);
  EXPECT_TRUE(Shows("It's recommended to configure your audio levels"));
  Tap(kVkUp);  // from the first line to the last row, "Finish Configuration"
  Tap(kVkEnter);
  EXPECT_TRUE(Shows("Please select a difficulty setting below."));
  Tap(kVkBack);
  EXPECT_TRUE(Shows("Finish Configuration")) << "backing out returns a step";
  Tap(kVkEnter);
  ASSERT_TRUE(Shows("Please select a difficulty setting below."));
  Select(7);  // the difficulty row after the seven lines
  // Left lowers the difficulty by one step, so the 2 expected here means it stood at 3 before.
  Tap(kVkLeft);
  EXPECT_EQ(g_nDifficulty, 2);
  // Back to a plain line, because Left and Right belong to the difficulty row while Enter on a
  // line moves the wizard on. The texts in the loop are in page order, one Enter apart.
  Select(0);
  for (const char* next : {"You can change the effect frequency below.", "Some effects fall into certain categories",
                           "You can set up how the effects trigger below.", "You can configure how the UI looks below.",
                           "There are a few additional features", "You have finished setting up Chaos."}) {
    Tap(kVkEnter);
    EXPECT_TRUE(Shows(next)) << next;
  }
  // Reaching the last page changes nothing yet. Chaos is switched on by "Finish Configuration",
  // although the saved file already says 1.
  EXPECT_FALSE(g_bChaosEnabled);
  Select(6);  // "Save settings to .ini"
  Tap(kVkEnter);
  const auto saved = SavedSettings();
  EXPECT_EQ(saved.at("ChaosEnabled"), "1") << "the wizard's save switches chaos on at the next load";
  EXPECT_EQ(saved.at("m_nDifficulty"), "2");
  Select(7);  // "Finish Configuration"
  Tap(kVkEnter);
  EXPECT_TRUE(g_bChaosEnabled);
  EXPECT_EQ(g_nMenuDepth, 1);
  // One more frame draws the page that the wizard returned to, before its text is looked for.
  RunFrames(1);
  EXPECT_TRUE(Shows("Quick Setup"));

  // The first effect comes half an interval after the switch, now that the wizard is closed.
  RunFrames(16 * kFps);
  EXPECT_GT(RunningEffects(), 0);

  // Open again, the wizard holds the interval: no effect comes while it is on screen.
  Activate(kQuickSetup);
  // The timer is compared for exact equality: it must not have been touched at all during the 1200
  // frames that follow.
  const float timer = g_fChaosTimer;
  RunFrames(40 * kFps);
  EXPECT_EQ(g_fChaosTimer, timer);
}

// ---- every toggle's key ----

struct ToggleCase {
  std::vector<int> path;
  const char* key;
  // The toggles are stored partly as uint8_t and partly as bool. The variant lets one table hold
  // both, and Value and SetValue hide the difference.
  std::variant<uint8_t*, bool*> global;
};

bool Value(const ToggleCase& c) {
  return std::visit([](auto* g) { return *g != 0; }, c.global);
}
void SetValue(const ToggleCase& c, bool value) {
  std::visit([value](auto* g) { *g = value; }, c.global);
}

// Flips the toggles through the menu, saves, and compares the file with the new values. It then
// puts the opposite values in memory and loads, so the last check passes only if loading really
// restores them.
TEST_F(ChaosMenuTest, EveryToggleIsSavedAndLoadedByItsKey) {
  const auto display = Under(kConfig, {2, 1});
  const auto twitch = Under(kConfig, {3, 1});
  GoTo(Under(twitch, {0}));  // the page looks for the chat library: with one, two subscription rows come first
  // The two subscription rows push the later rows down: vote display is row 7 and vote behavior
  // row 8 with them, 5 and 6 without.
  const int voteDisplay = ChatHasLastSub() ? 7 : 5, voteBehavior = voteDisplay + 1;
  std::vector<ToggleCase> cases = {
      {Under(display, {7}), "m_bSeparatedDisplay", &g_bSeparatedDisplay},
      {Under(display, {8}), "m_bSeparatedDisplayInv", &g_bSeparatedDisplayInv},
      {Under(display, {9}), "m_bDisplayGoUp", &g_bDisplayGoUp},
      {Under(display, {10}), "m_bDisplayButtable", &g_bDisplayButtable},
      {Under(display, {11}), "m_bDisplayHiddenEffects", &g_bDisplayHiddenEffects},
      {Under(display, {12}), "m_bDisplayHiddenEffectTimers", &g_bDisplayHiddenEffectTimers},
      {Under(display, {6, 6}), "m_bDisplayBackgroundRect", &g_bDisplayBackgroundRect},
      {Under(kConfig, {3, 3}), "m_bUseTriggerEffectKeybind", &g_bUseTriggerEffectKeybind},
      {Under(twitch, {4}), "g_bAutoReconnect", &g_bAutoReconnect},
      {Under(twitch, {voteDisplay, 1}), "g_bVotingWindow", &g_bVotingWindow},
      {Under(twitch, {voteDisplay, 2}), "VotingHTML", &g_bVotingHTML},
      {Under(twitch, {voteDisplay, 3, 0}), "VotesOnMainScreen", &g_bVotesOnMainScreen},
      {Under(twitch, {voteDisplay, 3, 5}), "MainScreenOutlines", &g_bMainScreenOutlines},
      {Under(twitch, {voteBehavior, 0}), "VotingProportional", &g_bVotingProportional},
      {Under(twitch, {voteBehavior, 1}), "AlternateVoteCommand", &g_bAlternateVoteCommand},
      {Under(twitch, {voteBehavior, 2}), "VoteCommandAlternating", &g_bVoteCommandAlternating},
      {Under(twitch, {voteBehavior, 3}), "VotingMarkEffects", &g_bVotingMarkEffects},
      {Under(kConfig, {5, 0}), "ChaosDisableDMCAMusic", &g_bChaosDisableDMCAMusic},
  };
  // Row 5 is the sub effects toggle only when the subscription rows exist; otherwise the vote
  // display page stands there.
  if (ChatHasLastSub()) cases.push_back({Under(twitch, {5}), "g_bSubEffects", &g_bSubEffects});
  // The filter page offers a filter only while some effect carries its flag.
  const struct {
    bool (*offered)();
    const char* key;
    uint8_t* global;
  } filters[] = {{AnyEffectUnstable, "ChaosStableOnly", &g_bChaosStableOnly},
                 {AnyEffectStreamUnstable, "ChaosStreamStableEffectsOnly", &g_bChaosStreamStableEffectsOnly},
                 {AnyEffectControversial, "ChaosNonControversialOnly", &g_bChaosNonControversialOnly},
                 {AnyDmcaMusicEffect, "ChaosNonDMCAEffectsOnly", &g_bChaosNonDMCAEffectsOnly},
                 {AnyUnfairEffect, "ChaosNoUnfairEffects", &g_bChaosNoUnfairEffects},
                 {AnyScreenEffect, "ChaosDisableScreenEffectsSA", &g_bChaosDisableScreenEffectsSA}};
  // Counts the filters actually offered, since the page closes the gaps. If the second filter is
  // not offered, the third is looked for at row 1. The table must therefore keep the order of the
  // page.
  int filterRow = 0;
  for (const auto& filter : filters)
    if (filter.offered()) cases.push_back({Under(kConfig, {4, 0, filterRow++}), filter.key, filter.global});
  // Guards against a run in which no filter was offered and the filter cases were silently left
  // out.
  ASSERT_GT(filterRow, 0);

  std::vector<bool> flipped;
  for (const ToggleCase& c : cases) {
    // The starting value is read rather than assumed, because the defaults differ from toggle to
    // toggle.
    const bool before = Value(c);
    Activate(c.path);
    EXPECT_NE(Value(c), before) << c.key;
    flipped.push_back(Value(c));
  }
  Activate(kSaveRow);
  const auto saved = SavedSettings();
  for (size_t i = 0; i < cases.size(); ++i) {
    ASSERT_TRUE(saved.count(cases[i].key)) << cases[i].key;
    EXPECT_EQ(saved.at(cases[i].key), flipped[i] ? "1" : "0") << cases[i].key;
    // Sets the opposite of what was saved. Without this, a load that ignored the key would leave
    // the right value in memory and pass.
    SetValue(cases[i], !flipped[i]);
  }
  Activate(kLoadRow);
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(Value(cases[i]), flipped[i]) << cases[i].key;
}

// ---- the chat pages ----

TEST_F(ChaosMenuTest, ChannelIsTypedLowerCaseAndVotesCanBeAdded) {
  const auto twitch = Under(kConfig, {3, 1});
  // The cursor just rests on the channel row; typing goes into it without an Enter first.
  GoTo(Under(twitch, {1}));
  EXPECT_TRUE(ShowsStartingWith("Channel Name:"));
  EXPECT_TRUE(Shows("Connect")) << "a plain line while the channel is empty";
  sim::KeyDown(kVkLeftShift);  // typed with Shift held
  Type("MyChan");
  sim::KeyUp(kVkLeftShift);
  EXPECT_STREQ(g_szTwitchChannel, "mychan");
  RunFrames(1);
  EXPECT_TRUE(ShowsStartingWith("Channel Name: mychan"));
  Activate(kSaveRow);
  EXPECT_EQ(SavedSettings().at("TwitchChannel"), "mychan");

  // Stops on the row that leads to the chat page, whose label sums up the state of the session.
  GoTo(twitch);
  EXPECT_TRUE(Shows("Twitch Voting (Off)"));
  // A session as the chat bridge keeps it, with voting on and a round offered.
  g_bChatConnected = true;
  // The session is set up directly in the globals, with no server involved. The next test goes
  // through a real connection.
  g_bVotingEnabled = 1;
  ResetVoteRound();
  RunFrames(1);
  EXPECT_TRUE(Shows("Twitch Voting (Connected, Voting On)"));
  Tap(kVkEnter);
  EXPECT_TRUE(Shows("Status: Connected to mychan"));
  // The row is found from the end because the number of rows before it depends on the state of the
  // page.
  Select(g_anMenuRowCount[g_nMenuDepth] - 1);  // "Add Votes", the last row
  Tap(kVkEnter);
  ASSERT_NE(g_apVoteOptions[0], nullptr);
  EXPECT_TRUE(Shows(g_apVoteOptions[0]->effect->m_szName));
  Tap(kVkEnter);
  EXPECT_EQ(g_apVoteOptions[0]->votes, 1);
  EXPECT_TRUE(g_apVoteOptions[0]->voters.empty()) << "nobody in particular voted";
  EXPECT_EQ(g_nMenuDepth, 5) << "still on the options";
  // Ends the session set up by hand, so that it does not remain in the global state after the
  // test.
  g_bChatConnected = false;
}

// A streamer connects from the page and switches voting on with its row: a round is offered at once.
TEST_F(ChaosMenuTest, VotingEnabledSwitchesVotingOnAndOffersARound) {
  chat_peers::ScriptedServer service;
  // Both variables have to be set before "Connect" is pressed, so that the chat connection goes to
  // the scripted server on this machine.
  setenv("HALVEX_CHAT_HOST", "127.0.0.1", 1);
  setenv("HALVEX_CHAT_PORT", std::to_string(service.Port()).c_str(), 1);
  g_bVotesOnMainScreen = 1;
  g_bVotingWindow = 0;
  const auto twitch = Under(kConfig, {3, 1});
  GoTo(Under(twitch, {1}));
  Type("trennic");
  Activate(Under(twitch, {2}));  // "Connect"
  chat_peers::PeerConnection library = service.AcceptLogin();
  ASSERT_TRUE(library.IsOpen());
  Activate(Under(kConfig, {0}));  // "Chaos"
  ASSERT_TRUE(g_bChaosEnabled);
  // The same path that led to "Connect" above: once the session is up, row 2 holds the voting
  // switch instead.
  const auto votingEnabled = Under(twitch, {2});
  GoTo(votingEnabled);
  EXPECT_TRUE(Shows("Voting Enabled ~r~Off"));
  EXPECT_FALSE(ShowsStartingWith("Total Votes:"));
  Tap(kVkEnter);
  EXPECT_EQ(g_bVotingEnabled, 1);
  RunFrames(1);  // the row is drawn before it acts
  EXPECT_TRUE(Shows("Voting Enabled ~g~On"));
  // Index 3 is the fourth option, shown on screen as number 4.
  ASSERT_NE(g_apVoteOptions[3], nullptr) << "a round of four";
  EXPECT_TRUE(ShowsStartingWith(std::string("4: ") + g_apVoteOptions[3]->effect->m_szName));
  EXPECT_TRUE(Shows("Total Votes: 0"));
  Tap(kVkEnter);
  EXPECT_EQ(g_bVotingEnabled, 0);
  RunFrames(1);
  EXPECT_TRUE(Shows("Voting Enabled ~r~Off"));
  EXPECT_FALSE(ShowsStartingWith("Total Votes:"));
}

TEST_F(ChaosMenuTest, MoreThanFourOptionsSwitchAlternatingCommandsOff) {
  const auto twitch = Under(kConfig, {3, 1});
  // The page is visited first so that it has looked for the chat library before ChatHasLastSub
  // decides the row number.
  GoTo(Under(twitch, {0}));
  const int voteBehavior = ChatHasLastSub() ? 8 : 6;
  g_bVoteCommandAlternating = 1;
  GoTo(Under(twitch, {voteBehavior, 4}));
  EXPECT_TRUE(Shows("Effects per Vote < 4 >"));
  EXPECT_EQ(g_bVoteCommandAlternating, 1);
  Tap(kVkRight);
  EXPECT_EQ(g_nVotingNumEffectsPerVote, 5);
  // The alternating setting is checked after a further frame, not directly after the key press.
  RunFrames(1);
  EXPECT_EQ(g_bVoteCommandAlternating, 0);
  // Ten steps up from 5 would give 15; the row has to stop at 9.
  for (int i = 0; i < 10; ++i) Tap(kVkRight);
  EXPECT_EQ(g_nVotingNumEffectsPerVote, 9) << "nine options at most";
}

// ---- numeric rows ----

TEST_F(ChaosMenuTest, TypedNumberIsStoredBySetAndSaved) {
  const auto xPosition = Under(kConfig, {2, 1, 0});
  GoTo(xPosition);
  EXPECT_TRUE(ShowsStartingWith("X Position: 0.5"));
  Tap(kVkEnter);
  // The field starts with the current value, "0.5", so three backspaces empty it. Otherwise the
  // new digits would be appended to the old ones.
  for (int i = 0; i < 3; ++i) Tap(kVkBackspace);  // backspace over "0.5"
  TypeNumber("0.25");
  EXPECT_FLOAT_EQ(g_fDisplayPosX, 0.5f) << "nothing is stored before Set";
  Tap(kVkDown);
  Tap(kVkEnter);  // "Set"
  EXPECT_FLOAT_EQ(g_fDisplayPosX, 0.25f);
  EXPECT_EQ(g_nMenuDepth, 5) << "back on the typed number";
  Activate(kSaveRow);
  EXPECT_EQ(SavedSettings().at("m_fDisplayPosX"), "0.25");
}

TEST_F(ChaosMenuTest, DifficultyWrapsAndNamesTheRecommendedOne) {
  const auto difficulty = Under(kConfig, {6, 0});
  // The value counts from 0 and the label from 1. Left from 0 wraps to 4, shown as 5/5; three
  // steps right then go 4, 0, 1, 2, shown as 3/5.
  g_nDifficulty = 0;
  GoTo(difficulty);
  EXPECT_TRUE(Shows("Difficulty < Very Easy (1/5) >"));
  Tap(kVkLeft);
  EXPECT_EQ(g_nDifficulty, 4);
  RunFrames(1);
  EXPECT_TRUE(Shows("Difficulty < Ultra-Nightmare (5/5) >"));
  EXPECT_TRUE(Shows("WARNING: This difficulty isn't even remotely fair!"));
  Tap(kVkRight);
  Tap(kVkRight);
  Tap(kVkRight);
  RunFrames(1);
  EXPECT_TRUE(Shows("Difficulty < Hard (Recommended) (3/5) >"));
}

TEST_F(ChaosMenuTest, IntervalStaysBetweenOneSecondAndTheMaximum) {
  const auto interval = Under(kConfig, {3, 0});
  // The interval is in milliseconds and moves by 1000. From 2000 the first Left gives 1000 and the
  // second changes nothing.
  g_nTimeBetweenEffects = 2000;
  GoTo(interval);
  Tap(kVkLeft);
  Tap(kVkLeft);
  EXPECT_EQ(g_nTimeBetweenEffects, 1000u) << "1 s keeps 1 s";
  g_nTimeBetweenEffects = 89000;
  Tap(kVkRight);
  Tap(kVkRight);
  EXPECT_EQ(g_nTimeBetweenEffects, 90000u);
  RunFrames(1);
  EXPECT_TRUE(Shows("Time between effects (seconds) < 90 >"));
  // The upper limit depends on the difficulty. At level 4 the first Right goes from 29000 to 30000
  // and the second stays there, well below the 90000 allowed before.
  g_nDifficulty = 4;
  g_nTimeBetweenEffects = 29000;
  Tap(kVkRight);
  Tap(kVkRight);
  EXPECT_EQ(g_nTimeBetweenEffects, 30000u) << "30 s at Ultra-Nightmare";
}

TEST_F(ChaosMenuTest, UltraNightmareLocksChaosOnAndHidesTheDebugPage) {
  g_nDifficulty = 4;
  // Both debug switches are turned on beforehand, because their page is hidden at this difficulty
  // and the player could not turn them off again. They are expected to be cleared.
  g_bNoTimer = true;
  g_bNoEffectTimers = true;
  ToggleChaos();
  GoTo(Under(kConfig, {0}));
  EXPECT_TRUE(Shows("Chaos On"));
  EXPECT_FALSE(ShowsStartingWith("Debug Options"));
  EXPECT_FALSE(g_bNoTimer);
  EXPECT_FALSE(g_bNoEffectTimers);
  // With chaos already on, the row no longer toggles, so Enter must leave it on.
  Tap(kVkEnter);
  EXPECT_TRUE(g_bChaosEnabled) << "a plain line";

  Activate(Under(kConfig, {4, 1, 0}));  // Main Effects
  EXPECT_TRUE(Shows("Effects can't be disabled on Ultra-Nightmare"));
  EXPECT_FALSE(Shows("Trigger Effect"));
  EXPECT_FALSE(Shows("Stop All Effects"));
  EXPECT_FALSE(ShowsStartingWith("Length (seconds)"));
}

// ---- the audio page ----

TEST_F(ChaosMenuTest, AudioTestRowsAreNumberedWithoutGaps) {
  // Just two of the samples are copied into the game directory. The page numbers the files it
  // finds, so turbo.wav becomes test 2 even though it is the fifth sample.
  const std::filesystem::path samples = std::filesystem::path(TRENNIC_SOURCE_DIR) / "assets/game/VelmoraAssets";
  std::filesystem::create_directories(GameDir() / "VelmoraAssets");
  for (const char* file : {"truck.mp3", "turbo.wav"})
    std::filesystem::copy_file(samples / file, GameDir() / "VelmoraAssets" / file);
  Activate(Under(kConfig, {5}));
  EXPECT_TRUE(Shows("Audio Test 1"));
  EXPECT_TRUE(Shows("Audio Test 2"));
  EXPECT_FALSE(Shows("Audio Test 3"));
  Select(3);  // "Audio Test 2": turbo.wav, the fifth sample
  Tap(kVkEnter);
  EXPECT_EQ(g_nMenuDepth, 3) << "a choice stays on its list";
}

// ---- the effect editor ----

TEST_F(ChaosMenuTest, SearchListsEveryMatchWhateverItsCaseAndPicksOne) {
  const auto mainEffects = Under(kConfig, {4, 1, 0});
  Activate(mainEffects);
  Select(1);
  Tap(kVkEnter);  // "Search": the cursor rests on the query
  Type("CAR");
  EXPECT_TRUE(Shows("Search query: car") || Shows("Search query: CAR")) << "typed into the query";
  Select(1);
  Tap(kVkEnter);  // "Search"
  EXPECT_STREQ(g_szTweakMainQuery, "car");
  // The expected hits are worked out separately from the menu, in list order and without regard to
  // case, so that count and position can both be compared.
  std::vector<std::string> expected;
  for (const CChaosEffect* effect : g_ChaosEffects) {
    std::string lowered = effect->m_szName;
    // tolower is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lowered.find("car") != std::string::npos) expected.push_back(effect->m_szName);
  }
  ASSERT_GT(expected.size(), 2u);
  // The query and the "Search" row come first, so hit k is at row 2 + k. Row 3 below is therefore
  // expected[1].
  EXPECT_EQ(g_anMenuRowCount[g_nMenuDepth], 2 + static_cast<int>(expected.size()));
  Select(3);  // the second hit
  Tap(kVkEnter);
  EXPECT_EQ(g_nMenuDepth, 5) << "back on the effect page";
  // The index is compared through the effect's name; the label below shows the same index counted
  // from 1.
  EXPECT_STREQ(g_ChaosEffects[g_nTweakMainIndex]->m_szName, expected[1].c_str());
  RunFrames(1);
  EXPECT_TRUE(ShowsStartingWith("Effect ID < " + std::to_string(g_nTweakMainIndex + 1) + "/"));
}

TEST_F(ChaosMenuTest, EffectDisabledInTheEditorIsNeverDrawn) {
  g_nDifficulty = 2;
  // The first record that can be disabled and drawn.
  int index = 0;
  while (!g_ChaosEffects[index]->CanBeDisabled() || !g_ChaosEffects[index]->CanRun(true)) ++index;
  CChaosEffect* record = g_ChaosEffects[index];
  const auto mainEffects = Under(kConfig, {4, 1, 0});
  Activate(mainEffects);
  for (int i = 0; i < index; ++i) Tap(kVkRight);  // "Effect ID" steps through the list
  ASSERT_EQ(g_nTweakMainIndex, index);
  // The row is searched for by its text, since its position depends on which rows the page shows
  // for this effect.
  int enabledRow = -1;
  for (int row = 0; row < g_anMenuRowCount[5]; ++row) {
    Select(row);
    if (g_aMenuSelectedText[5] == "Enabled") {
      enabledRow = row;
      break;
    }
  }
  ASSERT_GE(enabledRow, 0);
  Tap(kVkEnter);
  EXPECT_EQ(record->m_bEnabled, 0);
  EXPECT_FALSE(Shows("Enabled for Sub Effects")) << "the chat toggles follow the enabled one";

  Activate(kSaveRow);
  EXPECT_NE(ReadGameFile(kSettingsFile).find(std::string(record->GetIniKey()) + "=0\r\n"), std::string::npos);
  // The draw is random, so one pick proves little. Over 5000 picks an effect that was still
  // eligible would very probably turn up.
  for (int draw = 0; draw < 5000; ++draw) ASSERT_NE(PickRandomEffect(true), record) << "draw " << draw;
}

TEST_F(ChaosMenuTest, LengthRowNeverGoesBelowItsFloor) {
  // Ultra-Nightmare hides the length row, so the test sets a lower difficulty.
  g_nDifficulty = 2;
  CChaosEffect* transRights = FindEffectByName("Trans Rights");
  ASSERT_NE(transRights, nullptr);
  const auto mainEffects = Under(kConfig, {4, 1, 0});
  Activate(mainEffects);
  // Trans Rights cannot be disabled: never shorter than as registered.
  while (g_ChaosEffects[g_nTweakMainIndex] != transRights) Tap(kVkRight);
  Select(4);
  ASSERT_TRUE(ShowsStartingWith("Length (seconds) < 90 >"));
  // The effect already has its registered length, so Left must change nothing, while Right adds
  // 1000 milliseconds.
  Tap(kVkLeft);
  EXPECT_EQ(transRights->m_nDuration, transRights->m_nDefaultDuration);
  Tap(kVkRight);
  EXPECT_EQ(transRights->m_nDuration, transRights->m_nDefaultDuration + 1000);
  EXPECT_FALSE(Shows("Enabled ~g~On")) << "nor switched off";

  // Any other record stops at one second.
  Select(0);
  Tap(kVkRight);
  CChaosEffect* next = g_ChaosEffects[g_nTweakMainIndex];
  // The next effect depends on the order of the list. It is tested only if it has a length of at
  // least a second and can be disabled, as other effects follow different rules.
  if (next->m_nDuration > 999 && next->CanBeDisabled()) {
    // A value off the whole second shows the clamping: 2500 goes to 1500, then to 1000 instead of
    // 500, and the third Left keeps 1000.
    next->m_nDuration = 2500;
    Select(4);
    Tap(kVkLeft);
    Tap(kVkLeft);
    Tap(kVkLeft);
    EXPECT_EQ(next->m_nDuration, 1000);
  }
}

TEST_F(ChaosMenuTest, TriggerEffectStartsItWithChaosOffAndNoBanner) {
  g_nDifficulty = 2;
  // Chaos has to be off here, otherwise the checks below could not show that triggering the effect
  // switched it on.
  ASSERT_FALSE(g_bChaosEnabled);
  const auto mainEffects = Under(kConfig, {4, 1, 0});
  Activate(mainEffects);
  CChaosEffect* record = g_ChaosEffects[g_nTweakMainIndex];
  ASSERT_TRUE(record->CanTriggerFromMenu());
  ASSERT_TRUE(SelectTriggerEffectRow());
  Tap(kVkEnter);
  EXPECT_TRUE(g_bChaosEnabled);
  EXPECT_EQ(g_dChaosBannerSeconds, 0.0);
  EXPECT_EQ(CountActiveEffectsByName(record->m_szName, true, false, false), 1);
  EXPECT_EQ(g_nMenuDepth, 5);
}

// The runs of the last session wait in their file for the first game-logic step with chaos on; an effect
// started from the menu before that step must not write them away.
TEST_F(ChaosMenuTest, AnEffectTriggeredBeforeChaosFirstRunsLeavesTheStoredRunsToComeBack) {
  g_nDifficulty = 2;
  // The stored name differs from the effect's own name, which shows whether a restored run keeps
  // the name it was saved with.
  WriteGameFile("Velmora/Velmora_Chaos_PersistentEffects.ini",
                "[3]\r\nEffect=Double Subs\r\nName=Double Subs (viewer42)\r\nCheatCode=1\r\n");
  Activate(Under(kConfig, {4, 1, 0}));
  ASSERT_TRUE(SelectTriggerEffectRow());
  Tap(kVkEnter);
  ASSERT_TRUE(g_bChaosEnabled);
  Tap(kVkMenuToggle);  // the open menu holds the player's controls, and with them chaos
  RunFrames(2);
  int restored = -1;
  for (int slot = 0; slot < kMaxActiveEffects && restored < 0; ++slot)
    if (g_ActiveEffects[slot].IsUsed() && g_ActiveEffects[slot].GetSourceName() == std::string("Double Subs")) restored = slot;
  // A restored run is recognized by its source name, "Double Subs", because its display name
  // carries the viewer as well.
  ASSERT_GE(restored, 0);
  EXPECT_STREQ(g_ActiveEffects[restored].m_Effect.m_szName, "Double Subs (viewer42)");
  EXPECT_EQ(g_ActiveEffects[restored].m_Effect.m_bStartedByCheat, 1);
  EXPECT_NE(ReadGameFile("Velmora/Velmora_Chaos_PersistentEffects.ini").find("Name=Double Subs (viewer42)"),
            std::string::npos);
}

// ---- the rest of the page ----

TEST_F(ChaosMenuTest, SaveRepairAndEffectListRows) {
  // A large blip left in the save by an effect goes off the radar.
  const HostAddr blip = kRadarBlips.Addr();
  // The blip is written straight into the host's memory as active, so the repair row has something
  // to clear.
  kRadarBlipActive.Write(blip, 1);
  kRadarBlipKind.Write(blip, 15);
  Activate({kChaosModRow, 2});
  EXPECT_EQ(kRadarBlipActive.Read(blip), 0);
  EXPECT_EQ(g_nMenuDepth, 1);

  Activate(kEffectListLink);
  // The events are fetched after the row was used. The simulated host records the shell call
  // there.
  const auto events = sim::Events();
  EXPECT_NE(std::find(events.begin(), events.end(), std::string("shell start ") + kEffectListPageUrl), events.end());
  EXPECT_EQ(g_nMenuDepth, 1);
}

TEST_F(ChaosMenuTest, PresetsAndChoicesApplyAndStayOnTheirList) {
  Activate(Under(kConfig, {2, 1, 13, 3}));  // Presets > Classic
  // One preset sets several display values at once. Its justify value of 2 also makes the change
  // to 0 by "Left" visible further down.
  EXPECT_FLOAT_EQ(g_fDisplayPosX, 0.98f);
  EXPECT_EQ(g_nDisplayJustify, 2);
  EXPECT_EQ(g_nDisplayAlpha, 0);
  EXPECT_EQ(g_bDisplayGoUp, 1);
  EXPECT_EQ(g_nMenuDepth, 5);
  Activate(Under(kConfig, {2, 1, 5, 0}));  // Alignment > Left
  EXPECT_EQ(g_nDisplayJustify, 0);
  Activate(Under(kConfig, {2, 0, 0, 0}));  // Timer Bar Color > Random
  EXPECT_EQ(g_bChaosBarColorRandom, 1);
}

TEST_F(ChaosMenuTest, TriggerKeyIsCapturedAndNamed) {
  GoTo(Under(kConfig, {3, 4}));
  EXPECT_TRUE(ShowsStartingWith("Manual Trigger Keybind: "));
  Tap(kVkEnter);
  EXPECT_TRUE(Shows("Press a key..."));
  // In capture mode the next key is taken as the binding, even a modifier. 160 is the virtual-key
  // code of the left Shift key.
  Tap(kVkLeftShift);
  EXPECT_EQ(g_nTriggerEffectKeybind, 160);
  EXPECT_EQ(g_nMenuDepth, 3);
  RunFrames(1);
  EXPECT_TRUE(Shows("Manual Trigger Keybind: Left Shift"));
  // Virtual-key codes stay below 256, so 513 is out of range and has to give a fixed text.
  EXPECT_STREQ(GetTriggerKeyName(512 + 1), "Unknown");
}

}  // namespace
