// The rhythm game's screens through the simulated host, driven by keys as a player drives them: the title and pause
// menus with their items and settings, the song select, the key binding screen, the tutorial, the scoreboard and the
// quit confirmation; which actions write the settings file, and where a resumed song plays on.
#include "minigames/rhythm/rhythm_menus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "chaos/scheduler.h"
#include "kit/virtual_keys.h"
#include "minigames/minigame_flags.h"
#include "minigames/rhythm/chart.h"
#include "minigames/rhythm/rhythm_play.h"
#include "minigames/rhythm/rhythm_settings.h"
#include "sim/draw_log.h"
#include "sim/sim.h"
#include "tests/support/sim_fixture.h"

namespace {

constexpr int kFps = 30;
constexpr int kBinds[8] = {'A', 'S', 'D', 'F', 'G', 'J', 'K', 0};

class RhythmMenusTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    sim::Configure({640, 480, kFps});
    std::filesystem::copy(std::string(TRENNIC_SOURCE_DIR) + "/assets/game/VelmoraAssets", GameDir() / "VelmoraAssets",
                          std::filesystem::copy_options::recursive);
    RunFrames(1);
    std::copy(std::begin(kBinds), std::end(kBinds), g_anRhythmBinds);
    g_dMusicVolume = 1.0;
    g_dHyperspeed = 1.0;
    g_nRhythmMenuCursor = 0;
    g_nQuitConfirmCursor = 0;
    g_nBindCursor = 0;
  }
  // The game as its launcher starts it, past the menus' first 1.5 s.
  void Start() {
    StartRhythmGame(255);
    RunFrames(46);
  }
  // A key pressed, the frame that takes it (the host reads the keys of the frame before) and the frame that draws
  // what it did.
  void Press(int vk, int times = 1) {
    for (int i = 0; i < times; ++i) {
      PressKey(vk);
      RunFrames(2);
    }
  }
  // The menu's item under the cursor, then Enter.
  void Choose(const std::string& item) {
    const std::vector<std::string> items = MenuItems();
    const auto at = std::find(items.begin(), items.end(), item);
    ASSERT_NE(at, items.end()) << item << ::testing::PrintToString(sim::DrawnTexts());
    const int wanted = static_cast<int>(at - items.begin());
    while (g_nRhythmMenuCursor != wanted) Press(kVkDown);
    Press(kVkReturn);
  }
  // The main menu's items as drawn in the last frame: the texts between the first item and "Take the L and Quit".
  static std::vector<std::string> MenuItems() {
    std::vector<std::string> texts = sim::DrawnTexts();
    const auto first = std::find_if(texts.begin(), texts.end(), [](const std::string& t) {
      return t == "Start" || t == "Continue" || t == "Bind all keys to start!";
    });
    const auto last = std::find(first, texts.end(), "Take the L and Quit");
    if (first == texts.end() || last == texts.end()) return {};
    return {first, last + 1};
  }
  static bool Shows(const std::string& text) {
    const std::vector<std::string> texts = sim::DrawnTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  bool SettingsWritten() { return std::filesystem::exists(GameDir() / kRhythmSettingsFile); }
  // From the title menu into the first song and a few seconds of it.
  void PlayFirstSong(int frames) {
    Choose("Start");
    RunFrames(kFps + 5);  // the song select takes Confirm after its first second
    Press(kVkReturn);
    RunFrames(frames);
  }
};

TEST_F(RhythmMenusTest, TheTitleMenuOffersItsItemsAfterItsDelay) {
  StartRhythmGame(255);
  RunFrames(2);
  Press(kVkReturn);
  RunFrames(20);
  EXPECT_FALSE(g_Rhythm.bSongSelectShown) << "no item reacts in the first 1.5 s";
  RunFrames(25);
  EXPECT_EQ(MenuItems(), (std::vector<std::string>{"Start", "Configure Keybinds", "Music Volume < 100% >",
                                                   "Lefty Flip < Off >", "Hyperspeed < 100% >",
                                                   "Tap Notes Only (50% score penalty) < Off >", "Tutorial",
                                                   "Take the L and Quit"}));
  EXPECT_TRUE(Shows("Hit the Pepegas as they come up!"));
  EXPECT_TRUE(Shows("Controller support is now available!"));
  EXPECT_FALSE(Shows("If you get a score below 30%, you fail!")) << "two lines with chaos off";
  g_bChaosEnabled = true;
  RunFrames(1);
  EXPECT_TRUE(Shows("For every 10 successful hits, Chaos is disabled for +1 second"));
  EXPECT_TRUE(Shows("If you get a score below 30%, you fail!"));
  g_bChaosEnabled = false;

  // Bind8 may stay unbound; without Bind7 the first item leads to the key binding screen.
  g_anRhythmBinds[6] = 0;
  RunFrames(1);
  ASSERT_FALSE(MenuItems().empty());
  EXPECT_EQ(MenuItems().front(), "Bind all keys to start!");
  Press(kVkReturn);
  EXPECT_TRUE(g_Rhythm.bBindScreenShown);
}

TEST_F(RhythmMenusTest, SettingsItemsStopAtTheirLimits) {
  Start();
  Press(kVkDown, 2);  // Music Volume
  Press(kVkLeft, 12);
  EXPECT_EQ(g_dMusicVolume, 0.0);
  Press(kVkRight, 25);
  EXPECT_NEAR(g_dMusicVolume, 2.5, 1e-9) << "no upper limit";
  Press(kVkDown);  // Lefty Flip
  Press(kVkRight);
  EXPECT_TRUE(g_bLeftyFlip);
  Press(kVkLeft);
  EXPECT_FALSE(g_bLeftyFlip);
  Press(kVkDown);  // Hyperspeed
  Press(kVkLeft, 12);
  EXPECT_NEAR(g_dHyperspeed, 0.1, 1e-9);
  Press(kVkRight, 40);
  EXPECT_NEAR(g_dHyperspeed, 3.0, 1e-9);
  Press(kVkDown);  // Tap Notes Only
  Press(kVkRight);
  EXPECT_TRUE(g_bTapNotesOnly);
  EXPECT_TRUE(Shows("Tap Notes Only (50% score penalty) < On >"));
  Press(kVkRight);
  EXPECT_FALSE(g_bTapNotesOnly);
  // Up from the first item wraps to the last.
  g_nRhythmMenuCursor = 0;
  Press(kVkUp);
  EXPECT_EQ(g_nRhythmMenuCursor, 7);
  EXPECT_FALSE(SettingsWritten()) << "the menu's changes are written when a song starts";
}

TEST_F(RhythmMenusTest, TheKeyBindingScreenTakesFreeKeysOnly) {
  Start();
  Choose("Configure Keybinds");
  ASSERT_TRUE(g_Rhythm.bBindScreenShown);
  EXPECT_TRUE(Shows("< A >"));
  EXPECT_TRUE(Shows("[STRUM]"));
  EXPECT_TRUE(Shows("[STRUM 2]"));
  EXPECT_TRUE(Shows("[STRUM 3]"));
  Press(kVkLeft);
  EXPECT_EQ(g_nBindCursor, 7) << "wraps from Bind1 to Bind8";
  EXPECT_TRUE(Shows("< Unbound >"));
  Press(kVkRight);
  EXPECT_EQ(g_nBindCursor, 0);

  Press(kVkReturn);
  ASSERT_TRUE(g_Rhythm.bWaitingForBindKey);
  EXPECT_TRUE(Shows("Press a key..."));
  Press('S');  // Bind2's key
  Press(kVkReturn);
  EXPECT_TRUE(g_Rhythm.bWaitingForBindKey) << "a key another binding holds, and Enter, are refused";
  Press('Q');
  EXPECT_FALSE(g_Rhythm.bWaitingForBindKey);
  EXPECT_EQ(g_anRhythmBinds[0], 'Q');

  // Esc ends a wait and leaves the binding; a second Esc leaves the screen.
  Press(kVkReturn);
  Press(kVkEscape);
  EXPECT_FALSE(g_Rhythm.bWaitingForBindKey);
  EXPECT_TRUE(g_Rhythm.bBindScreenShown);
  EXPECT_EQ(g_anRhythmBinds[0], 'Q');
  Press(kVkEscape);
  EXPECT_FALSE(g_Rhythm.bBindScreenShown);
  EXPECT_EQ(MenuItems().front(), "Start");
}

TEST_F(RhythmMenusTest, TheTutorialAndTheQuitConfirmation) {
  Start();
  Choose("Tutorial");
  EXPECT_TRUE(Shows("Basics"));
  EXPECT_TRUE(Shows("Yellow notes can be hit while you're holding both green & yellow, but not vice versa."));
  Press(kVkEscape);
  EXPECT_FALSE(g_Rhythm.bRhythmTutorialShown);

  Choose("Take the L and Quit");
  ASSERT_TRUE(g_Rhythm.bQuitConfirmShown);
  EXPECT_TRUE(Shows("Are you sure you want to quit?"));
  Press(kVkReturn);
  EXPECT_TRUE(g_Rhythm.bQuitConfirmShown) << "the question holds the cursor and does nothing";
  Press(kVkDown, 2);  // No
  Press(kVkReturn);
  EXPECT_FALSE(g_Rhythm.bQuitConfirmShown);
  EXPECT_TRUE(g_Rhythm.bRhythmGameRunning);
  Choose("Take the L and Quit");
  Press(kVkDown, 2);  // from "No" past the wrap to "Yes"
  Press(kVkReturn);
  EXPECT_FALSE(g_Rhythm.bRhythmGameRunning);
  EXPECT_TRUE(g_Rhythm.bRhythmQuitByUser);
  EXPECT_FALSE(SettingsWritten()) << "quitting from the title menu writes nothing";
}

// "Start" only opens the song select and writes nothing; the song select's Confirm, "Continue", "Restart" and
// "Quit to Song Select" write the settings, and the bindings written are those the song is played with.
TEST_F(RhythmMenusTest, SongStartsAndPauseActionsWriteTheSettings) {
  Start();
  Choose("Start");
  ASSERT_TRUE(g_Rhythm.bSongSelectShown);
  EXPECT_FALSE(SettingsWritten());
  Press(kVkEscape);
  EXPECT_FALSE(g_Rhythm.bSongSelectShown) << "Back returns to the title menu";
  Choose("Start");
  Press(kVkReturn);
  EXPECT_TRUE(g_Rhythm.bSongSelectShown) << "the song select takes Confirm after the game's first second on it";
  RunFrames(kFps);
  g_anRhythmBinds[7] = 'L';
  Press(kVkReturn);
  EXPECT_FALSE(g_Rhythm.bRhythmTitleMenu);
  EXPECT_NE(ReadGameFile(kRhythmSettingsFile).find("Bind8=76\r\n"), std::string::npos);

  struct Action {
    const char* item;
    int bind8;
  } const actions[] = {{"Continue", 77}, {"Restart", 78}, {"Quit to Song Select", 79}};
  for (const Action& a : actions) {
    SCOPED_TRACE(a.item);
    RunFrames(10);
    Press(kVkEscape);
    ASSERT_TRUE(g_Rhythm.bRhythmPaused);
    EXPECT_TRUE(Shows("Velmora Sunrise"));
    EXPECT_FALSE(Shows("Tap Notes Only (50% score penalty) < Off >")) << "only in the title menu";
    g_anRhythmBinds[7] = a.bind8;
    Choose(a.item);
    EXPECT_NE(ReadGameFile(kRhythmSettingsFile).find("Bind8=" + std::to_string(a.bind8) + "\r\n"), std::string::npos);
  }
  EXPECT_TRUE(g_Rhythm.bSongSelectShown);
  EXPECT_TRUE(g_Rhythm.bRhythmTitleMenu);
  EXPECT_EQ(g_Rhythm.hSongStream, 0u);
}

// Pausing at song time t and resuming plays on from t - 2 s; the scoreboard opens from the pause menu.
TEST_F(RhythmMenusTest, ContinuePlaysOnTwoSecondsBeforeThePause) {
  Start();
  PlayFirstSong(5 * kFps);
  Press(kVkEscape);
  ASSERT_TRUE(g_Rhythm.bRhythmPaused);
  const double pausedAt = g_Rhythm.dPausedSongTime;
  EXPECT_GT(pausedAt, 4.5);
  Choose("View Scoreboard");
  EXPECT_TRUE(g_Rhythm.bRhythmScoreboardShown);
  EXPECT_TRUE(Shows("NOTES"));
  EXPECT_TRUE(Shows("Press ENTER to continue."));
  Press(kVkReturn);
  EXPECT_FALSE(g_Rhythm.bRhythmScoreboardShown);
  Choose("Continue");
  EXPECT_FALSE(g_Rhythm.bRhythmPaused);
  RunFrames(1);
  EXPECT_NEAR(g_Rhythm.dSongTime, pausedAt - 2.0, 2.5 / kFps);
}

}  // namespace
