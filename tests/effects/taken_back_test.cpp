// Blips and fires the game takes back while the run that made them still runs: the save repair or a loaded save
// frees a blip's radar trace, the game's scripts free a fire's place, and the next blip or fire may take it, in a
// later frame or the same one. The run's end then leaves alone what is no longer its own (a command with a stale
// blip handle is a host fault the fixture fails on).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "chaos/chaos_effect.h"
#include "core/host_helpers.h"
#include "core/script_fires.h"
#include "kit/host_fires.h"
#include "kit/host_save.h"
#include "kit/host_vars.h"
#include "kit/script_commands.h"
#include "sim/saves.h"
#include "sim/script/script_world.h"
#include "tests/support/effect_fixture.h"
#include "trainer/menu_actions.h"

namespace {

using testing_support::EffectTest;

// ---- blips ----

HostAddr Trace(uint32_t i) { return kRadarBlips.Addr() + i * kRadarBlipSize; }

// What the game's own scripts do with a blip, as they would: straight through the commands.
int32_t GameBlipAt(float x) {
  int32_t blip = -1;
  kScriptAddBlipForCoord(x, 100.0f, 20.0f, &blip);
  return blip;
}
void SaveIntoSlot(int32_t slot) { kSaveGameToSlot(kSaveManager.Addr(), slot); }

struct BlipCase {
  const char* name;
  void (*before)();    // what the game did before the run's blip
  void (*takeBack)();  // how the game takes the run's trace back
  bool newBlip;        // a later blip ("Create Radar Blip") then takes the trace
};

void PrintTo(const BlipCase& c, std::ostream* os) { *os << c.name; }

const BlipCase kBlipCases[] = {
    {"TheSaveRepairClearsItAndANewBlipTakesItsTrace", [] {}, FixPermanentSaveAlterations, true},
    // The save holds the game's blip in that trace, with the generation it had then.
    {"ALoadedSaveBringsBackTheGamesBlipInItsTrace",
     [] {
       const int32_t game = GameBlipAt(-300.0f);
       SaveIntoSlot(2);
       kScriptRemoveBlip(game);
     },
     [] { ASSERT_TRUE(sim::LoadSave(2)); }, false},
    // Saved before the trace was ever taken: the load frees it with its first generation, and the next blip takes
    // the generation, and the handle, the run's blip had.
    {"ALoadedSaveFromBeforeFreesItsTraceAndANewBlipTakesIt", [] { SaveIntoSlot(3); },
     [] { ASSERT_TRUE(sim::LoadSave(3)); }, true},
};

class BlipsTakenBackTest : public EffectTest, public ::testing::WithParamInterface<BlipCase> {};

TEST_P(BlipsTakenBackTest, TheRunsEndLeavesTheTraceToWhatHoldsItNow) {
  const BlipCase& c = GetParam();
  c.before();
  CChaosEffect* run = Start("Create Large Radar Blip");
  ASSERT_EQ(sim::ScriptBlips().size(), 1u);
  const sim::ScriptBlip ours = sim::ScriptBlips()[0];
  RunFrames(1);
  c.takeBack();
  RunFrames(1);
  if (c.newBlip) {
    ASSERT_EQ(kRadarBlipActive.Read(Trace(ours.trace)), 0) << "freed";
    Start("Create Radar Blip");
  }
  ASSERT_NE(kRadarBlipActive.Read(Trace(ours.trace)), 0) << "held by another blip";
  const std::vector<sim::ScriptBlip> held = sim::ScriptBlips();
  const size_t calls = sim::Script().calls.size();
  RunOut(run);
  for (size_t i = calls; i < sim::Script().calls.size(); ++i) EXPECT_NE(sim::Script().calls[i].opcode, 356);
  ASSERT_EQ(sim::ScriptBlips().size(), held.size());
  EXPECT_EQ(sim::ScriptBlips()[0].handle, held[0].handle) << "the blip there now stays";
  EXPECT_NE(kRadarBlipActive.Read(Trace(ours.trace)), 0);
}

INSTANTIATE_TEST_SUITE_P(Blips, BlipsTakenBackTest, ::testing::ValuesIn(kBlipCases),
                         [](const ::testing::TestParamInfo<BlipCase>& info) { return std::string(info.param.name); });

// ---- fires ----

int32_t MissionFireOnNothing() { return sim::StartMissionFire({805.0f, -930.0f, 34.75f}); }
// A mission's fire on another ped (one on the run's own would be the run's fire to the module: what burns is all
// that tells a fire apart within a frame).
int32_t MissionSetsAPedOnFire() {
  int32_t fire = -1;
  kScriptSetPedOnFire(sim::CreatePed(5, {806.0f, -925.0f, 35.75f}), &fire);
  return fire;
}

// When the game takes the place back, against the run's frames. The game's clock stands within a frame: a fire
// that takes the place in the frame the run's started has the same word at +0x1C as the run's.
enum class Retake {
  kLaterFrame,                // a frame after the run's fire started; the frames after it see the place taken
  kFrameTheRunStarted,        // in the frame the run's fire started, at the same millisecond
  kFrameTheRunEnds,           // in the frame the run ends, before any step of the module's looks at the place again
  kFrameTheRunStartsAndEnds,  // the run starts and ends in the one millisecond, the place retaken between
};

struct FireCase {
  const char* name;
  int32_t (*next)();  // the game's fire that takes the freed place next, its index; or null for none
  Retake when;
};

void PrintTo(const FireCase& c, std::ostream* os) { *os << c.name; }

const FireCase kFireCases[] = {
    {"TheGameFreesItsPlace", nullptr, Retake::kLaterFrame},
    {"AMissionsFireOnNothingTakesItsPlace", MissionFireOnNothing, Retake::kLaterFrame},
    {"AMissionSetsAPedOnFireInItsPlace", MissionSetsAPedOnFire, Retake::kLaterFrame},
    {"AMissionsFireOnNothingTakesItsPlaceInTheSameMillisecond", MissionFireOnNothing, Retake::kFrameTheRunStarted},
    {"AMissionsFireOnNothingTakesItsPlaceInTheFrameTheRunEnds", MissionFireOnNothing, Retake::kFrameTheRunEnds},
    {"AMissionSetsAPedOnFireInItsPlaceInTheFrameTheRunEnds", MissionSetsAPedOnFire, Retake::kFrameTheRunEnds},
    {"AMissionsFireOnNothingTakesItsPlaceInTheMillisecondTheRunStartsAndEnds", MissionFireOnNothing,
     Retake::kFrameTheRunStartsAndEnds},
    {"AMissionSetsAPedOnFireInItsPlaceInTheMillisecondTheRunStartsAndEnds", MissionSetsAPedOnFire,
     Retake::kFrameTheRunStartsAndEnds},
};

class FiresTakenBackTest : public EffectTest, public ::testing::WithParamInterface<FireCase> {};

TEST_P(FiresTakenBackTest, AreNoLongerTheRunsAndItsEndLeavesThemBurning) {
  const FireCase& c = GetParam();
  CChaosEffect* run = Start("Ignite Player");
  ASSERT_EQ(CountModuleFires(), 1);
  ASSERT_EQ(sim::BurningFires().size(), 1u);
  const int32_t ours = sim::BurningFires()[0].index;
  const bool sameMillisecond = c.when == Retake::kFrameTheRunStarted || c.when == Retake::kFrameTheRunStartsAndEnds;
  if (!sameMillisecond) RunFrames(1);
  // A mission's script clears every script fire; the next fire takes the first free place, the run's.
  const size_t calls = sim::Script().calls.size();
  sim::RemoveAllScriptFires();
  const int32_t next = c.next ? c.next() : -1;
  if (c.next) {
    ASSERT_EQ(next, ours);
  }
  if (c.when == Retake::kFrameTheRunEnds || c.when == Retake::kFrameTheRunStartsAndEnds) {
    End(run);
  } else {
    RunFrames(1);
    EXPECT_EQ(CountModuleFires(), 0) << "no longer the run's";
    RunOut(run);
  }
  for (size_t i = calls; i < sim::Script().calls.size(); ++i) EXPECT_NE(sim::Script().calls[i].opcode, 721);
  const std::vector<sim::BurningFire> burning = sim::BurningFires();
  if (!c.next) {
    EXPECT_TRUE(burning.empty());
    return;
  }
  ASSERT_EQ(burning.size(), 1u) << "the mission's fire burns on";
  EXPECT_EQ(burning[0].index, next);
  EXPECT_TRUE(burning[0].script);
}

INSTANTIATE_TEST_SUITE_P(Fires, FiresTakenBackTest, ::testing::ValuesIn(kFireCases),
                         [](const ::testing::TestParamInfo<FireCase>& info) { return std::string(info.param.name); });

}  // namespace
