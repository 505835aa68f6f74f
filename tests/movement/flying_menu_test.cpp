// The "Flying Handling" page as a player uses it: the flight model row wraps both ways, the line selectors list
// the lines of their kind and store the choice, "Default" clears it, and the number rows take typed values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/menu_engine.h"
#include "movement/flying_handling.h"
#include "tests/menu/menu_test_support.h"

namespace {

using testing_support::kVkBack;
using testing_support::kVkDown;
using testing_support::kVkEnter;
using testing_support::kVkLeft;
using testing_support::kVkRight;
using testing_support::kVkUp;

constexpr int kVkBackspace = 8;

class FlyingMenuTest : public testing_support::MenuTest {
 protected:
  // Options > Fun > Flying Handling, entered: the cursor on "Enabled".
  void OpenFlyingPage() {
    OpenMenu();
    Enter({3, 1});
    Tap(kVkUp);  // the last row
    Tap(kVkEnter);
  }
  // The rows shown that start with the text.
  static std::vector<std::string> RowsStartingWith(const std::string& prefix) {
    std::vector<std::string> rows;
    for (const std::string& text : Texts())
      if (text.rfind(prefix, 0) == 0) rows.push_back(text);
    return rows;
  }
};

TEST_F(FlyingMenuTest, TheFlightModelRowWrapsBothWays) {
  OpenFlyingPage();
  Tap(kVkEnter);  // "Enabled"
  EXPECT_EQ(g_Flying.bFlyingHandling, 1);
  Tap(kVkDown, 2);
  EXPECT_TRUE(Shows("Flight Model < GTA VC Heli >"));
  struct Step {
    int key;
    int32_t model;
    const char* shown;
  };
  for (const Step& step : {Step{kVkRight, 2, "Flight Model < GTA VC Plane >"},
                           Step{kVkRight, 3, "Flight Model < GTA SA Heli >"},
                           Step{kVkRight, 4, "Flight Model < GTA SA Plane >"},
                           Step{kVkRight, 0, "Flight Model < GTA III Dodo >"},
                           Step{kVkLeft, 4, "Flight Model < GTA SA Plane >"}}) {
    Tap(step.key);
    EXPECT_EQ(g_Flying.nFlightModel, step.model);
    RunFrames(1);
    EXPECT_TRUE(Shows(step.shown)) << step.shown;
  }
}

TEST_F(FlyingMenuTest, LineSelectorsListTheirKindAndStoreTheChoice) {
  OpenFlyingPage();
  Tap(kVkDown, 3);  // "Handling"
  Tap(kVkEnter);
  EXPECT_TRUE(Shows("VC Heli Handling: Default"));
  EXPECT_TRUE(Shows("SA Heli Handling: Default"));
  EXPECT_TRUE(Shows("SA Plane Handling: Default"));
  Tap(kVkDown, 2);
  Tap(kVkEnter);  // "SA Plane Handling"
  const std::vector<std::string> planes = {"Default", "Skimmer", "Rustler", "Beagle", "Cropduster", "Stuntplane",
                                           "Shamal", "Nevada", "AT400", "Andromada", "Dodo"};
  // The rows in list order, the page scrolling down them.
  std::vector<std::string> seen;
  for (size_t row = 0; row < planes.size(); ++row) {
    RunFrames(1);
    seen.push_back(g_aMenuSelectedText[g_nMenuDepth]);
    Tap(kVkDown);
  }
  EXPECT_EQ(seen, planes);
  EXPECT_FALSE(Shows("Sparrow")) << "no heli in the plane selector";
  Tap(kVkUp, 5);  // "Shamal"
  Tap(kVkEnter);
  EXPECT_EQ(g_Flying.pSAPlaneLine, &g_aSABuiltLines[6]);
  Tap(kVkBack);
  EXPECT_TRUE(Shows("SA Plane Handling: Shamal"));
  Tap(kVkEnter);
  Tap(kVkUp, 11);  // "Default"
  Tap(kVkEnter);
  EXPECT_EQ(g_Flying.pSAPlaneLine, nullptr);
  Tap(kVkBack);
  EXPECT_TRUE(Shows("SA Plane Handling: Default"));

  Tap(kVkUp);  // "SA Heli Handling": the nine helis
  Tap(kVkEnter);
  for (const char* name : {"Sparrow", "Seasparrow", "Maverick", "News Maverick", "Police Maverick", "Hunter",
                           "Leviathan", "Cargobob", "Raindance"})
    EXPECT_TRUE(Shows(name)) << name;
  EXPECT_FALSE(Shows("Skimmer"));
}

TEST_F(FlyingMenuTest, NumberRowsShowAndTakeTypedValues) {
  OpenFlyingPage();
  Tap(kVkDown, 5);
  EXPECT_EQ(RowsStartingWith("Dodo Height Limit: 100").size(), 1u);
  Tap(kVkEnter);
  Tap(kVkBackspace, 3);  // the text starts as the value
  Type("250");
  Tap(kVkDown);
  Tap(kVkEnter);  // "Set"
  EXPECT_EQ(g_Flying.fDodoHeightLimit, 250.0f);
  Tap(kVkBack);
  EXPECT_EQ(RowsStartingWith("Dodo Height Limit: 250").size(), 1u);
  Tap(kVkDown, 5);
  RunFrames(1);
  EXPECT_EQ(RowsStartingWith("Velocity Multiplier Z: 1").size(), 1u);
  Tap(kVkDown, 2);
  RunFrames(1);
  EXPECT_TRUE(Shows("Affect Bikes ~g~On"));
  Tap(kVkEnter);
  EXPECT_EQ(g_Flying.bFlyingAffectBikes, 0);
  g_Flying.bFlyingAffectBikes = 1;
}

// A velocity multiplier of 0 divides the vehicle's speed by zero and throws it to 0 0 0 under the sea; one too large
// for a float is no number either. Set, both are refused and the row keeps its value; a usable one is taken.
TEST_F(FlyingMenuTest, AVelocityMultiplierOfZeroOrBeyondAFloatIsRefused) {
  OpenFlyingPage();
  Tap(kVkDown, 8);  // "Velocity Multiplier X"
  struct Case {
    std::string typed;
    float kept;
  } const cases[] = {{"0", 1.0f}, {"000", 1.0f}, {"2", 2.0f}, {"0", 2.0f}, {std::string(41, '9'), 2.0f}, {"5", 5.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Tap(kVkEnter);
    Tap(kVkBackspace, 45);
    Type(c.typed);
    Tap(kVkDown);
    Tap(kVkEnter);  // "Set"
    Tap(kVkBack);
    EXPECT_EQ(g_Flying.FlyingVelocityMultiplier.x, c.kept);
  }
}

}  // namespace
