// Values a mission's script sets that the module's options and effects change for a while: the highest wanted level
// the player can reach, and the traffic and ped densities. The game never puts such a value back by itself, so each
// holder, once it lets go, must leave what stood before it: the mission's cap, or the one the mission set while it
// was held. The densities the game keeps where the module cannot read them: what stands for the module is what it
// last sent, the normal 1 before it sent any.
#include <gtest/gtest.h>

#include <functional>

#include "chaos/chaos_effect.h"
#include "core/host_helpers.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "sim/script/script_world.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"
#include "trainer/menu_actions.h"
#include "trainer/player_options.h"

namespace {

constexpr int32_t kMissionCap = 2;

class MissionValuesTest : public testing_support::EffectTest {
 protected:
  static int32_t Cap() { return kMaxWantedLevel.Read(); }
  // The trainer's row, as its switch flips it when no run of the effect holds the option.
  static void TrainerNeverWanted(bool on) {
    if ((g_bNeverWanted != 0) != on) ToggleNeverWanted();
  }
};

// Each writer of the cap, alone: it holds its cap while it runs and leaves the mission's behind.
TEST_F(MissionValuesTest, EachWriterOfTheWantedCapLeavesTheMissionsCapBehind) {
  CChaosEffect* run = nullptr;
  const auto startEffect = [&](const char* name) {
    return [&run, name] {
      run = Start(name);
      ASSERT_NE(run, nullptr);
    };
  };
  const auto runOut = [&] { RunOut(run); };
  struct Case {
    const char* name;
    std::function<void()> take;     // the writer starts holding; a frame follows
    int32_t held;                    // the cap while it holds
    std::function<void()> letGo;     // it ends; a frame follows
  } const cases[] = {
      {"6 Star Wanted Level", startEffect("6 Star Wanted Level"), 6, runOut},
      {"Dead or Alive", startEffect("Dead or Alive"), 6, runOut},
      {"Don't try and leave town",
       [&] {
         startEffect("Don't try and leave town")();
         RunFrames(1);  // it takes the island he stands on
         sim::MoveEntity(sim::PlayerPed(), {0.0f, -939.0f, 35.75f});
       },
       6, runOut},
      {"Teleport + No Replays + L + Ratio", startEffect("Teleport + No Replays + L + Ratio"), 6, runOut},
      {"Never Wanted (effect)", startEffect("Never Wanted"), 0, runOut},
      {"Never Wanted (trainer row)", [] { TrainerNeverWanted(true); }, 0, [] { TrainerNeverWanted(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::MoveEntity(sim::PlayerPed(), sim::kPlayerStart);
    kSetWantedLevel(kPedWanted.Read(GetLocalPlayerPed()), 0);
    sim::SetMaxWantedLevelByScript(kMissionCap);
    c.take();
    RunFrames(1);
    EXPECT_EQ(Cap(), c.held) << "while it holds";
    c.letGo();
    RunFrames(1);
    EXPECT_EQ(Cap(), kMissionCap) << "after it";
  }
}

// Writers that overlap leave the cap that stood before the first, in either order of their ends; a cap the mission
// sets while they hold is the one that stands after them.
TEST_F(MissionValuesTest, OverlappingWritersAndACapSetMeanwhile) {
  for (const bool sixStarEndsFirst : {true, false}) {
    SCOPED_TRACE(sixStarEndsFirst ? "6 Star ends first" : "Never Wanted ends first");
    sim::SetMaxWantedLevelByScript(kMissionCap);
    CChaosEffect* sixStar = Start("6 Star Wanted Level");
    RunFrames(1);
    CChaosEffect* neverWanted = Start("Never Wanted");
    RunFrames(1);
    EXPECT_EQ(Cap(), 0);
    RunOut(sixStarEndsFirst ? sixStar : neverWanted);
    EXPECT_EQ(Cap(), sixStarEndsFirst ? 0 : 6) << "the other still holds";
    RunOut(sixStarEndsFirst ? neverWanted : sixStar);
    EXPECT_EQ(Cap(), kMissionCap);
  }

  // A mission that starts under "Dead or Alive" sets its own cap; the effect goes on holding the top, then leaves
  // the new mission's.
  sim::SetMaxWantedLevelByScript(kMissionCap);
  CChaosEffect* deadOrAlive = Start("Dead or Alive");
  RunFrames(1);
  sim::SetMaxWantedLevelByScript(3);
  RunFrames(1);
  EXPECT_EQ(Cap(), 6);
  TrainerNeverWanted(true);
  RunFrames(1);
  TrainerNeverWanted(false);
  RunOut(deadOrAlive);
  EXPECT_EQ(Cap(), 3);
}

// The player's "Traffic Multiplier" and "No Traffic" overlap: whichever lets go first, the other's densities stand at
// once, and the normal ones come back only after both.
TEST_F(MissionValuesTest, TheDensitiesOfTwoHoldersOverlapping) {
  const auto expectDensities = [](float density, const char* when) {
    EXPECT_EQ(sim::Script().densityA, density) << when;
    EXPECT_EQ(sim::Script().densityB, density) << when;
  };
  g_fTrafficMultiplier = 2.5f;
  struct Case {
    const char* name;
    bool multiplierFirst;      // the multiplier is on before the effect starts
    bool multiplierEndsFirst;  // and switched off before the effect ends
  } const cases[] = {
      {"the multiplier around the effect", true, false},
      {"the effect around the multiplier", false, true},
      {"the multiplier first, ending first", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.multiplierFirst) {
      ToggleTrafficMultiplier();
      RunFrames(1);
      expectDensities(2.5f, "the multiplier");
    }
    CChaosEffect* run = Start("No Traffic");
    RunFrames(1);
    if (!c.multiplierFirst) {
      ToggleTrafficMultiplier();
      expectDensities(2.5f, "the player's switch, at once");
      RunFrames(1);
    }
    expectDensities(0.0f, "both hold: the effect writes after the trainer's step");
    if (c.multiplierEndsFirst) {
      ToggleTrafficMultiplier();
      expectDensities(0.0f, "the effect still holds");
      End(run);
      expectDensities(1.0f, "neither holds");
    } else {
      End(run);
      expectDensities(2.5f, "the multiplier still holds");
      ToggleTrafficMultiplier();
      expectDensities(1.0f, "neither holds");
    }
    RunFrames(1);
    expectDensities(1.0f, "a frame later");
  }
}

}  // namespace
