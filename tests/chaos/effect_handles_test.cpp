// Every effect handle and every rule about effects resolves to exactly the record it means, by its place in the
// catalogue: a renamed effect fails here instead of silently no longer being asked about or tuned.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chaos/effect_handle.h"
#include "chaos/effect_lists.h"
#include "chaos/engine_effects.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "effects/chaos_control.h"
#include "effects/effect_rules.h"
#include "effects/entity_transforms.h"
#include "effects/griefer_jesus.h"
#include "effects/information_overlays.h"
#include "effects/minigame_launchers.h"
#include "effects/player_gifts.h"
#include "effects/player_vehicle_effects.h"
#include "effects/screen_filters.h"
#include "effects/screen_overlays.h"
#include "effects/world_effects.h"
#include "tests/support/sim_fixture.h"

namespace {

constexpr int kNoRecord = -1;  // a name no record of the catalogue bears (yet)

struct Case {
  const EffectHandle* handle;
  int index;  // in the registry
};
const Case kCases[] = {
    {&kMobileRadioEffect, 235},
    {&kOnMission0Effect, 184},
    {&kOnMission1Effect, 348},
    {&kAutosaveOffEffect, 381},
    {&kAllPedsDropNothingEffect, kNoRecord},
    {&kAllPedsDropMostEffect, kNoRecord},
    {&kDefinitiveEditionEffect, 158},
    {&kPortraitModeEffect, 0},
    {&kAntiPortraitModeEffect, 5},
    {&kDvdScreensaverEffect, 1},
    {&kForcedGeoguessrEffect, 412},
    {&kKillPlayerEffect, 58},
    {&kWideClaudeEffect, 345},
    {&kWideTommyEffect, kNoRecord},
    {&kWidePlayerEffect, 190},
    {&kVeryWidePlayerEffect, 191},
    {&kSpawnGrieferJesusEffect, 425},
    {&kSpawnExtremeGrieferJesusEffect, 426},
    {&kSpawnSnailJesusEffect, 444},
    {&kTeleportSnailJesusEffect, 445},
    {&kGuitarHeroMinigameEffect, 433},
    {&kHardcorePvzMinigameEffect, 437},
    {&kForcedDistributionEffect, 453},
    {&kNoControlEffect, 47},
    {&kExitCurrentVehicleEffect, 48},
    {&kEveryoneLeavesAllVehiclesEffect, 35},
    {&kAttackNearestPedEffect, kNoRecord},
    {&kBikiniBottomEffect, kNoRecord},
    {&kEveryoneIgnoresPlayerEffect, 36},
    {&kAddOneDistributionDealEffect, 358},
    {&kAddTwoDistributionDealsEffect, 359},
    {&kResetDistributionDealsEffect, 357},
    {&kNiceEffect, 82},
    {&kGodmodeEffect, 100},
    {&kVotingModeEffect, 15},
    {&kNoVotingEffect, 16},
    {&kLeastVotedWinsEffect, 17},
    {&kCheatCodeVotingEffect, 20},
    {&kAddOneMoreVotingOptionEffect, 18},
    {&kChatControlsTetrisEffect, 447},
    {&kDoubleSubsEffect, 14},
    {&kDisableChaosUiEffect, 25},
    {&kSixteenMinuteFadeoutEffect, 390},
    {&kComboTimeEffect, 12},
    {&kOmegaComboTimeEffect, 13},
    {&kThreeRandomEffectsEffect, 21},
    {&kThirtySecondTimerEffect, 19},
    {&kFamiliarChaosUiEffect, 342},
    {&kTriggerADisabledEffect, 22},
    {&kResetEffectCycleEffect, 439},
    {&kTransRightsEffect, 266},
    {&kSprocketjawEffect, 307},
    {&kPepegaTextEffect, 318},
    {&kCreepypastaModeEffect, 454},
};

class EffectHandlesTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    InitChaosEffects();
  }
  static const CChaosEffect* Expected(int index) { return index == kNoRecord ? nullptr : &g_EffectRegistry[index]; }
};

TEST_F(EffectHandlesTest, EveryHandleResolvesToTheRecordItMeans) {
  for (const Case& c : kCases) EXPECT_EQ(c.handle->Record(), Expected(c.index)) << c.handle->Name();
}

TEST_F(EffectHandlesTest, EveryRuleTouchesARecordOfTheCatalogue) {
  for (const EffectHandle* handle : EffectRuleHandles()) {
    const auto known = std::find_if(std::begin(kCases), std::end(kCases), [&](const Case& c) { return c.handle == handle; });
    ASSERT_NE(known, std::end(kCases)) << handle->Name() << " has no case above";
    ASSERT_NE(known->index, kNoRecord) << handle->Name();
    EXPECT_EQ(handle->Record(), Expected(known->index)) << handle->Name();
  }
}

// The record is kept while the lists stay as they are, and looked up again once they change.
TEST_F(EffectHandlesTest, AHandleFollowsTheListsWhenTheyChange) {
  const EffectHandle nice{"Nice"};
  CChaosEffect& registered = g_EffectRegistry[82];
  ASSERT_EQ(nice.Record(), &registered);
  const std::vector<CChaosEffect*> lists = g_ChaosEffects;
  UnregisterEffect(&registered);
  EXPECT_EQ(nice.Record(), nullptr) << "taken out";
  CChaosEffect other(30000, nullptr, nullptr, "Nice", EFFECT_PHASE_PROCESS, 0);
  RegisterEffect(&other);
  EXPECT_EQ(nice.Record(), &other) << "another record of that name";
  g_ChaosEffects = lists;
  NoteEffectListsChanged();
  EXPECT_EQ(nice.Record(), &registered);
}

// A name that two rows share means the first of them, as the lists' own lookup gives.
TEST_F(EffectHandlesTest, ANameTwoRowsShareMeansTheFirst) {
  const EffectHandle steerBias{"Steer Bias"}, hoverCars{"Hover Cars"};
  EXPECT_EQ(steerBias.Record(), &g_EffectRegistry[84]);
  EXPECT_EQ(hoverCars.Record(), &g_EffectRegistry[201]);
}

// The voting mode bears the name of the mode that is not the setting; the handle finds it, and counts its runs,
// under either name.
TEST_F(EffectHandlesTest, TheVotingModeIsFoundUnderEitherName) {
  CChaosEffect& mode = g_EffectRegistry[15];
  mode.m_szName = "Majority Voting";
  const EffectHandle fresh{"Proportional Voting", "Majority Voting"};
  EXPECT_EQ(fresh.Record(), &mode);
  g_bChaosEnabled = true;
  ASSERT_NE(StartEffect(&mode), nullptr);
  EXPECT_EQ(fresh.CountRuns({.ignoreGate = true}), 1);
  mode.m_szName = "Proportional Voting";
}

// Before the lists are filled a handle finds nothing, and keeps looking.
class EffectHandleBeforeListsTest : public testing_support::SimTest {};
TEST_F(EffectHandleBeforeListsTest, FindsNothingUntilTheListsAreFilled) {
  const EffectHandle nice{"Nice"};
  ASSERT_TRUE(g_ChaosEffects.empty());
  EXPECT_EQ(nice.Record(), nullptr);
  InitChaosEffects();
  EXPECT_EQ(nice.Record(), &g_EffectRegistry[82]);
}

}  // namespace
