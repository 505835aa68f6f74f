// The world, time and mission effects through the simulated host: each started as the scheduler starts it, frames
// run, then the host's switches, clock, weather, script record and picture looked at, while it runs and after its
// last tick.
#include "effects/world_effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "core/patches.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "sim/device/device.h"
#include "sim/script/script_world.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"
#include "tests/support/screen.h"
#include "trainer/autosave.h"
#include "trainer/patch_toggles.h"

namespace {

class WorldEffectsTest : public testing_support::EffectTest {};

// Effects that hold a host value or an option while they run and put the normal one back on their last tick.
TEST_F(WorldEffectsTest, HeldValuesWhileRunningAndAfterTheEnd) {
  const auto timeScale = [] { return static_cast<double>(kTimeScale.Read()); };
  const auto densities = [] { return static_cast<double>(sim::Script().densityA + sim::Script().densityB); };
  const auto water = [] { return g_bNoPhysicalWater + 2.0 * g_bNoVisualWater; };
  struct Case {
    const char* name;
    std::function<double()> read;
    double whileRunning, after;
  } const cases[] = {
      {"Slow-mo", timeScale, 0.5, 1.0},
      {"Feska Mode", timeScale, 0.25, 1.0},
      {"Standstill", timeScale, 0.01, 1.0},
      {"Game Speedup", timeScale, 2.0, 1.0},
      {"Timelapse", [] { return kMsPerGameMinute.Read() + 0.0; }, 10, 1000},
      {"Frame Limiter Off", [] { return kScreenFrameLimit.Read(kScreenRecord) + 0.0; }, 9999, 30},
      {"No Traffic", densities, 0.0, 2.0},
      {"Autosave Off", [] { return g_bAutosaveSuppressed + 0.0; }, 1, 0},
      {"No Water", water, 3, 0},
      {"No Water Collision", water, 1, 0},
      {"No Visible Water", water, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CChaosEffect* run = Start(c.name);
    ASSERT_NE(run, nullptr);
    RunFrames(1);
    EXPECT_NEAR(c.read(), c.whileRunning, 1e-6);
    RunOut(run);
    EXPECT_FALSE(Running(c.name));
    EXPECT_NEAR(c.read(), c.after, 1e-6);
  }
}

// Effects that change the world once at their start.
TEST_F(WorldEffectsTest, OneShotChanges) {
  const auto clockIs = [](int hours, int minutes) {
    return [=] { return kClockHours.Read() == hours && kClockMinutes.Read() == minutes; };
  };
  const auto weatherIs = [](int weather) { return [=] { return kWeatherType.Read() == weather; }; };
  struct Case {
    const char* name;
    std::function<void()> before;
    std::function<bool()> happened;
  } const cases[] = {
      {"4:20AM", [] {}, clockIs(4, 20)},
      {"4:20PM", [] {}, clockIs(16, 20)},
      {"Daytime", [] { ScriptSetTimeOfDay(3, 30); }, clockIs(12, 0)},
      {"Nighttime", [] {}, clockIs(0, 0)},
      {"Clear Weather", [] { ScriptForceWeather(3); }, weatherIs(0)},
      {"Thunderstorm", [] {}, weatherIs(2)},
      {"Random Weather", [] { sim::Script().forcedWeather = -1; },
       [] { return sim::Script().forcedWeather >= 0 && sim::Script().forcedWeather < 4; }},
      {"Pause", [] {}, [] { return kFrontEndMenuOpen.Read(kFrontEndMenu) == 1; }},
      {"Save Menu", [] {}, [] { return sim::Script().saveMenusOpened == 1; }},
      {"Roll Credits", [] {}, [] { return sim::Script().creditsRolling; }},
      {"On-Mission 0", [] { kOnMissionFlag.Write(1); }, [] { return kOnMissionFlag.Read() == 0; }},
      {"On-Mission 1", [] {}, [] { return kOnMissionFlag.Read() == 828; }},
      {"Mission Failed", [] { ScriptStartMission(20); },
       [] { return sim::Script().missionsFailed == 1 && kOnMissionFlag.Read() == 0; }},
      {"Fake Mission Failed", [] {},
       [] {
         const sim::ScriptBigMessage& m = sim::Script().bigMessages.back();
         return m.key == "M_FAIL" && m.number == -1 && m.ms == 5000 && m.style == 1 && sim::Script().missionsFailed == 1;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.before();
    ASSERT_NE(Start(c.name), nullptr);
    RunFrames(1);
    EXPECT_TRUE(c.happened());
  }
}

// The speed jumps on the 0.1 grid between 0.25 and 2.15, holds for two seconds at a time, and a later run starts
// at the speed the last one left: the step is drawn once in the process, not at each start.
TEST_F(WorldEffectsTest, RandomGameSpeedStepsEveryTwoSecondsAndCarriesOver) {
  CChaosEffect* run = Start("Random Game Speed");
  std::set<int> steps;
  float last = 0;
  int changes = 0;
  for (int frame = 0; frame < 30 * 20; ++frame) {
    RunFrames(1);
    const float scale = kTimeScale.Read();
    const float step = (scale - 0.25f) * 10.0f;
    ASSERT_NEAR(step, std::round(step), 1e-3) << scale;
    ASSERT_GE(scale, 0.25f);
    ASSERT_LE(scale, 2.15f + 1e-6f);
    steps.insert(static_cast<int>(std::lround(step)));
    if (frame > 0 && scale != last) ++changes;
    last = scale;
  }
  EXPECT_GT(steps.size(), 3u) << "twenty seconds see several speeds";
  EXPECT_LE(changes, 10) << "at most one draw every two seconds of game time";
  End(run);
  RunFrames(1);
  EXPECT_EQ(kTimeScale.Read(), 1.0f);
  Start("Random Game Speed");
  RunFrames(1);
  EXPECT_EQ(kTimeScale.Read(), last) << "no new draw at the start";
}

// Ending "No Water" switches the trainer's water options off even when the player had them on before.
TEST_F(WorldEffectsTest, NoWaterEndsWithTheTrainersWaterOptionsOff) {
  ToggleNoWaterPhysics();
  ToggleNoVisualWater();
  CChaosEffect* run = Start("No Water");
  RunFrames(2);
  RunOut(run);
  EXPECT_EQ(g_bNoPhysicalWater, 0);
  EXPECT_EQ(g_bNoVisualWater, 0);
  EXPECT_EQ(kit::Read<uint8_t>(kWaterRenderEntry), kWaterRenderEntryOwn[0]);
}

// Two overlapping runs each keep the limit they found: the first puts back the boot limit, the second the lifted
// one it found (the host's value is not saved anywhere else).
TEST_F(WorldEffectsTest, FrameLimiterOffRunsKeepTheLimitTheyFound) {
  CChaosEffect* first = Start("Frame Limiter Off");
  RunFrames(1);
  CChaosEffect* second = Start("Frame Limiter Off");
  RunFrames(1);
  RunOut(first);
  EXPECT_EQ(kScreenFrameLimit.Read(kScreenRecord), 9999) << "the second still runs";
  End(second);
  RunFrames(1);
  EXPECT_EQ(kScreenFrameLimit.Read(kScreenRecord), 9999);
}

// The countdown shows the seconds left in big letters; at its end the mission fails.
TEST_F(WorldEffectsTest, MissionFailTimerCountsDownThenFailsTheMission) {
  ScriptStartMission(20);
  CChaosEffect* run = Start("Mission Fail Timer");
  RunFrames(2);
  EXPECT_TRUE(testing_support::Shows("Time Before Mission Fail: 100"));
  run->SetElapsed(60.0f);
  RunFrames(1);
  EXPECT_TRUE(testing_support::Shows("Time Before Mission Fail: 40"));
  EXPECT_EQ(sim::Script().missionsFailed, 0);
  RunOut(run);
  EXPECT_EQ(sim::Script().missionsFailed, 1);
  EXPECT_FALSE(testing_support::Shows("Time Before Mission Fail: 0"));
}

// What the player sees: the night sky, the storm's grey one, and the sky where the water is not drawn.
TEST_F(WorldEffectsTest, TheWorldViewShowsClockWeatherAndWater) {
  sim::FixCamera({0, 0, 30}, {0, 400, 0});  // over the open sea, the horizon across the middle
  RunFrames(1);
  const uint32_t sea = sim::FramePixel(320, 400), day = sim::FramePixel(320, 40);
  EXPECT_NE(sea, day);
  Start("Nighttime");
  RunFrames(1);
  EXPECT_EQ(sim::FramePixel(320, 40), 0xFF141C34u);
  Start("Daytime");
  Start("Thunderstorm");
  RunFrames(1);
  EXPECT_EQ(sim::FramePixel(320, 40), 0xFF5A626Cu);
  Start("Clear Weather");
  CChaosEffect* run = Start("No Visible Water");
  RunFrames(2);
  EXPECT_EQ(sim::FramePixel(320, 400), day) << "the sky shows through where the sea was";
  RunOut(run);
  EXPECT_EQ(sim::FramePixel(320, 400), sea);
}

}  // namespace
