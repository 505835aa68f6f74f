// The HUD step through the simulated host: its order, the displays it draws itself, the music during
// minigames, the per-frame effect tuning and the chat channel's own effects.
#include "plugin/hud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "chaos/chat_bridge.h"
#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "core/queues.h"
#include "kit/host_frontend.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "menu/menu_engine.h"
#include "minigames/deals/distribution_deals.h"
#include "minigames/snake/snake.h"
#include "sim/draw_log.h"
#include "sim/world.h"
#include "tests/support/chaos_gate_double.h"
#include "tests/support/hud_step_recorder.h"
#include "tests/support/sim_fixture.h"
#include "tests/support/screen.h"

namespace {

using testing_support::Shows;

// Pins the screen at 640 by 480 and the clock at 30 frames a second, so the tests below can give
// sizes in pixels and times in frames: 30 frames are one second of game time.
class HudStepTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, then the new configuration, then one frame, so that each test
    // starts with a frame already run at this size and rate.
    SimTest::SetUp();
    sim::Configure({640, 480, 30});
    RunFrames(1);
  }

  // The queued entry of a text of the last frame; null when it was not queued.
  static const CQueuedText* Queued(const char* text) {
    // The match is on the whole text, and the pointer goes straight into the shared queue, so it
    // is only good until the next frame refills that queue.
    for (int i = 0; i < g_nQueuedTexts; ++i)
      if (std::strcmp(g_aQueuedTexts[i].text, text) == 0) return &g_aQueuedTexts[i];
    return nullptr;
  }
  // Counts the last frame's rectangles by size and alpha, wherever they lie. Sizes may differ by
  // less than half a pixel, since they come from float edges; the alpha must match exactly.
  static int RectsSized(float width, float height, uint8_t alpha) {
    int n = 0;
    for (const sim::DrawEntry& e : sim::DrawLog())
      if (e.kind == sim::DrawKind::kRect && e.colour.alpha == alpha && std::abs((e.right - e.left) - width) < 0.5f &&
          std::abs((e.bottom - e.top) - height) < 0.5f)
        ++n;
    return n;
  }
};

// Compares the whole list of recorded calls, so a missing, extra or misplaced one fails the case.
TEST_F(HudStepTest, TheStepCallsItsNeighboursInItsOrder) {
  const std::vector<std::string> all = {
      "HoldForcedDistributionCamera", "HoldDistributionMinigameCamera", "UpdateSpeedrunTimer", "chaos phase 1",
      "QuakeMovement::DrawHud", "UpdatePong", "UpdateSnake", "UpdateLawnDefence", "UpdateTetris",
      "UpdateForcedDistribution", "UpdateDistributionMinigame", "UpdateRhythmGame", "ShowRewardMenu",
      "UpdateAchievementPopups", "UpdateVoting(true)", "UpdateGodEvent", "DrawEntityLabels"};
  // Takes names out of the full list and keeps the order of the rest, so each case states only
  // what is skipped. The comparison is by content, because one side is a std::string.
  const auto without = [&](std::initializer_list<const char*> left) {
    std::vector<std::string> out;
    for (const std::string& call : all)
      if (std::find(left.begin(), left.end(), call) == left.end()) out.push_back(call);
    return out;
  };
  struct Case {
    const char* what;
    bool gate;
    uint8_t paused, snake;
    std::vector<std::string> calls;
  } const cases[] = {
      {"chaos running", true, 0, 0, all},
      {"chaos blocked", false, 0, 0, without({"chaos phase 1"})},
      {"host paused", true, 1, 0,
       without({"UpdatePong", "UpdateSnake", "UpdateLawnDefence", "UpdateTetris", "UpdateForcedDistribution",
                "UpdateDistributionMinigame"})},
      {"a minigame on screen", true, 0, 1, without({"QuakeMovement::DrawHud", "UpdateAchievementPopups"})},
  };
  for (const Case& c : cases) {
    // A new recorder for each case starts with an empty list. It is declared before the gate,
    // whose callback refers to it, and so outlives the gate.
    testing_support::HudStepRecorder recorder;
    const testing_support::ChaosGateDouble gate(c.gate, [&](int phase) {
      if (phase == EFFECT_PHASE_HUD) recorder.Record("chaos phase 1");
    });
    // Both values are written in every case, so the pause of the third does not carry over into
    // the fourth.
    kUserPause.Write(c.paused);
    g_Snake.bSnakeRunning = c.snake;
    RunFrames(1);
    EXPECT_EQ(recorder.Calls(), c.calls) << c.what;
  }
}

// The timer runs from 0 to 1 and gains 0.001 a second, which is 0.001 / 30 a frame here. Halfway,
// 255 x 0.5 = 127.5 is cut to 127.
TEST_F(HudStepTest, TheFadeDarkensOverAThousandSecondsOfGameTime) {
  g_dFadeOutTimer = 0.0;
  RunFrames(1);
  EXPECT_EQ(RectsSized(640, 480, 0), 1) << "alpha 0 at the start";
  // 500 s of game time in: alpha 127.
  g_dFadeOutTimer = 0.5 - 0.001 / 30;
  RunFrames(1);
  EXPECT_EQ(RectsSized(640, 480, 127), 1);
  // The frame it ends draws alpha 1, then nothing.
  g_dFadeOutTimer = 1.0 - 0.0001 / 30;
  // The timer starts a tenth of a frame's gain short of 1, so this single frame carries it past
  // the end, where it becomes -1.
  RunFrames(1);
  EXPECT_EQ(g_dFadeOutTimer, -1.0);
  EXPECT_EQ(RectsSized(640, 480, 1), 1);
  RunFrames(1);
  EXPECT_EQ(RectsSized(640, 480, 1), 0);
}

TEST_F(HudStepTest, TheDeathCounterAndNice) {
  kGameStatCounter.Write(3);
  RunFrames(1);
  EXPECT_FALSE(Shows("Deaths: 3")) << "off";
  g_bDeathCounter = 1;
  RunFrames(1);
  // An assertion that stops the test, as the next line reads through the pointer.
  ASSERT_NE(Queued("Deaths: 3"), nullptr);
  EXPECT_FLOAT_EQ(Queued("Deaths: 3")->x, g_fDeathCounterX);
  EXPECT_TRUE(Shows("Deaths: 3"));

  // "Nice" shows 69: at the counter's place while it is on, at the bottom left at size 1 while it is off.
  ToggleChaos();
  StartEffect(FindEffectByName("Nice"));
  RunFrames(1);
  ASSERT_NE(Queued("Deaths: 69"), nullptr);
  EXPECT_FLOAT_EQ(Queued("Deaths: 69")->y, g_fDeathCounterY);
  g_bDeathCounter = 0;
  RunFrames(1);
  ASSERT_NE(Queued("Deaths: 69"), nullptr);
  EXPECT_FLOAT_EQ(Queued("Deaths: 69")->x, 0.175f);
  EXPECT_FLOAT_EQ(Queued("Deaths: 69")->y, 0.89f);
  EXPECT_TRUE(Shows("Deaths: 69"));
}

TEST_F(HudStepTest, FramerateCoordinatesAndSpeedometer) {
  g_bFramerateDisplay = 1;
  RunFrames(1);
  EXPECT_TRUE(Shows("FPS: 30"));
  g_bFramerateDisplay = 0;
  g_bSlowFramerateDisplay = 1;
  RunFrames(1);
  EXPECT_TRUE(Shows("FPS: 0")) << "nothing counted yet";
  // 40 frames are 1.33 seconds, enough for one full second to have been counted. Whether 30 or 31
  // frames fall into it depends on where its edges lie.
  RunFrames(40);
  EXPECT_TRUE(Shows("FPS: 30") || Shows("FPS: 31")) << "the frames of one game second";
  g_bSlowFramerateDisplay = 0;

  g_bCoordsDisplay = 1;
  g_bSpeedometer = 1;
  RunFrames(1);
  EXPECT_TRUE(Shows("811.875 -939.938 35.750 0.000"));
  EXPECT_TRUE(Shows("0.000"));
  const HostAddr ped = GetLocalPlayerPed();
  // On foot, where he faces: the game's heading command would take his handle for a vehicle's.
  sim::SetEntityHeading(ped, 270.0f);
  RunFrames(1);
  EXPECT_TRUE(Shows("811.875 -939.938 35.750 270.000"));
  kEntityMoveSpeed.Write(ped, 0.06f);
  // Offset 8 is the z component, two floats after x. The length is sqrt(0.0036 + 0.0064) = 0.1,
  // shown as 10.000.
  kEntityMoveSpeed.Write(ped + 8, 0.08f);
  RunFrames(1);
  // The host moves the ped by its speed in the frame, and the step reads it after: 100 x |(0.06, 0, 0.08)|.
  EXPECT_TRUE(Shows("10.000"));
  g_bCoordsDisplay = g_bSpeedometer = 0;
  RunFrames(1);
  EXPECT_FALSE(Shows("10.000"));
}

TEST_F(HudStepTest, StreaksWhileDefinitiveEditionRuns) {
  ToggleChaos();
  RunFrames(1);
  // Chaos alone draws no streaks. One streak is a hundredth of the screen's width by a twentieth
  // of its height: 6.4 by 24 pixels.
  EXPECT_EQ(RectsSized(6.4f, 24, 200), 0);
  StartEffect(FindEffectByName("Definitive Edition"));
  RunFrames(1);
  EXPECT_EQ(g_bRainUnplaced, 0);
  const float x0 = g_afRainX[0];
  EXPECT_GT(RectsSized(6.4f, 24, 200), 0);
  RunFrames(5);
  EXPECT_EQ(g_afRainX[0], x0) << "placed once per run";
}

TEST_F(HudStepTest, TheMusicIsSilentDuringAMinigameAndComesBackAtTheSetting) {
  // A reference to the log itself, so the sizes checked below include what later frames add.
  std::vector<uint8_t>& volumes = sim::Log().musicVolumes;
  kMenuMusicVolume.Write(90);
  g_Snake.bSnakeRunning = true;
  RunFrames(2);
  ASSERT_EQ(volumes.size(), 2u);
  EXPECT_EQ(volumes.back(), 0);
  // The setting changes while the music is silent, so the volume that comes back has to be the
  // current 64 and not the 90 from before the minigame.
  kMenuMusicVolume.Write(64);
  g_Snake.bSnakeRunning = false;
  // Three frames add only one entry to the two zeros logged during the minigame: the volume is
  // restored once and then left alone.
  RunFrames(3);
  ASSERT_EQ(volumes.size(), 3u) << "once, on the first frame after";
  EXPECT_EQ(volumes.back(), 64);
}

// The effects are looked up once, and the step rewrites their weights and availability in place,
// so the same pointers show each change after the next frame.
TEST_F(HudStepTest, EffectTuningFollowsTheGameState) {
  CChaosEffect* reset = FindEffectByName("Reset Effect Cycle");
  CChaosEffect* forced = FindEffectByName("Forced Distribution");
  CChaosEffect* mission0 = FindEffectByName("On-Mission 0");
  CChaosEffect* mission1 = FindEffectByName("On-Mission 1");
  CChaosEffect* deal = FindEffectByName("Add One Distribution Deal");
  RunFrames(1);
  EXPECT_EQ(reset->m_nWeight, 5);
  g_nDifficulty = 4;
  RunFrames(1);
  EXPECT_EQ(reset->m_nWeight, 10);
  g_nDifficulty = 3;

  kOnMissionFlag.Write(1);
  RunFrames(1);
  EXPECT_EQ(mission0->m_bAvailable, 1);
  EXPECT_EQ(mission1->m_bAvailable, 0);
  EXPECT_EQ(mission0->m_bSyncable, 0);
  EXPECT_EQ(deal->m_bAvailable, 0);
  g_Deals.forcedActive = 1;
  RunFrames(1);
  EXPECT_EQ(deal->m_bAvailable, 1);
  g_Deals.forcedActive = 0;  // its intro takes the player's control, and chaos cannot run without it

  // "Forced Distribution" waits for a second of game time in which chaos could run.
  RunFrames(60);
  EXPECT_EQ(forced->m_nWeight, 1) << "chaos is off";
  EXPECT_EQ(forced->m_bAvailable2, 0);
  ToggleChaos();
  // 29 frames are 0.97 seconds, just short of the wait, and the 60 frames before chaos was on have
  // not counted towards it. Three more make 1.07 seconds, and weight and availability change
  // together.
  RunFrames(29);
  EXPECT_EQ(forced->m_nWeight, 1);
  EXPECT_EQ(forced->m_bAvailable2, 0);
  RunFrames(3);
  EXPECT_EQ(forced->m_nWeight, 2);
  EXPECT_EQ(forced->m_bAvailable2, 1);
}

TEST_F(HudStepTest, TheChannelsEffectsRegisterOnceForItsExactName) {
  const size_t before = g_ChaosEffects.size();
  // Near misses: a capital letter, a trailing space and a name cut short. None of them may add an
  // effect.
  for (const char* near : {"Tesmarro", "tesmarro ", "tesmar"}) {
    std::snprintf(g_szTwitchChannel, sizeof g_szTwitchChannel, "%s", near);
    RunFrames(1);
    EXPECT_EQ(g_ChaosEffects.size(), before) << near;
  }
  std::snprintf(g_szTwitchChannel, sizeof g_szTwitchChannel, "tesmarro");
  // Three frames with the matching name still add five effects in total, so registration does not
  // repeat with each frame.
  RunFrames(3);
  ASSERT_EQ(g_ChaosEffects.size(), before + 5);
  CChaosEffect* drain = FindEffectByName("Drain Checking Account");
  ASSERT_NE(drain, nullptr);
  EXPECT_EQ(drain->m_nWeight, 3);
  EXPECT_EQ(drain->m_nDuration, 30250);
  EXPECT_TRUE(drain->WinsVoteOutright());
  // Another channel later: they stay.
  std::snprintf(g_szTwitchChannel, sizeof g_szTwitchChannel, "someone");
  RunFrames(1);
  EXPECT_EQ(g_ChaosEffects.size(), before + 5);
  // The same pointer as before shows that the entry was kept, not removed and registered again.
  EXPECT_EQ(FindEffectByName("Drain Checking Account"), drain);
}

}  // namespace
