// The chaos-control effects and the effect toolkit through the simulated host: each effect started as the
// scheduler starts it, frames run, then the engine's state, the world and the running slots looked at.
#include "chaos/minigame_rewards.h"
#include "effects/chaos_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "chaos/chaos_settings.h"
#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "effects/effect_toolkit.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "minigames/deals/distribution_deals.h"
#include "sim/draw_log.h"
#include "sim/script/script_world.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"

namespace {

// Starts effects by name on a simulated host, advances whole frames and then checks the engine's
// globals, the active slots, the log file and the simulated world. Two overlapping runs of one
// effect test what the last to end restores, while table-driven tests send several cases through
// one body. The tests that swap the effect registry or start their own records clear the running
// effects before they go on. The later tests call toolkit functions directly, without starting an
// effect.
class ChaosControlTest : public testing_support::EffectTest {};

// The interval timer runs ahead by a share of the interval a second, on top of the scheduler's own time.
TEST_F(ChaosControlTest, ComboTimesHurryTheIntervalTimer) {
  struct Case {
    const char* name;
    // Share of the 60000 ms interval added for each second of running, so 0.3 adds 18000 ms a
    // second.
    double factor;
  } const cases[] = {{"Combo Time", 0.3}, {"OMEGA COMBO TIME", 0.6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_fChaosTimer = 0.0f;
    CChaosEffect* run = Start(c.name);
    ASSERT_NE(run, nullptr);
    RunFrames(9);
    // At 30 fps a frame brings 33.3 ms of its own time plus 60000 * 0.3 / 30 = 600 ms, so nine
    // frames make 5700 ms; with 0.6 they make 11100 ms.
    EXPECT_NEAR(g_fChaosTimer, 9 * (1000.0 / 30 + 60000 * c.factor / 30), 1.0);
    End(run);
    // Read after the run has ended, so the next three frames should add only their own 100 ms.
    const float before = g_fChaosTimer;
    RunFrames(3);
    EXPECT_NEAR(g_fChaosTimer - before, 3 * 1000.0 / 30, 0.5) << "nothing is left behind";
  }

  // Both at once add up.
  g_fChaosTimer = 0.0f;
  Start("Combo Time");
  Start("OMEGA COMBO TIME");
  RunFrames(6);
  // The shares 0.3 and 0.6 add to 0.9, or 1800 ms a frame: six frames give 11000 ms.
  EXPECT_NEAR(g_fChaosTimer, 6 * (1000.0 / 30 + 60000 * 0.9 / 30), 1.0);
}

// The prompt shows every frame and once more at the end, when the collected requests are run.
TEST_F(ChaosControlTest, CheatCodeVotingPromptsTheChatUntilItsEnd) {
  const char* prompt = "Type an effect's name (without spaces) into the chat!";
  const auto prompted = [&] {
    const std::vector<std::string> texts = sim::DrawnTexts();
    return std::find(texts.begin(), texts.end(), prompt) != texts.end();
  };
  CChaosEffect* run = Start("Cheat Code Voting");
  RunFrames(2);
  EXPECT_TRUE(prompted());
  // The log line must be absent while the effect still runs, otherwise finding it below would not
  // tie it to the end.
  EXPECT_EQ(ReadGameFile("PandrelEffectLog.log").find("Executing Chat Cheat requests"), std::string::npos);
  RunOut(run);
  EXPECT_FALSE(Running("Cheat Code Voting"));
  EXPECT_NE(ReadGameFile("PandrelEffectLog.log").find("Executing Chat Cheat requests"), std::string::npos);
  // The last tick draws the prompt too, so one more frame has to pass before it can be gone.
  RunFrames(1);
  EXPECT_FALSE(prompted());
}

TEST_F(ChaosControlTest, ResetEffectCycleMakesEveryRecordDrawableAgain) {
  // Marks every record as used first, so that each 0 below is the effect's doing and not a
  // starting value.
  for (CChaosEffect* record : g_ChaosEffects) record->m_bUsed = 1;
  Start("Reset Effect Cycle");
  for (CChaosEffect* record : g_ChaosEffects) ASSERT_EQ(record->m_bUsed, 0) << record->m_szName;
}

// Each run gives back the interval that stood before it, the player's own included, however runs overlap.
TEST_F(ChaosControlTest, ThirtySecondTimerGivesBackTheIntervalThatStoodBeforeIt) {
  CChaosEffect* run = Start("30 Second Timer");
  RunFrames(2);
  EXPECT_EQ(g_nTimeBetweenEffects, 30000u);
  RunOut(run);
  EXPECT_FALSE(Running("30 Second Timer"));
  EXPECT_EQ(g_nTimeBetweenEffects, 60000u);

  g_nTimeBetweenEffects = 45000;  // the player's own, set between runs
  CChaosEffect* first = Start("30 Second Timer");
  RunFrames(2);
  // Starts while the interval is already 30000. A run that simply restored the value it found
  // would leave 30000 behind; the 45000 from before the first run has to survive the overlap.
  CChaosEffect* second = Start("30 Second Timer");
  RunFrames(2);
  EXPECT_EQ(g_nTimeBetweenEffects, 30000u);
  RunOut(first);
  EXPECT_EQ(g_nTimeBetweenEffects, 30000u) << "the second run still holds it";
  RunOut(second);
  EXPECT_EQ(g_nTimeBetweenEffects, 45000u) << "the player's interval, not the first run's 60000";
}

TEST_F(ChaosControlTest, EffectsThatActOnTheRunningEffects) {
  // "3 Random Effects": three more runs beside its own, drawn from a list of plain records.
  CChaosEffect* three = FindEffectByName("3 Random Effects");
  CChaosEffect* refill = FindEffectByName("Refill Active Effect Timers");
  CChaosEffect* clear = FindEffectByName("Clear Active Effects");
  // Static storage lets the callback use the counter without a capture.
  static int lastTicks;
  // Set on every pass, since a static keeps its value if the test is repeated in one process.
  lastTicks = 0;
  // A tick that finds its run no longer running is the last one, so this counts ended runs and not
  // frames.
  const EffectCallback countLastTick = [](CChaosEffect* run) { lastTicks += run->IsRunning() ? 0 : 1; };
  std::vector<CChaosEffect> plain;
  for (const char* name : {"A", "B", "C", "D"}) plain.emplace_back(30000, nullptr, countLastTick, name, EFFECT_PHASE_PROCESS, 0);
  const std::vector<CChaosEffect*> registry = g_ChaosEffects;
  g_ChaosEffects.clear();
  // Pointers are taken only once the vector is full; growing it in the loop above could move the
  // records and leave earlier pointers dangling.
  for (CChaosEffect& record : plain) g_ChaosEffects.push_back(&record);
  // Called after each change to the registry, here and again when the original list is put back.
  NoteEffectListsChanged();
  StartEffect(three);
  EXPECT_EQ(CountActiveEffects(true, false, false), 4);

  // "Refill Active Effect Timers": every clock back to 0, its own included.
  RunFrames(30);
  // About a second has passed by now, so the clocks of the earlier runs have moved away from 0
  // before the refill.
  StartEffect(refill);
  for (CActiveEffectSlot& slot : g_ActiveEffects) {
    if (!slot.IsUsed()) continue;
    EXPECT_EQ(slot.GetEffect()->m_dElapsed, 0.0) << slot.GetSourceName();
  }

  // "Clear Active Effects": every other run ends with its last tick, it stays.
  ASSERT_NE(StartEffect(clear), nullptr);
  EXPECT_EQ(CountActiveEffects(true, false, false), 1);
  // Only the three plain runs carry the counting callback; the two named effects cleared with them
  // do not add to it.
  EXPECT_EQ(lastTicks, 3);
  EXPECT_TRUE(Running("Clear Active Effects"));
  // Ends the remaining runs while the plain records still exist and before the real registry
  // returns.
  ClearAllEffects();
  g_ChaosEffects = registry;
  NoteEffectListsChanged();
}

TEST_F(ChaosControlTest, TriggerADisabledEffectStartsOnlyADisabledOne) {
  for (CChaosEffect* record : g_ChaosEffects) record->m_bEnabled = 1;
  Start("Trigger a Disabled Effect");
  EXPECT_EQ(CountActiveEffects(true, false, false), 1) << "nothing disabled: nothing more starts";

  CChaosEffect* disabled = FindEffectByName("Give Armor");
  ASSERT_NE(disabled, nullptr);
  // Exactly one record is disabled, so the draw can have only one result.
  disabled->m_bEnabled = 0;
  Start("Trigger a Disabled Effect");
  EXPECT_TRUE(Running("Give Armor"));
}

TEST_F(ChaosControlTest, DistributionDealEffects) {
  struct Case {
    const char* name;
    int32_t forced, minigame;
  } const cases[] = {
      {"Add One Distribution Deal", 5, 8},
      {"Add Two Distribution Deals", 7, 10},
      {"Reset Distribution Deals", 0, 0},
  };
  // The cases build on each other and their order matters: from 4 and 7, adding one gives 5 and 8,
  // adding two gives 7 and 10, and the reset brings both to 0.
  SetDistributionDeals(4);
  g_Deals.minigameDeals = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.name);
    EXPECT_EQ(g_Deals.forcedDeals, c.forced);
    EXPECT_EQ(g_Deals.minigameDeals, c.minigame);
  }
}

// The display's look is held while any copy runs, and the last to end gives the player's back.
TEST_F(ChaosControlTest, FamiliarChaosUiSetsTheDisplayAndTheLastToEndGivesItBack) {
  // The player's values differ from the effect's look, so both the change and the return can be
  // seen.
  g_fDisplayPosX = 0.1f;
  g_nDisplayJustify = 0;
  g_bSeparatedDisplay = 0;
  g_nDisplayRed = 10;
  CChaosEffect* first = Start("Familiar Chaos UI");
  RunFrames(1);
  EXPECT_EQ(g_fDisplayPosX, 0.8f);
  EXPECT_EQ(g_nDisplayJustify, 2);
  EXPECT_EQ(g_bSeparatedDisplay, 1);
  EXPECT_EQ(g_nDisplayRed, 200);
  EXPECT_EQ(g_fDisplayRectSizeY, 0.65f);

  // The first to end leaves the look to the copy still running.
  CChaosEffect* second = Start("Familiar Chaos UI");
  RunFrames(1);
  RunOut(first);
  EXPECT_TRUE(Running("Familiar Chaos UI"));
  EXPECT_EQ(g_fDisplayPosX, 0.8f);
  RunOut(second);
  EXPECT_EQ(g_fDisplayPosX, 0.1f);
  EXPECT_EQ(g_bSeparatedDisplay, 0);
}

class NoChaosTest : public ChaosControlTest {
 protected:
  // A record owned by the test, so each test can set its duration and start it directly instead of
  // by name.
  CChaosEffect record_{30000, nullptr, NoChaosTick, "No Chaos", EFFECT_PHASE_PROCESS, 0};
};

TEST_F(NoChaosTest, NoEffectStartsWhileItRuns) {
  record_.m_nDuration = 20000;
  StartEffect(&record_);
  // One second short of the 60000 ms interval; the 100 frames below last about 3.3 s and would
  // otherwise carry the timer past it.
  g_fChaosTimer = 59000.0f;
  RunFrames(100);
  // One frame adds about 33 ms, so a value under 40 means the timer is held down frame after
  // frame.
  EXPECT_LT(g_fChaosTimer, 40.0f);
  EXPECT_EQ(CountActiveEffects(true, false, false), 1);

  // Combo Time lets the timer run.
  Start("Combo Time");
  RunFrames(3);
  // Three frames with Combo Time bring about 3 * 633 = 1900 ms, which would stay under 40 if the
  // timer were still held.
  EXPECT_GT(g_fChaosTimer, 1000.0f);
}

TEST_F(NoChaosTest, ALongRunEndedByItsClockBringsTheNextEffectAtOnce) {
  struct Case {
    const char* name;
    int32_t duration;
    bool byClock;
    // True only for a run longer than 15 s that its own clock ends: 15 s exactly is not enough,
    // and neither is 16 s cut short.
    bool nextAtOnce;
  } const cases[] = {
      {"16 s, by its clock", 16000, true, true},
      {"15 s, by its clock", 15000, true, false},
      {"16 s, ended early", 16000, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    record_.m_nDuration = c.duration;
    CChaosEffect* run = StartEffect(&record_)->GetEffect();
    RunFrames(2);
    if (c.byClock) {
      // The clock is set in seconds while the duration is in milliseconds: 16000 becomes 16.3,
      // past the end, so the next frame finishes the run.
      run->SetElapsed(static_cast<float>(c.duration) / 1000.0f + 0.3f);
    } else {
      End(run);
    }
    // Counted after an early end, so the difference covers only what starts in the one frame that
    // follows.
    const int starts = EffectStarts();
    RunFrames(1);
    EXPECT_FALSE(IsEffectActive("No Chaos", true, false, false));
    EXPECT_EQ(EffectStarts() - starts, c.nextAtOnce ? 1 : 0);
    // Removes an effect that may just have started, so the next case begins with empty slots.
    ClearAllEffects();
  }
}

// ---- the toolkit ----

TEST_F(ChaosControlTest, RandomFloatLiesOnTheHundredthsGridAndRepeatsInEveryRun) {
  // The first values after start-up: the same on every build and in every run.
  EXPECT_FLOAT_EQ(RandomFloat(-5.0f, 5.0f), 3.15f);
  // With equal bounds the only possible result is the bound itself.
  EXPECT_EQ(RandomFloat(0.5f, 0.5f), 0.5f);
  std::set<int> seen;
  for (int i = 0; i < 20000; ++i) {
    const float v = RandomFloat(-5.0f, 5.0f);
    ASSERT_GE(v, -5.0f);
    ASSERT_LE(v, 5.0f);
    const double hundredths = v * 100.0;
    // Most hundredths have no exact float form, hence a tolerance instead of equality.
    ASSERT_NEAR(hundredths, std::round(hundredths), 1e-3) << v;
    seen.insert(static_cast<int>(std::lround(hundredths)));
  }
  // From -500 to 500 hundredths there are 1001 values, so both bounds must be drawn; 20000 draws
  // give about 20 for each.
  EXPECT_EQ(seen.size(), 1001u);
}

TEST_F(ChaosControlTest, KillPlayerOnFootLeavesTheCarAndThePlayerDeadBesideIt) {
  const HostAddr player = sim::PlayerPed();
  const HostAddr car = sim::CreateVehicle(90, {830.0f, -930.0f, 35.75f});
  sim::SetDriver(car, player);
  RunFrames(1);
  KillPlayerOnFoot();
  EXPECT_EQ(kPedHealth.Read(player), 0.0f);
  EXPECT_FALSE(IsPlayerInVehicle());
  EXPECT_EQ(kVehicleDriver.Read(car), 0u);
  const CVector3 at = GetEntityPosition(player);
  EXPECT_NEAR(at.x, 830.0f, 0.01f);
  EXPECT_NEAR(at.y, -930.0f, 0.01f);
}

// The player comes out of his car; the camera's active mode goes back to 0 for him only.
TEST_F(ChaosControlTest, TeleportEntityTakesThePlayerOutOfHisCar) {
  const HostAddr player = sim::PlayerPed();
  const HostAddr car = sim::CreateVehicle(90, {830.0f, -930.0f, 35.75f});
  sim::SetDriver(car, player);
  RunFrames(1);
  const HostAddr camera = kTheCamera.Addr();
  // The sub-cameras lie in a row inside the camera record, so the active one is found by its index
  // times the record size.
  const HostAddr subCamera = kCameraSubCameras.At(camera, kCameraActiveSubCamera.Read(camera), kSubCameraSize);
  // A nonzero mode, so that a reset to 0 can be told apart from no change.
  kSubCameraMode.Write(subCamera, 18);
  // Moving the car with the player inside must leave the mode alone; only moving the player
  // himself resets it.
  TeleportEntity(car);
  EXPECT_EQ(kSubCameraMode.Read(subCamera), 18);
  TeleportEntity(player);
  EXPECT_FALSE(IsPlayerInVehicle());
  EXPECT_EQ(kSubCameraMode.Read(subCamera), 0);
  EXPECT_NEAR(GetEntityPosition(player).x, 0.0f, 0.01f);
}

TEST_F(ChaosControlTest, ClearEntityProofsClearsOnlyTheProofBits) {
  // A null entity must be accepted; the check is that the call returns.
  ClearEntityProofs(0);
  const HostAddr car = sim::CreateVehicle(90, {830.0f, -930.0f, 35.75f});
  kEntityProofFlags.Write(car, 0xFF);
  kEntityFlagsB.Write(car, 0xFF);
  ClearEntityProofs(car);
  // From all bits set, only the low four of this byte are cleared, and only bit 0x02 of the other.
  EXPECT_EQ(kEntityProofFlags.Read(car), 0xF0);
  EXPECT_EQ(kEntityFlagsB.Read(car), 0xFD);
}

TEST_F(ChaosControlTest, SpawnedEntitiesStandWhereAskedAndAreHandedBackUnlessKept) {
  // The last argument says whether to keep the entity: false for the car, whose handle must be
  // released, and true for the ped, whose handle must not be.
  const HostAddr car = SpawnVehicleAt(90, 850.0f, -950.0f, 36.0f, 90.0f, false);
  ASSERT_NE(car, 0u);
  const CVector3 at = GetEntityPosition(car);
  EXPECT_NEAR(at.z, 36.0f, 0.01f);
  EXPECT_NEAR(at.x, 850.0f, 0.01f);
  const HostAddr matrix = GetEntityMatrix(car);
  // At heading 0 forward is +y; turned by 90 degrees its x becomes -sin(90) = -1.
  EXPECT_NEAR(kit::Read<float>(matrix + kMatrixForward), -1.0f, 1e-4) << "facing 90 degrees turns forward to -x";
  const HostAddr ped = SpawnPedAt(5, 4, 852.0f, -950.0f, 36.0f, 0.0f, true);
  ASSERT_NE(ped, 0u);
  const auto& released = sim::Script().released;
  EXPECT_NE(std::find(released.begin(), released.end(), sim::ScriptHandle(car)), released.end());
  EXPECT_EQ(std::find(released.begin(), released.end(), sim::ScriptHandle(ped)), released.end());

  AddRadarBlip(1.0f, 2.0f, 3.0f, 2.7f);
  // Stops the test on an empty list, where back() would be undefined.
  ASSERT_FALSE(sim::ScriptBlips().empty());
  // The 2.7 arrives as 2: the fraction is cut off, as rounding would give 3.
  EXPECT_EQ(sim::ScriptBlips().back().settings.at(360), 2);
}

}  // namespace
