// A save made while a run or an option holds a value the game saves keeps the player's own: the game minute's
// length under "Timelapse", the game's speed under "Slow-mo", the wanted cap under "Never Wanted" and "6 Star Wanted
// Level", his health and armour under "One Hit KO". The module puts his own in before the game's save work runs (the
// save menu's, and the trainer's autosave, which reaches the same work) and the held value stands again at its next
// step; the save, loaded once nothing holds it any more, gives him his own back.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <tuple>

#include "chaos/chaos_effect.h"
#include "core/host_helpers.h"
#include "core/host_holds.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "sim/saves.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"
#include "trainer/autosave.h"

namespace {

constexpr int32_t kSlot = 0;  // the trainer's autosave slot at load

float PlayerHealth() { return kPedHealth.Read(GetLocalPlayerPed()); }
float PlayerArmour() { return kPedArmour.Read(GetLocalPlayerPed()); }

// One value the game saves that a run holds: the player's own as it stands before the run, what the run holds it at,
// and something else the game comes to have after the run, which a load of the save must undo.
struct Held {
  const char* name;
  const char* effect;
  void (*setOwn)();
  float (*read)();
  float own, held, meanwhile;
  void (*setMeanwhile)();
};

void PrintTo(const Held& h, std::ostream* os) { *os << h.name; }

const Held kHeld[] = {
    {"GameMinute", "Timelapse", [] { kMsPerGameMinute.Write(1500); },
     [] { return static_cast<float>(kMsPerGameMinute.Read()); }, 1500.0f, 10.0f, 1000.0f,
     [] { kMsPerGameMinute.Write(1000); }},
    // The player's own speed as the "Timescale" row sets it.
    {"TimeScale", "Slow-mo", [] { g_TimeScaleHold.SetOwn(0.9f); }, [] { return kTimeScale.Read(); }, 0.9f, 0.5f, 0.8f,
     [] { kTimeScale.Write(0.8f); }},
    {"WantedCapUnderNeverWanted", "Never Wanted", [] { sim::SetMaxWantedLevelByScript(4); },
     [] { return static_cast<float>(kMaxWantedLevel.Read()); }, 4.0f, 0.0f, 2.0f,
     [] { sim::SetMaxWantedLevelByScript(2); }},
    {"WantedCapUnderSixStars", "6 Star Wanted Level", [] { sim::SetMaxWantedLevelByScript(3); },
     [] { return static_cast<float>(kMaxWantedLevel.Read()); }, 3.0f, 6.0f, 1.0f,
     [] { sim::SetMaxWantedLevelByScript(1); }},
    {"Health", "One Hit KO", [] { kPedHealth.Write(GetLocalPlayerPed(), 80.0f); }, PlayerHealth, 80.0f, 0.001f, 30.0f,
     [] { kPedHealth.Write(GetLocalPlayerPed(), 30.0f); }},
    {"Armour", "One Hit KO", [] { kPedArmour.Write(GetLocalPlayerPed(), 50.0f); }, PlayerArmour, 50.0f, 0.0f, 0.0f,
     [] { kPedArmour.Write(GetLocalPlayerPed(), 0.0f); }},
};

// How the game is saved: from its save menu, or by the trainer's autosave at the host's autosave point.
struct SaveWay {
  const char* name;
  void (*save)();
};

void PrintTo(const SaveWay& w, std::ostream* os) { *os << w.name; }

const SaveWay kSaveWays[] = {
    {"SaveMenu", [] { sim::SaveFromMenu(kSlot); }},
    {"Autosave",
     [] {
       g_bAutosaveEnabled = 1;
       sim::ReachAutosaveTrigger();
       sim::RunFrames(1);
     }},
};

class SaveHoldsTest : public testing_support::EffectTest,
                      public ::testing::WithParamInterface<std::tuple<Held, SaveWay>> {};

TEST_P(SaveHoldsTest, TheSaveKeepsThePlayersOwnAndTheHeldValueStandsAgainAfterIt) {
  const auto& [value, way] = GetParam();
  value.setOwn();
  CChaosEffect* run = Start(value.effect);
  ASSERT_NE(run, nullptr);
  RunFrames(2);
  ASSERT_FLOAT_EQ(value.read(), value.held);

  const size_t saves = sim::Saves().slots.size();
  way.save();
  ASSERT_EQ(sim::Saves().slots.size(), saves + 1);
  RunFrames(1);
  EXPECT_FLOAT_EQ(value.read(), value.held) << "the run holds on after the save";

  End(run);
  RunFrames(2);
  value.setMeanwhile();
  RunFrames(1);
  ASSERT_FLOAT_EQ(value.read(), value.meanwhile);
  ASSERT_TRUE(sim::LoadSave(kSlot));
  RunFrames(3);
  EXPECT_FLOAT_EQ(value.read(), value.own) << "the save holds the player's own, and nothing holds it after the load";
}

INSTANTIATE_TEST_SUITE_P(Values, SaveHoldsTest, ::testing::Combine(::testing::ValuesIn(kHeld), ::testing::ValuesIn(kSaveWays)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

using SaveHoldsOrderTest = testing_support::EffectTest;

// The game's save work runs its work before a save and then the save itself with nothing of the module's between:
// the own value is in before the first, and the held one back only after the second (here, at the module's next step).
TEST_F(SaveHoldsOrderTest, TheOwnValueIsInForTheWholeSaveWork) {
  CChaosEffect* run = Start("Timelapse");
  RunFrames(2);
  sim::SaveFromMenu(kSlot);
  EXPECT_EQ(kMsPerGameMinute.Read(), 1000) << "nothing of the module's ran since the save";
  EXPECT_EQ(sim::Saves().saves.at(kSlot).msPerGameMinute, 1000);
  RunFrames(1);
  EXPECT_EQ(kMsPerGameMinute.Read(), 10);
  End(run);
  RunFrames(1);
  EXPECT_EQ(kMsPerGameMinute.Read(), 1000);
}

// Two saves before the module's next step, and a run that ends between the save and that step: the own value goes in
// once, and what stands after is the player's own (the run's end) or the run's (it holds on).
TEST_F(SaveHoldsOrderTest, TwoSavesInARowAndARunEndedBeforeTheNextStep) {
  sim::SetMaxWantedLevelByScript(4);
  CChaosEffect* sixStars = Start("6 Star Wanted Level");
  CChaosEffect* timelapse = Start("Timelapse");
  RunFrames(2);
  sim::SaveFromMenu(kSlot);
  sim::SaveFromMenu(kSlot + 1);
  EXPECT_EQ(sim::Saves().saves.at(kSlot + 1).maxWantedLevel, 4);
  EXPECT_EQ(sim::Saves().saves.at(kSlot + 1).msPerGameMinute, 1000);
  End(sixStars);
  RunFrames(2);
  EXPECT_EQ(kMaxWantedLevel.Read(), 4) << "the cap that stood before the run";
  EXPECT_EQ(kMsPerGameMinute.Read(), 10) << "Timelapse holds on";
  End(timelapse);
}

}  // namespace
