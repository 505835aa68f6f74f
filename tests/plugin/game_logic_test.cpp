// The game-logic step inside the host's game-process call: the deletion lists, the texture-swap bookkeeping,
// the first-person input capture, the driver-update calls, the resumed "Forced Geoguessr", the scale reset and
// chaos phase 0 behind the gate, in the step's order.
#include "plugin/game_logic.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "chaos/chaos_effect.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "core/patches.h"
#include "core/runtime_random.h"
#include "core/script_commands.h"
#include "core/texture_swap.h"
#include "effects/screen_overlays.h"
#include "kit/code_writer.h"
#include "kit/host_patches.h"
#include "kit/host_records.h"
#include "kit/host_sites.h"
#include "kit/host_vars.h"
#include "kit/host_vehicles.h"
#include "kit/pools.h"
#include "movement/flying_handling.h"
#include "movement/quake_movement.h"
#include "sim/script/script_world.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "tests/support/chaos_gate_double.h"
#include "tests/support/event_order.h"
#include "tests/support/script_calls.h"
#include "tests/support/sim_fixture.h"
#include "trainer/free_camera.h"

namespace {

using testing_support::ChaosGateDouble;
using testing_support::CountEvents;
using testing_support::InOrder;
using testing_support::ScriptCallsOf;
using testing_support::WriteEvent;

class GameLogicTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    RunFrames(1);  // the first frame fills the effect lists
  }

  static HostAddr Pad() { return GetLocalPlayerPad(); }
  static int16_t PadWord(uint32_t offset) { return kit::Read<int16_t>(Pad() + offset); }
  static void SetPadWord(uint32_t offset, int16_t value) { testing_support::HoldPadWord(offset, value); }
};

constexpr sim::Vec3 kNearby{820.0f, -930.0f, 35.75f};

// The lists keep each entity with its slot's id byte: what the game deleted since is skipped, and so is a new entity
// that took its slot.
TEST_F(GameLogicTest, DeletionListsDeleteOnlyTheQueuedEntityWhileItLives) {
  struct Case {
    const char* name;
    bool freed, reused;
    int deletions;
  } const cases[] = {
      {"live", false, false, 1},
      {"freed slot", true, false, 0},
      {"slot reused at the same address", true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HostAddr ped = sim::CreatePed(5, kNearby);
    const HostAddr vehicle = sim::CreateVehicle(90, kNearby);
    QueuePedForDeletion(ped);
    QueueVehicleForDeletion(vehicle);
    if (c.freed) {
      sim::RemoveEntity(ped);
      sim::RemoveEntity(vehicle);
    }
    if (c.reused) {
      ASSERT_EQ(sim::CreatePed(6, kNearby), ped);
      ASSERT_EQ(sim::CreateVehicle(91, kNearby), vehicle);
    }
    const int peds = ScriptCallsOf(155), vehicles = ScriptCallsOf(166), faults = sim::Script().faults;
    RunFrames(1);
    EXPECT_EQ(ScriptCallsOf(155) - peds, c.deletions);
    EXPECT_EQ(ScriptCallsOf(166) - vehicles, c.deletions);
    EXPECT_EQ(sim::Script().faults, faults) << "no stale handle reached the host";
    EXPECT_EQ(PedPool().Contains(ped), c.reused) << "the new ped in the slot stays";
    EXPECT_EQ(VehiclePool().Contains(vehicle), c.reused);
    if (c.reused) {
      sim::RemoveEntity(ped);
      sim::RemoveEntity(vehicle);
    }
    EXPECT_TRUE(g_apPedDeletionList.empty());
    EXPECT_TRUE(g_apVehicleDeletionList.empty());
  }
  // Emptied lists delete nothing more.
  const int before = ScriptCallsOf(155) + ScriptCallsOf(166);
  RunFrames(2);
  EXPECT_EQ(ScriptCallsOf(155) + ScriptCallsOf(166), before);
}

TEST_F(GameLogicTest, TheCarThePlayerSitsInIsDeletedOnlyAfterHeWasPutWhereItStands) {
  const HostAddr player = sim::PlayerPed();
  const HostAddr car = sim::CreateVehicle(90, {900.0f, -800.0f, 12.0f});
  sim::SetDriver(car, player);
  QueueVehicleForDeletion(car);
  const std::string playerHandle = "#" + std::to_string(sim::ScriptHandle(player));
  const std::string carHandle = "#" + std::to_string(sim::ScriptHandle(car));
  const int faults = sim::Script().faults;
  RunFrames(1);
  EXPECT_TRUE(InOrder(sim::Events(), {"worker GameProcessSite", "script 866 " + playerHandle + " 900 -800 12",
                                      "script 166 " + carHandle}));
  EXPECT_EQ(sim::Script().faults, faults) << "the player's ped went down with his car";
  EXPECT_FALSE(VehiclePool().Contains(car));
  ASSERT_TRUE(PedPool().Contains(player));
  EXPECT_EQ(sim::PlayerPed(), player);
  EXPECT_EQ(kPedVehicle.Read(player), 0u);
  const CVector3 at = GetEntityPosition(player);
  EXPECT_FLOAT_EQ(at.x, 900.0f);
  EXPECT_FLOAT_EQ(at.y, -800.0f);
}

TEST_F(GameLogicTest, TheRecentTexturesAreThePreviousBindsMostRecentFirstAndTheFreezeCountRestarts) {
  const HostAddr old = 0x5EED;
  g_aRecentTextures.fill(old);
  std::vector<HostAddr> binds;
  for (HostAddr i = 1; i <= 20; ++i) binds.push_back(0x1000 + i);
  g_vTexturesBoundThisFrame = binds;
  g_nSwapFreezeCount = 9;
  RunFrames(1);
  for (int i = 0; i < kRecentTextureCount; ++i) EXPECT_EQ(g_aRecentTextures[i], binds[binds.size() - 1 - i]) << i;
  EXPECT_EQ(g_nSwapFreezeCount, 0);

  // A frame of fewer binds replaces only as many entries as it had.
  const auto before = g_aRecentTextures;
  const std::vector<HostAddr> few = {0xA1, 0xA2};
  g_vTexturesBoundThisFrame = few;
  RunFrames(1);
  EXPECT_EQ(g_aRecentTextures[0], few[1]);
  EXPECT_EQ(g_aRecentTextures[1], few[0]);
  for (int i = 2; i < kRecentTextureCount; ++i) EXPECT_EQ(g_aRecentTextures[i], before[i]) << i;

  // What the host's 3D pass bound in a frame is the next step's exception list.
  const std::vector<HostAddr> hostBinds = g_vTexturesBoundThisFrame;
  ASSERT_FALSE(hostBinds.empty());
  RunFrames(1);
  for (size_t i = 0; i < hostBinds.size() && i < kRecentTextureCount; ++i) EXPECT_EQ(g_aRecentTextures[i], hostBinds[hostBinds.size() - 1 - i]);
}

TEST_F(GameLogicTest, TheAnimatedPictureShowsFramesOneToElevenAndHoldsTheLast) {
  sim::Configure({640, 480, 50});
  const double dt = 1.0 / 50.0;
  g_bSwapTexUnaware = 1;
  std::vector<std::pair<int32_t, int>> shown;  // frame, steps it showed for
  for (int step = 0; step < 400; ++step) {
    RunFrames(1);
    if (shown.empty() || shown.back().first != g_nUnawareFrame) shown.push_back({g_nUnawareFrame, 0});
    ++shown.back().second;
  }
  ASSERT_GE(shown.size(), 13u);
  // The first run starts from the initial frame 1 partway; every later frame is whole.
  for (size_t i = 1; i < 12; ++i) {
    const int32_t expected = static_cast<int32_t>(i % 11) + 1;
    EXPECT_EQ(shown[i].first, expected) << i;
    const double seconds = shown[i].second * dt;
    const double hold = expected == 11 ? 2.1 : 0.1;
    EXPECT_GT(seconds, hold - 1e-9) << "frame " << expected;
    EXPECT_LE(seconds, hold + dt + 1e-9) << "frame " << expected;
  }
  for (const auto& [frame, steps] : shown) EXPECT_NE(frame, 0) << "frame 0 is loaded but never shown";

  g_bSwapTexUnaware = 0;
  RunFrames(1);
  EXPECT_EQ(g_nUnawareFrame, 1);
  EXPECT_EQ(g_dUnawareTimer, 0.0);
}

TEST_F(GameLogicTest, FirstPersonInputIsCapturedAndTheMovementsOwnButtonsCleared) {
  struct Case {
    uint8_t applied, rocketLauncher;
    int16_t jump, sprint, fire, lookBehind;  // the words after the step
  } const cases[] = {
      {0, 1, 255, 255, 255, 255},
      {1, 0, 0, 0, 255, 0},
      {1, 1, 255, 255, 0, 0},
  };
  g_Quake.bQuakeMovementEnabled = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "applied " << int{c.applied} << ", rocket launcher " << int{c.rocketLauncher});
    g_Quake.bQuakeMovementApplied = c.applied;
    g_Quake.bQuakeRocketLauncher = c.rocketLauncher;
    for (uint32_t word : {0x1Au, 0x1Cu, 0x20u, 0x22u}) SetPadWord(word, 255);
    RunFrames(1);
    EXPECT_EQ(g_Quake.bQuakeJumpHeld, 1);
    EXPECT_EQ(g_Quake.bQuakePadButtonK, 1);
    EXPECT_EQ(PadWord(0x1C), c.jump);
    EXPECT_EQ(PadWord(0x20), c.sprint);
    EXPECT_EQ(PadWord(0x22), c.fire);
    EXPECT_EQ(PadWord(0x1A), c.lookBehind);
  }
  for (uint32_t word : {0x1Au, 0x1Cu, 0x20u, 0x22u}) SetPadWord(word, 0);
  RunFrames(1);
  EXPECT_EQ(g_Quake.bQuakeJumpHeld, 0);

  // In pad mode 1 the game reads the D-pad's up as the camera's button: that one is cleared, and Select is left.
  sim::SetPadMode(1);
  SetPadWord(0x10, 255);
  SetPadWord(0x1A, 255);
  RunFrames(1);
  EXPECT_EQ(PadWord(0x10), 0);
  EXPECT_EQ(PadWord(0x1A), 255);
  SetPadWord(0x1A, 0);
  sim::SetPadMode(0);
  RunFrames(1);
  EXPECT_EQ(g_Quake.bQuakePadButtonK, 0);

  // Off, nothing is read or cleared.
  g_Quake.bQuakeMovementEnabled = 0;
  SetPadWord(0x1A, 255);
  RunFrames(1);
  EXPECT_EQ(PadWord(0x1A), 255);
  g_Quake.bQuakeMovementApplied = 0;
  g_Quake.bQuakeRocketLauncher = 1;
}

TEST_F(GameLogicTest, FlyingHandlingRedirectsTheDriverUpdatesEveryStepAndTheHookPassesThemOn) {
  const HostAddr car = sim::CreateVehicle(90, kNearby);
  sim::SetDriver(car, sim::CreatePed(5, kNearby));
  RunFrames(1);
  for (const auto& site : kVehicleDriverSites) EXPECT_EQ(kit::BranchDestination(site.addr), kVehicleDriverUpdate.addr);

  g_Flying.bFlyingHandling = 1;
  RunFrames(1);
  for (const auto& site : kVehicleDriverSites) {
    EXPECT_EQ(CountEvents(sim::Events(), WriteEvent(site.addr, 5)), 1) << "written every step";
    EXPECT_NE(kit::BranchDestination(site.addr), kVehicleDriverUpdate.addr);
  }
  // Switched off, the redirections stay and the host's update still runs through them, argument and all.
  g_Flying.bFlyingHandling = 0;
  sim::Log().driverUpdates.clear();
  const uint32_t now = kTimeInMilliseconds.Read();
  RunFrames(1);
  EXPECT_EQ(CountEvents(sim::Events(), WriteEvent(kVehicleDriverSites[0].addr, 5)), 0);
  EXPECT_NE(kit::BranchDestination(kVehicleDriverSites[1].addr), kVehicleDriverUpdate.addr);
  EXPECT_TRUE(InOrder(sim::Events(), {"site VehicleDriverSites", "host VehicleDriverUpdate"}));
  bool updated = false;
  for (const auto& update : sim::Log().driverUpdates) updated |= update.vehicle == car && update.value == now;
  EXPECT_TRUE(updated);
}

TEST_F(GameLogicTest, PhaseZeroRunsOnlyThroughTheGateAndAClosedGateReleasesTheMissionScripts) {
  int phaseZero = 0;
  {
    const ChaosGateDouble open(true, [&](int phase) { phaseZero += phase == EFFECT_PHASE_PROCESS; });
    SetMissionScriptsSuspended(true);
    RunFrames(3);
    EXPECT_EQ(phaseZero, 3);
    EXPECT_EQ(kit::Read<uint8_t>(kMissionScriptsEntry), 0xC3) << "an open gate leaves the scripts to the effects";
  }
  const ChaosGateDouble closed(false, [&](int phase) { phaseZero += phase == EFFECT_PHASE_PROCESS; });
  SetMissionScriptsSuspended(true);
  RunFrames(1);
  EXPECT_EQ(phaseZero, 3);
  EXPECT_EQ(kit::Read<uint8_t>(kMissionScriptsEntry), kMissionScriptsEntryOwn[0]);
  EXPECT_EQ(g_bMissionScriptsSuspended, 0);
  // Every step, not once.
  SetMissionScriptsSuspended(true);
  RunFrames(1);
  EXPECT_EQ(kit::Read<uint8_t>(kMissionScriptsEntry), kMissionScriptsEntryOwn[0]);
}

TEST_F(GameLogicTest, ScalesAreFreshBeforeEveryPhaseZeroAndResetOnceWhenChaosGoesOff) {
  std::vector<float> seen;
  const auto scaleInPhase = [&](int phase) {
    if (phase != EFFECT_PHASE_PROCESS) return;
    seen.push_back(g_vCameraScale.x);
    g_vCameraScale.x *= 2.0f;  // what a scaling effect does
    g_vCameraRotation.z += 90.0f;
  };
  g_bChaosEnabled = true;
  {
    const ChaosGateDouble open(true, scaleInPhase);
    RunFrames(3);
  }
  EXPECT_EQ(seen, (std::vector<float>{1.0f, 1.0f, 1.0f})) << "effects scale fresh vectors every frame";
  EXPECT_FLOAT_EQ(g_vCameraScale.x, 2.0f);

  // A closed gate while chaos stays on (a cut-scene) leaves the last scales.
  {
    const ChaosGateDouble closed(false);
    RunFrames(1);
    EXPECT_FLOAT_EQ(g_vCameraScale.x, 2.0f);
    // Chaos switched off: put back at the next step, once.
    g_bChaosEnabled = false;
    RunFrames(1);
    EXPECT_FLOAT_EQ(g_vCameraScale.x, 1.0f);
    EXPECT_FLOAT_EQ(g_vCameraRotation.z, 0.0f);
    g_vCameraScale.x = 3.0f;
    RunFrames(2);
    EXPECT_FLOAT_EQ(g_vCameraScale.x, 3.0f);
  }
  g_vCameraScale = {1.0f, 1.0f, 1.0f};
}

class GeoguessrResumeTest : public GameLogicTest {
 protected:
  void SetUp() override {
    GameLogicTest::SetUp();
    // The chase's two pictures: without them a started chase ends at once.
    std::filesystem::create_directories(GameDir() / "VelmoraAssets");
    for (const char* name : {"targetArea1.jpg", "targetArea2.jpg"})
      std::filesystem::copy_file(std::filesystem::path(TRENNIC_SOURCE_DIR) / "assets/game/VelmoraAssets" / name,
                                 GameDir() / "VelmoraAssets" / name);
    Restart();
  }
  // As at the start of a run: nothing read, nothing running.
  static void Restart() {
    for (CActiveEffectSlot& slot : g_ActiveEffects) {
      if (slot.IsUsed()) slot.EndEffect();
    }
    g_bGeoguessrSaveChecked = 0;
    g_bGeoguessrRunning = 0;
    g_nGeoguessrTarget = -1;
    g_dGeoguessrSavedTime = 0.0;
  }
  static bool GeoguessrRuns() { return CountActiveEffectsByName("Forced Geoguessr", true, false, false) > 0; }
};

TEST_F(GeoguessrResumeTest, ASavedChaseWithMoreThanTenSecondsLeftStartsAgainOnce) {
  // Every case under one seed, under which a chase that draws its target anew draws 1: a saved 0 that comes back
  // is the saved one, not a draw.
  constexpr uint32_t kSeed = 4;
  constexpr int32_t kDrawn = 1;
  struct Case {
    const char* save;
    bool starts;
    int32_t target;
  } const cases[] = {
      {"[Geoguessr]\nID=1\nTimer=543.123456\n", true, 1},
      {"[Geoguessr]\nID=0\nTimer=11.900000\n", true, 0},  // the first target
      // A hand-edited number that names none of the two targets counts as none saved.
      {"[Geoguessr]\nID=2\nTimer=543\n", true, kDrawn},
      {"[Geoguessr]\nID=100000000\nTimer=543\n", true, kDrawn},
      {"[Geoguessr]\nTimer=10.999999\n", false, -1},       // whole seconds: 10 is not above 10
      {"[Geoguessr]\nID=1\nTimer=-1\n", false, 1},
      {"[God]\nTimer=500\n", false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.save);
    Restart();
    WriteGameFile("Pandrel/Save.ini", c.save);
    g_bChaosEnabled = true;
    RuntimeSrand(kSeed);
    RunFrames(1);
    EXPECT_EQ(g_bGeoguessrSaveChecked, 1);
    EXPECT_EQ(GeoguessrRuns(), c.starts);
    EXPECT_EQ(g_nGeoguessrTarget, c.target);
    if (c.starts) {
      EXPECT_EQ(g_bGeoguessrRunning, 1);
      EXPECT_GT(g_dGeoguessrSavedTime, 1199.0) << "its whole length again, as its first tick keeps it";
    }
    g_bChaosEnabled = false;
  }
}


TEST_F(GeoguessrResumeTest, TheSaveIsReadAtTheFirstStepInNormalPlayWithChaosOnAndNeverAgain) {
  WriteGameFile("Pandrel/Save.ini", "[Geoguessr]\nID=1\nTimer=300\n");
  RunFrames(1);
  EXPECT_EQ(g_bGeoguessrSaveChecked, 0) << "chaos off";
  g_bChaosEnabled = true;
  sim::SetCameraState(2);
  RunFrames(1);
  EXPECT_EQ(g_bGeoguessrSaveChecked, 0) << "loading";
  sim::SetCameraState(0);
  kPadDisabledControls.Write(Pad(), 1);
  RunFrames(1);
  EXPECT_EQ(g_bGeoguessrSaveChecked, 0) << "controls disabled";
  kPadDisabledControls.Write(Pad(), 0);
  RunFrames(1);
  EXPECT_EQ(g_bGeoguessrSaveChecked, 1);
  EXPECT_TRUE(GeoguessrRuns());

  // Switching chaos off and on reads nothing again.
  for (CActiveEffectSlot& slot : g_ActiveEffects) {
    if (slot.IsUsed()) slot.EndEffect();
  }
  g_bChaosEnabled = false;
  RunFrames(1);
  // Nothing pending any more (a forced end keeps the time that was left, which would start the chase again).
  g_bGeoguessrRunning = 0;
  g_dGeoguessrSavedTime = -1.0;
  WriteGameFile("Pandrel/Save.ini", "[Geoguessr]\nID=0\nTimer=900\n");
  g_bChaosEnabled = true;
  RunFrames(1);
  EXPECT_FALSE(GeoguessrRuns());
  EXPECT_EQ(g_dGeoguessrSavedTime, -1.0);
}

TEST_F(GameLogicTest, TheStepRunsInItsOrderInsideTheHostsGameProcessCall) {
  g_Flying.bFlyingHandling = 1;
  const HostAddr ped = sim::CreatePed(5, kNearby);
  QueuePedForDeletion(ped);
  const std::string deletion = "script 155 #" + std::to_string(sim::ScriptHandle(ped));
  {
    const ChaosGateDouble open(true, [](int phase) { sim::RecordEvent("phase " + std::to_string(phase)); });
    RunFrames(1);
    EXPECT_TRUE(InOrder(sim::Events(), {"host GameProcess", "site GameProcessSite", "worker GameProcessSite", deletion,
                                        WriteEvent(kVehicleDriverSites[0].addr, 5), WriteEvent(kVehicleDriverSites[2].addr, 5),
                                        "phase 0", "host UpdateCranes", "worker CameraProcessCallSite", "phase 2"}));
    EXPECT_EQ(CountEvents(sim::Events(), WriteEvent(kMissionScriptsEntry, 1)), 0);
  }
  const ChaosGateDouble closed(false, [](int phase) { sim::RecordEvent("phase " + std::to_string(phase)); });
  RunFrames(1);
  EXPECT_TRUE(InOrder(sim::Events(), {"worker GameProcessSite", WriteEvent(kVehicleDriverSites[2].addr, 5),
                                      WriteEvent(kMissionScriptsEntry, 1), "host UpdateCranes"}));
  EXPECT_EQ(CountEvents(sim::Events(), "phase 0"), 0);
  g_Flying.bFlyingHandling = 0;
}

}  // namespace
