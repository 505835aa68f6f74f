// The trainer menu opened over a minigame: the game paints the whole screen in the HUD pass after the menu step (and
// queues its pictures for later still), yet the menu's panel and its selected row's band show above it; while it is
// open the menu has the keys and pads, and the game plays on without them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "core/screen.h"
#include "menu/menu_engine.h"
#include "minigames/deals/distribution_deals.h"
#include "menu/menu_palette.h"
#include "minigames/lawn/lawn_game.h"
#include "minigames/minigame_flags.h"
#include "minigames/minigame_steps.h"
#include "minigames/pong/pong.h"
#include "minigames/snake/snake.h"
#include "minigames/tetris/tetris.h"
#include "sim/device/device.h"
#include "sim/draw_log.h"
#include "sim/script/script_world.h"
#include "sim/sim.h"
#include "tests/menu/menu_test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::kVkMenuToggle;

constexpr int kWidth = 640, kHeight = 480;
constexpr int kBandAlpha = 170;  // the menu's bands are drawn at this alpha

class MenuOverMinigamesTest : public testing_support::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    sim::Configure({kWidth, kHeight, 30});
    fs::create_directories(GameDir() / "VelmoraAssets");
    fs::copy(fs::path(TRENNIC_SOURCE_DIR) / "assets/game/VelmoraAssets/pvz", GameDir() / "VelmoraAssets/pvz");
    RunFrames(1);
  }
  static uint32_t PixelAt(float x, float y) {
    return sim::FramePixel(static_cast<int>(x * kWidth), static_cast<int>(y * kHeight));
  }
  // The middle of screen row `row`'s band, right of where the row's text ends (the text starts 0.006 below the
  // band's top, the band is 0.032 high).
  static uint32_t BandPixel(int row) {
    return PixelAt(AdjustWidthForAspect(g_fMenuX + 0.9f * g_fMenuWidth), GetMenuScreenRowY(row) + 0.01f);
  }
  // The white line between the title and the rows.
  static uint32_t SeparatorPixel() {
    return PixelAt(AdjustWidthForAspect(g_fMenuX + 0.9f * g_fMenuWidth), g_fMenuY + 0.032f + 0.0025f);
  }
  // A colour drawn at the bands' alpha over a pixel, each channel within 3 of it.
  static testing::AssertionResult BlendedOver(uint32_t got, HostRgba colour, uint32_t under) {
    const int drawn[3] = {colour.red, colour.green, colour.blue};
    for (int channel = 0; channel < 3; ++channel) {
      const int shift = 16 - 8 * channel;
      const int below = static_cast<int>((under >> shift) & 0xFF);
      const int want = (drawn[channel] * kBandAlpha + below * (255 - kBandAlpha)) / 255;
      if (std::abs(static_cast<int>((got >> shift) & 0xFF) - want) > 3)
        return testing::AssertionFailure() << std::hex << "pixel " << got << ", want about " << want
                                           << " in channel " << std::dec << channel << " over " << std::hex << under;
    }
    return testing::AssertionSuccess();
  }
  static HostRgba Dimmed(HostRgba colour) {
    return {static_cast<uint8_t>(colour.red * 0.175), static_cast<uint8_t>(colour.green * 0.175),
            static_cast<uint8_t>(colour.blue * 0.175), 255};
  }
};

// Over each game, black screens drawn as rectangles and the lawn game's pictures alike: the selected row's band is
// its colour over what the game shows there, the next row's band the dimmed colour, the line under the title white.
TEST_F(MenuOverMinigamesTest, TheMenuOpenedOverAGameShowsItsPanelAndTheSelectedRow) {
  const struct Case {
    const char* game;
    void (*start)();
    bool (*running)();
    void (*end)();
  } cases[] = {
      {"Pong", [] { StartPong(false); }, IsPongRunning, EndPong},
      {"Snake", [] { StartSnake(false); }, IsSnakeRunning, EndSnake},
      {"Tetris", [] { StartTetris(1); }, IsTetrisRunning, EndTetris},
      {"Lawn Defence", StartLawnDefence, IsLawnDefenceRunning, EndLawnDefence},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    c.start();
    RunFrames(3);
    ASSERT_TRUE(c.running());
    const uint32_t under[2] = {BandPixel(0), BandPixel(1)};  // what the game shows where the bands go
    Tap(kVkMenuToggle);
    RunFrames(1);
    ASSERT_TRUE(g_bMenuOpen);
    ASSERT_TRUE(IsMenuScreenRowSelected(0));
    EXPECT_TRUE(BlendedOver(BandPixel(0), GetMenuRowColour(0), under[0])) << "the selected row";
    EXPECT_TRUE(BlendedOver(BandPixel(1), Dimmed(GetMenuRowColour(1)), under[1])) << "the next row";
    EXPECT_EQ(SeparatorPixel(), 0xFFFFFFFFu) << "the panel";
    Tap(kVkMenuToggle);
    ASSERT_FALSE(g_bMenuOpen);
    c.end();
    RunFrames(1);
  }
}

// What the frame's draw log shows in the order drawn: each text (narrowed, as a player reads it) with its place.
struct DrawnText {
  size_t at;
  std::string text;
};
std::vector<DrawnText> TextsInOrder() {
  std::vector<DrawnText> out;
  const auto& log = sim::DrawLog();
  for (size_t i = 0; i < log.size(); ++i) {
    if (log[i].kind != sim::DrawKind::kText) continue;
    std::string narrow;
    for (char16_t c : log[i].text) narrow.push_back(static_cast<char>(c & 0xFF));
    out.push_back({i, narrow});
  }
  return out;
}

// Over each game the whole menu lies above all the game drew, its texts too: the menu's first band (its title's)
// comes after the game's last text, and every text of the menu after it. Tetris's "LEVEL 1", which lies across the
// rows "Mission Loader" and "Experimental", is drawn under them.
TEST_F(MenuOverMinigamesTest, TheMenuWithItsTextsIsDrawnAfterEveryTextOfTheGame) {
  const struct Case {
    const char* game;
    void (*start)();
    void (*end)();
  } cases[] = {
      {"Pong", [] { StartPong(false); }, EndPong},
      {"Snake", [] { StartSnake(false); }, EndSnake},
      {"Tetris", [] { StartTetris(1); }, EndTetris},
      {"Lawn Defence", StartLawnDefence, EndLawnDefence},
  };
  // The menu's own texts, drawn with no game.
  Tap(kVkMenuToggle);
  ASSERT_TRUE(g_bMenuOpen);
  std::set<std::string> menuTexts;
  for (const DrawnText& t : TextsInOrder()) menuTexts.insert(t.text);
  ASSERT_TRUE(menuTexts.count("Mission Loader") && menuTexts.count("Experimental"));
  Tap(kVkMenuToggle);
  const auto isTitleBand = [](const sim::DrawEntry& e) {
    return e.kind == sim::DrawKind::kRect && e.colour.alpha == kBandAlpha &&
           std::fabs(e.top - g_fMenuY * kHeight) < 0.5f &&
           std::fabs(e.left - AdjustWidthForAspect(g_fMenuX) * kWidth) < 0.5f;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    c.start();
    RunFrames(3);
    std::set<std::string> gameTexts;
    for (const DrawnText& t : TextsInOrder())
      if (!menuTexts.count(t.text)) gameTexts.insert(t.text);
    ASSERT_FALSE(gameTexts.empty()) << "the game draws texts";
    Tap(kVkMenuToggle);
    ASSERT_TRUE(g_bMenuOpen);
    const auto& log = sim::DrawLog();
    size_t band = log.size();
    for (size_t i = 0; i < log.size() && band == log.size(); ++i)
      if (isTitleBand(log[i])) band = i;
    ASSERT_LT(band, log.size()) << "the menu's title band";
    int gameSeen = 0, menuSeen = 0;
    for (const DrawnText& t : TextsInOrder()) {
      if (gameTexts.count(t.text)) {
        ++gameSeen;
        EXPECT_LT(t.at, band) << "the game's \"" << t.text << "\" under the menu";
      } else if (menuTexts.count(t.text)) {
        ++menuSeen;
        EXPECT_GT(t.at, band) << "the menu's \"" << t.text << "\" above its bands";
      }
    }
    EXPECT_GT(gameSeen, 0);
    EXPECT_GE(menuSeen, g_nMenuHeight + 1) << "the rows and the title";
    Tap(kVkMenuToggle);
    ASSERT_FALSE(g_bMenuOpen);
    c.end();
    RunFrames(1);
  }
}

// The D-pad is both the menu's and Pong's: while the menu is open its down press moves the menu's selection and
// leaves the paddle where it was; shut, the same press moves the paddle.
TEST_F(MenuOverMinigamesTest, WhileTheMenuIsOpenTheGameGetsNoInput) {
  const struct Case {
    const char* what;
    bool menuOpen;
  } cases[] = {{"menu open", true}, {"menu shut", false}};
  sim::SetPadConnected(0, true);
  RunFrames(31);  // the pad answers once its retry time is over
  StartPong(false);
  RunFrames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if ((g_bMenuOpen != 0) != c.menuOpen) Tap(kVkMenuToggle);
    ASSERT_EQ(g_bMenuOpen != 0, c.menuOpen);
    const int selection = g_anMenuSelection[0];
    const float paddle = g_Pong.fPongPlayerY;
    sim::SetPadState(0, kit::XInputGamepad{sim::kPadDown, 0, 0, 0, 0, 0, 0});
    RunFrames(5);  // less than the menu's key repeat takes to start
    sim::SetPadState(0, kit::XInputGamepad{});
    RunFrames(2);
    ASSERT_TRUE(IsPongRunning());
    if (c.menuOpen) {
      EXPECT_EQ(g_anMenuSelection[0], selection + 1) << "the menu's down";
      EXPECT_EQ(g_Pong.fPongPlayerY, paddle) << "the paddle stays";
    } else {
      EXPECT_GT(g_Pong.fPongPlayerY, paddle) << "the paddle goes down";
    }
  }
}

// The deals game's intro, once skippable, is skipped by a press of the cross (the pad's A), which gives the player
// his control back: not while the menu is open, where A is the menu's Enter and enters the selected row; shut, the
// same press skips it.
TEST_F(MenuOverMinigamesTest, UnderTheOpenMenuThePadsADoesNotSkipTheDealsIntro) {
  const struct Case {
    const char* what;
    bool menuOpen;
  } cases[] = {{"menu open", true}, {"menu shut", false}};
  const auto control = [] { return sim::Script().playerFlags[{0, 436}]; };
  sim::SetPadConnected(0, true);
  RunFrames(31);  // the pad answers once its retry time is over
  StartDistributionMinigame();
  RunFrames(6 * 30);  // the intro may be skipped below 15 s of its 20
  ASSERT_TRUE(g_Deals.minigameActive);
  ASSERT_EQ(control(), 0) << "in the intro";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if ((g_bMenuOpen != 0) != c.menuOpen) Tap(kVkMenuToggle);
    ASSERT_EQ(g_bMenuOpen != 0, c.menuOpen);
    const int depth = g_nMenuDepth;
    TapPad(sim::kPadA);
    RunFrames(1);
    if (c.menuOpen) {
      EXPECT_EQ(control(), 0) << "the intro goes on";
      EXPECT_EQ(g_nMenuDepth, depth + 1) << "the menu's Enter";
    } else {
      EXPECT_EQ(control(), 1) << "skipped: his control back";
    }
  }
}

}  // namespace
