// One full-screen game at a time: a second game started by its launcher (from chaos, the chaos menu or chat) while
// another runs is refused with a notice, and the first stays running and seen.
#include <gtest/gtest.h>

#include <filesystem>

#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "minigames/lawn/lawn_game.h"
#include "minigames/minigame_flags.h"
#include "minigames/pong/pong.h"
#include "minigames/snake/snake.h"
#include "minigames/tetris/tetris.h"
#include "sim/sim.h"
#include "tests/support/effect_fixture.h"
#include "tests/support/screen.h"

namespace {

using testing_support::Shows;

bool NoticeShown() { return Shows("Only one minigame can run at a time."); }

class OneGameTest : public testing_support::EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    std::filesystem::create_directories(GameDir() / "VelmoraAssets");
    std::filesystem::copy(std::filesystem::path(TRENNIC_SOURCE_DIR) / "assets/game/VelmoraAssets/gh",
                          GameDir() / "VelmoraAssets/gh", std::filesystem::copy_options::recursive);
  }
};

TEST_F(OneGameTest, ASecondGameIsRefusedAndTheFirstStaysOnScreen) {
  struct Case {
    const char* first;
    const char* second;
    bool (*firstRuns)();
    bool (*secondRuns)();
    const char* firstShows;  // a text the first game draws
  } const cases[] = {
      {"Minigame: Pong", "Minigame: Snake", IsPongRunning, IsSnakeRunning, "2"},
      {"Minigame: Snake", "Minigame: Hardcore Pong", IsSnakeRunning, IsPongRunning, "Points: 0"},
      {"Chat Controls Tetris", "Minigame: Snake", IsTetrisChatMode, IsSnakeRunning, "Type L, R or Flip in chat!"},
      {"Chat Controls Tetris", "Minigame: Tetris", IsTetrisChatMode, [] { return IsTetrisRunning() && !IsTetrisChatMode(); },
       "Type L, R or Flip in chat!"},
      {"Minigame: Tetris", "Minigame: Guitar Hero", IsTetrisRunning, IsRhythmGameRunning, "NEXT"},
      {"Chat Controls Tetris", "Minigame: Plants vs Zombies", IsTetrisChatMode,
       IsLawnDefenceRunning, "Type L, R or Flip in chat!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << ", then " << c.second);
    ASSERT_NE(Start(c.first), nullptr);
    RunFrames(30);
    ASSERT_TRUE(c.firstRuns());
    ASSERT_NE(Start(c.second), nullptr);
    RunFrames(2);
    EXPECT_FALSE(c.secondRuns());
    EXPECT_TRUE(c.firstRuns()) << "the first game runs on";
    EXPECT_TRUE(Shows(c.firstShows)) << "and is seen";
    EXPECT_TRUE(NoticeShown());
    // Put away as its end would, for the next case.
    g_Pong.bPongRunning = g_Snake.bSnakeRunning = g_Tetris.bTetrisRunning = g_Tetris.bTetrisChatMode = false;
    ClearAllEffects();
    RunFrames(100);
    EXPECT_FALSE(NoticeShown()) << "for three seconds";
  }
}

// The game that runs may start over (a launcher of the same game), and once it has ended another game starts.
TEST_F(OneGameTest, TheSameGameStartsOverAndAnotherStartsAfterTheEnd) {
  StartSnake(false);
  RunFrames(5);
  g_Snake.nSnakePoints = 3;
  g_Snake.nSnakeLength = 7;
  StartSnake(true);
  EXPECT_TRUE(g_Snake.bSnakeHardcore);
  EXPECT_EQ(g_Snake.nSnakePoints, 0);
  FinishSnake();
  StartPong(false);
  EXPECT_TRUE(IsPongRunning());
  RunFrames(2);
  EXPECT_FALSE(NoticeShown());
}

}  // namespace
