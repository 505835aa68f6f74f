// The deals game in the simulated host's live world: started by its effects, the van, the intro, customers
// walking up to the parked van, deals, stars, the ends, the integrity guard and the save section.
#include "minigames/deals/distribution_deals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chaos/achievements.h"
#include "chaos/minigame_rewards.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "chaos/chaos_settings.h"
#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/script_commands.h"
#include "sim/draw_log.h"
#include "sim/script/script_world.h"
#include "sim/sim.h"
#include "sim/traffic.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"
#include "trainer/menu_actions.h"
#include "trainer/trainer_settings_globals.h"

namespace {

constexpr int kFps = 30;

class DistributionDealsTest : public testing_support::EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    g_nDifficulty = 3;
  }
  static HostAddr PlayerVan() { return kPedVehicle.Read(GetLocalPlayerPed()); }
  // Past the intro, with the jingle on and the van standing.
  void SkipIntroAndPlayJingle() {
    RunFrames(6 * kFps);  // the intro may be skipped below 15 s
    PressPadButtons(sim::kPadA);  // A skips the intro
    testing_support::RunFramesUntilStill(PlayerVan(), 5 * kFps);
    kVehicleJingle.Write(PlayerVan(), 1);
  }
  // A civilian `distance` units ahead of the van.
  static HostAddr CustomerAt(float distance) {
    const CVector3 van = GetEntityPosition(PlayerVan());
    return sim::CreatePed(5, {van.x + distance, van.y, van.z});
  }
  static bool Drawn(const std::string& text) {
    for (const std::string& t : sim::DrawnTexts())
      if (t == text) return true;
    return false;
  }
  static bool LastMessageHas(const std::u16string& words) {
    return !sim::ShownMessages().empty() && sim::ShownMessages().back().text.find(words) != std::u16string::npos;
  }
  static int32_t Money() { return kPlayerInfoMoney.Read(GetPlayerInfo(0)); }
  static int32_t Wanted() { return kWantedLevel.Read(kPedWanted.Read(GetLocalPlayerPed())); }
};

TEST_F(DistributionDealsTest, TheForcedModeGivesAVanAndAnIntro) {
  Start("Forced Distribution");
  RunFrames(2);
  ASSERT_TRUE(g_Deals.forcedActive);
  const HostAddr van = PlayerVan();
  ASSERT_NE(van, 0u) << "the player sits in the van";
  int32_t model = -1;
  ASSERT_TRUE(FindModelIndexByName("mrwhoop", model));
  EXPECT_EQ(GetEntityModelIndex(van), model);
  EXPECT_EQ(kForcedDistributionEffect.Record()->m_bEnabled, 0) << "the effect runs once";
  EXPECT_GT(sim::Log().cameraHolds, 0) << "the intro holds the camera";
  EXPECT_TRUE(LastMessageHas(u"Mr. Whoopee"));
}

TEST_F(DistributionDealsTest, TheRequirementFollowsTheDifficultyUntilTheCountIsTamperedWith) {
  const int32_t required[] = {15, 25, 30, 40, 50, 50};
  for (int32_t difficulty = 0; difficulty < 6; ++difficulty) {
    g_nDifficulty = difficulty;
    EXPECT_EQ(GetRequiredDistributionDeals(), required[difficulty]) << difficulty;
  }
  Start("Forced Distribution");
  SkipIntroAndPlayJingle();
  SetDistributionDeals(9);
  RunFrames(1);
  EXPECT_FALSE(g_Deals.tampered);
  g_Deals.forcedDeals = 39;  // behind the setter
  RunFrames(1);
  EXPECT_TRUE(g_Deals.tampered);
  EXPECT_GT(GetRequiredDistributionDeals(), 1'000'000);
  EXPECT_TRUE(g_Deals.forcedActive) << "no completion";
}

// A customer who stays near the parked van long enough buys: 15 paid, and every fifth deal a wanted star.
TEST_F(DistributionDealsTest, CustomersWalkUpBuyAndEveryFifthDealBringsAStar) {
  Start("Forced Distribution");
  SkipIntroAndPlayJingle();
  EXPECT_TRUE(LastMessageHas(u"You must reach 40 deals to proceed."));
  const int32_t money = Money();
  SetDistributionDeals(3);
  const HostAddr far = CustomerAt(12.0f);
  CustomerAt(-4.0f);  // already near
  RunFrames(1);
  EXPECT_TRUE(Drawn("Deals Done: 3/40")) << "the counter while the jingle plays";
  EXPECT_TRUE(Drawn("Mode: Forced"));
  RunFrames(7 * kFps);
  // 95 in 100 buy at three deals: the runtime generator's draws for these two buy.
  EXPECT_EQ(g_Deals.forcedDeals, 4) << "the near one after 5 s";
  EXPECT_EQ(Money(), money + 15);
  EXPECT_EQ(Wanted(), 0);
  // The far one walks up within 10 s and buys once it has stood 5 s by the van.
  for (int frame = 0; frame < 15 * kFps && g_Deals.forcedDeals < 5; ++frame) RunFrames(1);
  float distance = 0.0f;
  Distance(GetEntityPosition(far), GetEntityPosition(GetLocalPlayerPed()), distance);
  EXPECT_LT(distance, 6.0f) << "it walked up to the van";
  EXPECT_EQ(g_Deals.forcedDeals, 5);
  EXPECT_EQ(Money(), money + 30);
  EXPECT_EQ(Wanted(), 1) << "the fifth deal";
}

// The van lost or left ends a run; a forced run that ends fewer than 10 deals short of the 40 also unlocks
// "failed near": 31 deals do, 30 do not.
TEST_F(DistributionDealsTest, TheVanDestroyedOrLeftEndsARun) {
  // As the game's explosions leave a car: 523 does nothing to one the scene has made undamageable.
  void (*const blowUp)(HostAddr) = [](HostAddr van) { sim::BlowUpVehicle(van); };
  void (*const getOut)(HostAddr) = [](HostAddr) { ScriptPedLeaveVehicle(kPedVehicle.Read(GetLocalPlayerPed())); };
  struct Case {
    const char* what;
    bool forced;
    void (*lose)(HostAddr van);
    int32_t deals;
    bool failedNear;
  } const cases[] = {
      {"forced, van blown up", true, blowUp, 14, false}, {"forced, player out", true, getOut, 14, false},
      {"minigame, player out", false, getOut, 14, false}, {"forced, 10 short", true, blowUp, 30, false},
      {"forced, 9 short", true, getOut, 31, true},
  };
  g_bAchievementsOn = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FindAchievement("distribution_failed_near_50")->done = false;
    g_Deals.forcedActive = g_Deals.minigameActive = 0;
    c.forced ? StartForcedDistribution() : StartDistributionMinigame();
    SkipIntroAndPlayJingle();
    const HostAddr van = PlayerVan();
    ASSERT_NE(van, 0u);
    c.forced ? SetDistributionDeals(c.deals) : SetDistributionMinigameDeals(c.deals);
    c.lose(van);
    RunFrames(2);
    EXPECT_TRUE(Drawn("Distribution mission over"));
    EXPECT_TRUE(Drawn("Total deals done: " + std::to_string(c.deals)));
    EXPECT_EQ(FindAchievement("distribution_failed_near_50")->done, c.failedNear);
    if (c.forced) {
      EXPECT_TRUE(g_Deals.forcedActive) << "the forced mode starts over";
      EXPECT_EQ(g_Deals.forcedDeals, 0);
      RunFrames(11 * kFps);
      EXPECT_NE(PlayerVan(), 0u) << "with a new van after the end screen";
      EXPECT_NE(PlayerVan(), van);
    } else {
      EXPECT_FALSE(g_Deals.minigameActive);
      EXPECT_TRUE(g_bRewardPending) << "14 deals: 120 s of no chaos";
      EXPECT_EQ(g_nRewardMs, 120000);
      CloseRewardMenu();
    }
  }
}

// The intro takes the player's control every frame (436 0: the game makes him safe and ignored); however the play
// ends during it (switched off by its flag too), control comes back (436 1), and the god mode's proofs and "Everyone
// Ignores Player"'s flag, which the 1 clears whoever set them, are their holders' again.
TEST_F(DistributionDealsTest, APlayEndedInItsIntroGivesControlBack) {
  // As the game's explosions leave a car: 523 does nothing to one the scene has made undamageable.
  void (*const blowUp)(HostAddr) = [](HostAddr van) { sim::BlowUpVehicle(van); };
  void (*const getOut)(HostAddr) = [](HostAddr) { ScriptPedLeaveVehicle(kPedVehicle.Read(GetLocalPlayerPed())); };
  void (*const switchedOff)(HostAddr) = [](HostAddr) { g_Deals.minigameActive = 0; };
  struct Case {
    const char* what;
    void (*lose)(HostAddr van);
  } const cases[] = {{"van blown up", blowUp}, {"player out", getOut}, {"switched off by its flag", switchedOff}};
  ToggleAlwaysGodMode();
  ASSERT_NE(Start("Everyone Ignores Player"), nullptr);
  const auto control = [] { return sim::Script().playerFlags[{0, 436}]; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartDistributionMinigame();
    RunFrames(kFps);
    const HostAddr van = PlayerVan();
    ASSERT_NE(van, 0u);
    ASSERT_EQ(control(), 0) << "in the intro";
    c.lose(van);
    RunFrames(2);
    ASSERT_FALSE(g_Deals.minigameActive);
    EXPECT_EQ(control(), 1) << "control given back";
    EXPECT_EQ(kPlayerCanBeDamaged.Read(GetLocalPlayerPed()), 0) << "god mode's";
    EXPECT_EQ((sim::Script().playerFlags[{0, 959}]), 1) << "still ignored";
    RunFrames(11 * kFps);  // past the end screen
  }
}

// A customer's blip: none while the radar's 32 are all the game's, one once a trace is free, and it goes with the
// minigame's end.
TEST_F(DistributionDealsTest, ACustomersBlipWaitsForAFreeTraceAndGoesWithTheGame) {
  const auto trace = [](uint32_t i) { return kRadarBlips.Addr() + i * kRadarBlipSize; };
  const auto blipsOn = [](HostAddr ped) {
    int n = 0;
    for (const sim::ScriptBlip& blip : sim::ScriptBlips()) n += blip.entity == sim::ScriptHandle(ped) ? 1 : 0;
    return n;
  };
  StartDistributionMinigame();
  SkipIntroAndPlayJingle();
  for (uint32_t i = 0; i < kRadarBlipCount; ++i) kRadarBlipActive.Write(trace(i), 1);
  const HostAddr customer = CustomerAt(12.0f);
  RunFrames(3 * kFps);
  ASSERT_FALSE(sim::ScriptState(customer, 465).empty()) << "he is called over";
  EXPECT_EQ(blipsOn(customer), 0);
  kRadarBlipActive.Write(trace(7), 0);
  RunFrames(2 * kFps);
  ASSERT_EQ(blipsOn(customer), 1) << "at the next call";
  ScriptPedLeaveVehicle(PlayerVan());
  RunFrames(2);
  EXPECT_FALSE(g_Deals.minigameActive);
  EXPECT_EQ(blipsOn(customer), 0);
  EXPECT_EQ(kRadarBlipActive.Read(trace(7)), 0);
}

// The game removes a customer, his blip with him, and a mission's blip takes the radar trace he had: dropping him
// sends no command for his blip (its handle is stale), and the mission's blip stays.
TEST_F(DistributionDealsTest, ACustomerTheGameRemovedLeavesHisTraceToTheNextBlip) {
  StartDistributionMinigame();
  SkipIntroAndPlayJingle();
  const HostAddr customer = CustomerAt(12.0f);
  RunFrames(3 * kFps);
  std::vector<sim::ScriptBlip> blips = sim::ScriptBlips();
  ASSERT_EQ(blips.size(), 1u);
  ASSERT_EQ(blips[0].entity, sim::ScriptHandle(customer));
  const uint32_t trace = blips[0].trace;
  sim::RemoveEntity(customer);
  EXPECT_TRUE(sim::ScriptBlips().empty()) << "his blip went with him";
  int32_t mission = -1;
  kScriptAddBlipForCoord(-300.0f, 100.0f, 20.0f, &mission);
  blips = sim::ScriptBlips();
  ASSERT_EQ(blips.size(), 1u);
  ASSERT_EQ(blips[0].trace, trace);
  const size_t calls = sim::Script().calls.size();
  RunFrames(3 * kFps);
  for (size_t i = calls; i < sim::Script().calls.size(); ++i) EXPECT_NE(sim::Script().calls[i].opcode, 356);
  blips = sim::ScriptBlips();
  ASSERT_EQ(blips.size(), 1u);
  EXPECT_EQ(blips[0].handle, mission);
}

// The save section: read once when chaos may run (a saved "Active" starts the mode again), written every 3 s
// with the file's other sections kept.
class DistributionSaveTest : public testing_support::SimTest {};

TEST_F(DistributionSaveTest, TheSavedModeStartsAgainAndTheOtherSectionsStay) {
  sim::Configure({640, 480, kFps});
  WriteGameFile("Pandrel/Save.ini", "[Geoguessr]\r\nID=7\r\n[Distribution]\r\nActive=1\r\nEverActive=1\r\n");
  RunFrames(1);
  EXPECT_FALSE(g_Deals.forcedActive) << "not before chaos may run";
  g_bChaosEnabled = true;
  RunFrames(1);
  EXPECT_TRUE(g_Deals.forcedActive) << "started again";
  EXPECT_EQ(kForcedDistributionEffect.Record()->m_bEnabled, 0);
  WriteGameFile("Pandrel/Save.ini", "[Geoguessr]\r\nID=7\r\n[God]\r\nDone=1\r\n");
  RunFrames(4 * kFps);
  const std::string save = ReadGameFile("Pandrel/Save.ini");
  EXPECT_NE(save.find("ID=7"), std::string::npos);
  EXPECT_NE(save.find("Done=1"), std::string::npos);
  EXPECT_NE(save.find("[Distribution]"), std::string::npos);
  EXPECT_NE(save.find("Active=1"), std::string::npos);
  EXPECT_NE(save.find("EverActive=1"), std::string::npos);
  g_bChaosEnabled = false;
  g_Deals.forcedActive = 0;
}

}  // namespace
