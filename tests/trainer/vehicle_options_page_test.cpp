// "Vehicle Options", driven through the menu as a player would: its rows in order, each row's work on the
// options or the player's vehicle, and every row with the player on foot.
#include <functional>
#include <string>
#include <vector>

#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "menu/menu_engine.h"
#include "sim/script/script_world.h"
#include "sim/world.h"
#include "sim/world_state.h"
#include "tests/menu/menu_test_support.h"
#include "trainer/menu_actions.h"
#include "trainer/movement_options.h"
#include "trainer/patch_toggles.h"

namespace {

using testing_support::kVkBack;
using testing_support::kVkDown;
using testing_support::kVkEnter;
using testing_support::kVkLeft;
using testing_support::kVkRight;
using testing_support::kVkUp;

// Rows are counted from 0, so this is the third row of the menu's first level. OpenPage enters it
// before the rows of its path.
constexpr int kVehicleOptionsRow = 2;
// Each constant is both the number of Down presses from the first row and the row's place in the
// list that EveryLevelShowsItsRowsInOrder checks. A row added in the middle shifts the numbers
// after it, and the bare row numbers in the case tables below shift with them.
constexpr int kGodMode = 0, kSavedCar = 1, kOther = 2, kColors = 3, kTurbo = 4, kSuperbrake = 5,
              kFastCornering = 6, kAdvancedCornering = 7, kGravity = 8, kAirControl = 9, kHydraulics = 10,
              kInstantExit = 11;
// Rows of "Other".
constexpr int kBuoyancy = 4, kWarpForward = 13, kWarpDistance = 15, kBreakLights = 16;
// The "Carcols Color 2" case looks up this same model's colour table, so the spawned car and the
// lookup have to share the constant.
constexpr int16_t kCarModel = 90;

class VehicleOptionsPageTest : public testing_support::MenuTest {
 protected:
  static HostAddr Player() { return sim::PlayerPed(); }
  // A car in front of the player, facing +x, with him at the wheel.
  static HostAddr Drive() {
    // Four units along x from the player's start, so the car does not stand on top of him. The new
    // car is returned and has the player as its driver, which the page's rows go by when they look
    // for a vehicle.
    const HostAddr car = sim::CreateVehicle(kCarModel, {sim::kPlayerStart.x + 4.0f, sim::kPlayerStart.y,
                                                         sim::kPlayerStart.z});
    sim::SetEntityHeading(car, 90.0f);
    sim::SetDriver(car, Player());
    return car;
  }
  static CVector3 Position(HostAddr entity) { return kit::Read<CVector3>(kEntityPosition.Addr(entity)); }
  // Read from the car's own matrix, so that the warp targets follow the axis the host really holds
  // and not a direction worked out from the heading.
  static CVector3 Forward(HostAddr entity) {
    return kit::Read<CVector3>(GetEntityMatrix(entity) + kMatrixForward);
  }
  // Opens the menu on "Vehicle Options", then enters the rows of the path below it.
  void OpenPage(const std::vector<int>& path = {}) {
    // An empty path stays on the page itself. {kOther, kBreakLights} goes two levels further down,
    // which makes g_nMenuDepth 3: the page is depth 1 and each submenu adds one.
    OpenMenu();
    Enter({kVehicleOptionsRow});
    Enter(path);
    RunFrames(1);
  }
  // Moves down to `row` of the current level (paging by ten with Right on long lists) and presses Enter.
  void Activate(int row, bool paged = false) {
    // Counts from the first row, so the cursor must be there, as it is after CloseMenu and
    // OpenPage. Paged, row 200 takes 20 presses of Right and none of Down; unpaged, Right is
    // tapped 0 times.
    Tap(kVkRight, paged ? row / 10 : 0);
    Tap(kVkDown, paged ? row % 10 : row);
    Tap(kVkEnter);
  }
  // The rows of the current level on screen, top to bottom (the menu's title, counter and hint left out).
  static std::vector<std::string> RowsShown(const std::vector<std::string>& expected) {
    std::vector<std::string> shown;
    // The outer loop runs over the texts on screen, so the result has the screen's order and a
    // misplaced row makes the comparison fail. A row may carry a coloured state after its name, as
    // in "Left Headlight ~g~On", and is returned by its bare name. Asking for the space and tilde
    // keeps "Color 1" from matching "Color 10". Texts that are not in the list are passed over, so
    // the counter has to vouch for the number of rows.
    for (const auto& text : Texts())
      for (const auto& row : expected)
        if (text == row || text.rfind(row + " ~", 0) == 0) shown.push_back(row);
    return shown;
  }
  // Returns a copy, so keep an element by value: a reference into it would dangle once the
  // statement ends. The first three floats of a mark are its position.
  static std::vector<std::vector<float>> Markers() { return sim::Script().markers; }
  // A negative distance goes backwards: Along(start, forward, -0.5f) lies half a unit behind the
  // start.
  static CVector3 Along(CVector3 from, CVector3 axis, float distance) {
    return {from.x + axis.x * distance, from.y + axis.y * distance, from.z + axis.z * distance};
  }
  static void ExpectAt(CVector3 actual, CVector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
  }
  // Closes the menu and puts every level back on its first row, with the page's switches off, for the next case.
  void CloseMenu() {
    Tap(testing_support::kVkMenuToggle);
    // OpenPage and Activate press Down from wherever a level's cursor was left. Had the last case
    // ended on row 200 of a colour list, the next visit to that depth would begin there and press
    // Enter on the wrong row.
    g_nMenuDepth = 0;
    for (int& selection : g_anMenuSelection) selection = 0;
    // A switch left on would go on working in the frames of the next case. The numeric settings
    // are not put back here, so a value stepped in one case keeps its new value in the cases after
    // it.
    for (uint8_t* option : {&g_bCarHealthLoop, &g_bCarFixLoop, &g_bCarNoDamage, &g_bSpinnyCar, &g_bDriveOnWalls,
                            &g_bSpeedBoostEnabled, &g_bSuperbrakeEnabled, &g_bFastCornerEnabled, &g_bAdvFastCornerOn,
                            &g_bCarGravityEnabled, &g_bAirControl, &g_bHydraulics})
      *option = 0;
  }
};

TEST_F(VehicleOptionsPageTest, EveryLevelShowsItsRowsInOrder) {
  const HostAddr car = Drive();
  // The "Buoyancy" row shows the car's own value and not a setting of the menu, so it is given one
  // here for the row to show as "< 3.5  >".
  kEntityBuoyancy.Write(car, 3.5f);
  // A screen holds ten rows, so longer levels list their first ten here and the counter gives the
  // total: "1/23" is the cursor on the first of the 23 rows of "Other". The names include the
  // starting values of the settings, so a changed default has to be changed here too.
  const struct {
    std::vector<int> path;
    const char* counter;
    std::vector<std::string> rows;  // the first screen of the level
  } cases[] = {
      {{}, "1/12", {"Car God Mode", "Saved Car Options", "Other", "Colors", "Turbo", "Superbrake", "Fast Cornering",
                    "Advanced Fast Cornering", "Gravity Modifier", "Air Control"}},
      {{kGodMode}, "1/3", {"Special Car Godmode", "Car Fix Loop", "Disable Damage"}},
      {{kSavedCar}, "1/5", {"Save Current Car", "Force Engine On", "Warp Into Car", "Fix Car", "Unsave Saved Car"}},
      {{kOther}, "1/23", {"Force Engine On", "Spinning Car", "Spin Speed < 1  >", "Cycle Through Passenger Seats",
                          "Buoyancy < 3.5  >", "Fuck Car Completely", "Lock Car Doors", "Lock Car Doors (Both Sides)",
                          "Unlock Car Doors", "Car Visible"}},
      {{kOther, kBreakLights}, "1/4", {"Left Headlight", "Right Headlight", "Left Taillight", "Right Taillight"}},
      {{kColors}, "1/3", {"Color 1", "Color 2", "Carcols Entries"}},
      {{kColors, 0}, "1/255", {"black", "white", "police car blue", "cherry red", "midnight blue",
                               "temple curtain purple", "taxi yellow", "striking blue", "light blue grey", "hoods"}},
      {{kColors, 2}, "1/8", {"Color 1", "Color 2", "Color 3", "Color 4", "Color 5", "Color 6", "Color 7", "Color 8"}},
      {{kTurbo}, "1/2", {"Turbo Amount: 1", "Speed Boost"}},
      {{kSuperbrake}, "1/2", {"Superbrake Amount: 0", "Superbrake"}},
      {{kFastCornering}, "1/2", {"Cornering Amount: 0", "Fast Cornering"}},
      {{kAdvancedCornering}, "1/5", {"Cornering Base Amount: 0.10", "Cornering Max Speed: 5.0",
                                     "Cornering Multiplier: 0.01", "Advanced Fast Cornering", "Current Amount: 0"}},
      {{kGravity}, "1/2", {"Added Gravity Amount: 0", "Car Gravity Modifier"}},
  };
  // One car serves all the cases, as they open levels and read them without activating a row that
  // acts on it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows.front());
    OpenPage(c.path);
    EXPECT_EQ(RowsShown(c.rows), c.rows);
    EXPECT_TRUE(Shows(c.counter));
    CloseMenu();
  }
  // The last rows of the top level and of "Other".
  OpenPage();
  // Up from the first row wraps to the last one, which scrolls the end of the level onto the
  // screen.
  Tap(kVkUp);
  RunFrames(1);
  EXPECT_EQ(RowsShown({"Hydraulics", "Instant Vehicle Exit"}),
            (std::vector<std::string>{"Hydraulics", "Instant Vehicle Exit"}));
  CloseMenu();
  OpenPage({kOther});
  Tap(kVkUp);
  RunFrames(1);
  const std::vector<std::string> otherTail = {"Car Invisible", "Car Solid", "Car Non-Solid", "Warp Forward",
                                              "Warp Backward", "Warp Distance < 1.0  >", "Break Lights",
                                              "Drive on Walls", "Make Car Go Spinny", "Spin Burst Speed < 2.5  >",
                                              "Spin Burst X", "Spin Burst Y", "Spin Burst Z"};
  // The 13 names are rows 10 to 22, and the screen has room for the last ten, from "Warp Forward"
  // on. The three names before them are passed to RowsShown as well, so the check fails if the
  // screen has not scrolled fully to the end.
  EXPECT_EQ(RowsShown(otherTail), std::vector<std::string>(otherTail.end() - 10, otherTail.end()));
}

TEST_F(VehicleOptionsPageTest, ActivatedRowsChangeTheirOptionOrTheVehicle) {
  // The check gets the car as an argument because the table is built before any car exists; each
  // case then makes its own.
  struct Case {
    const char* name;
    std::vector<int> path;  // the submenus below "Vehicle Options"
    int row;
    std::function<void(HostAddr car)> check;
    bool paged = false;
  };
  // One Enter turns a switch from 0 to 1, while "Spin Burst Y" is on to begin with and so ends at
  // 0. For a light, status 1 means broken. "Make Car Go Spinny" gives the car the default burst
  // speed, the 2.5 that its row shows.
  const Case cases[] = {
      {"Special Car Godmode", {kGodMode}, 0, [](HostAddr) { EXPECT_EQ(g_bCarHealthLoop, 1); }},
      {"Car Fix Loop", {kGodMode}, 1, [](HostAddr) { EXPECT_EQ(g_bCarFixLoop, 1); }},
      {"Disable Damage", {kGodMode}, 2, [](HostAddr) { EXPECT_EQ(g_bCarNoDamage, 1); }},
      {"Save Current Car", {kSavedCar}, 0, [](HostAddr car) { EXPECT_EQ(SavedCar(), car); }},
      {"Force Engine On", {kOther}, 0,
       [](HostAddr car) { EXPECT_TRUE(kVehicleFlags1F5.Read(car) & kVehicleEngineOn); }},
      {"Spinning Car", {kOther}, 1, [](HostAddr) { EXPECT_EQ(g_bSpinnyCar, 1); }},
      {"Lock Car Doors (Both Sides)", {kOther}, 7, [](HostAddr car) { EXPECT_EQ(kVehicleDoorLock.Read(car), 4); }},
      {"Car Invisible", {kOther}, 10, [](HostAddr car) { EXPECT_FALSE(kEntityFlagsB.Read(car) & kEntityVisible); }},
      {"Car Non-Solid", {kOther}, 12,
       [](HostAddr car) { EXPECT_FALSE(kEntityFlags.Read(car) & kEntityUsesCollision); }},
      {"Right Taillight", {kOther, kBreakLights}, 3, [](HostAddr car) { EXPECT_EQ(sim::LightStatus(car, 3), 1); }},
      {"Drive on Walls", {kOther}, 17, [](HostAddr) { EXPECT_EQ(g_bDriveOnWalls, 1); }},
      {"Make Car Go Spinny", {kOther}, 18,
       [](HostAddr car) { EXPECT_EQ(kit::Read<CVector3>(kEntityTurnSpeed.Addr(car)).z, 2.5f); }},
      {"Spin Burst Y", {kOther}, 21, [](HostAddr) { EXPECT_EQ(g_bBurstSpinnyY, 0); }},
      {"Color 1: cherry red", {kColors, 0}, 3, [](HostAddr car) { EXPECT_EQ(ScriptGetCarColours(car), 3); }},
      {"Color 2: 200", {kColors, 1}, 200, [](HostAddr car) { EXPECT_EQ(ScriptGetCarColour2(car), 200); }, true},
      {"Carcols Color 2", {kColors, 2}, 1,
       [](HostAddr car) {
         // The expected colour is read from the model's own table, so no colour number is fixed
         // here. Row 1 of the list stands for the second byte, hence the + 1.
         const HostAddr model = GetModelInfo(kCarModel);
         EXPECT_EQ(ScriptGetCarColours(car), kit::Read<uint8_t>(kModelInfoColour1.Addr(model) + 1));
       }},
      {"Speed Boost", {kTurbo}, 1, [](HostAddr) { EXPECT_EQ(g_bSpeedBoostEnabled, 1); }},
      {"Superbrake", {kSuperbrake}, 1, [](HostAddr) { EXPECT_EQ(g_bSuperbrakeEnabled, 1); }},
      {"Fast Cornering", {kFastCornering}, 1, [](HostAddr) { EXPECT_EQ(g_bFastCornerEnabled, 1); }},
      {"Advanced Fast Cornering", {kAdvancedCornering}, 3, [](HostAddr) { EXPECT_EQ(g_bAdvFastCornerOn, 1); }},
      {"Car Gravity Modifier", {kGravity}, 1, [](HostAddr) { EXPECT_EQ(g_bCarGravityEnabled, 1); }},
      {"Air Control", {}, kAirControl, [](HostAddr) { EXPECT_EQ(g_bAirControl, 1); }},
      {"Hydraulics", {}, kHydraulics, [](HostAddr) { EXPECT_EQ(g_bHydraulics, 1); }},
      {"Instant Vehicle Exit", {}, kInstantExit, [](HostAddr) { EXPECT_EQ(g_bInstantVehicleExit, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new car for each case, so that a lock, a hidden body or a colour from an earlier row
    // cannot pass for the work of this one.
    const HostAddr car = Drive();
    OpenPage(c.path);
    Activate(c.row, c.paged);
    RunFrames(1);
    c.check(car);
    // Activating a row neither opens nor leaves a level. "Air Control" has an empty path and stays
    // at depth 1, "Right Taillight" has two submenus and stays at 3.
    EXPECT_EQ(g_nMenuDepth, static_cast<int>(c.path.size()) + 1) << "back on the row's level";
    CloseMenu();
  }
}

// Left and Right change each value by its step, as far as the player likes: no value here has a bound.
TEST_F(VehicleOptionsPageTest, ValueRowsStepWithoutBounds) {
  const HostAddr car = Drive();
  kEntityBuoyancy.Write(car, 0.5f);
  // Each expected value is the starting value plus the presses times the step. Spin Speed goes 1 -
  // 3 x 1 = -2, Spin Burst Speed 2.5 - 30 x 0.1 = -0.5, Cornering Base Amount 0.10 - 12 x 0.01 =
  // -0.02. Buoyancy starts from the 0.5 written above and steps by 1. No two cases share a
  // setting, so their order does not matter.
  const struct {
    const char* name;
    std::vector<int> path;
    int row;
    int key, presses;
    // Read as a double, so whole-number and float settings go through the same comparison.
    std::function<double()> value;
    double expected;
  } cases[] = {
      {"Spin Speed", {kOther}, 2, kVkLeft, 3, [] { return g_nSpinnyCarScale; }, -2},
      {"Buoyancy", {kOther}, kBuoyancy, kVkRight, 2, [car] { return kEntityBuoyancy.Read(car); }, 2.5},
      {"Warp Distance", {kOther}, kWarpDistance, kVkRight, 3, [] { return g_fCarWarpScale; }, 1.3},
      {"Spin Burst Speed", {kOther}, 19, kVkLeft, 30, [] { return g_fBurstSpinnySpeed; }, -0.5},
      {"Turbo Amount", {kTurbo}, 0, kVkRight, 2, [] { return g_nSpeedBoostSetting; }, 3},
      {"Superbrake Amount", {kSuperbrake}, 0, kVkLeft, 1, [] { return g_nSuperbrakeSetting; }, -1},
      {"Cornering Amount", {kFastCornering}, 0, kVkRight, 1, [] { return g_nFastCornerSetting; }, 1},
      {"Cornering Base Amount", {kAdvancedCornering}, 0, kVkLeft, 12, [] { return g_fAdvFastCornerBase; }, -0.02},
      {"Cornering Max Speed", {kAdvancedCornering}, 1, kVkRight, 1, [] { return g_fAdvFastCornerMax; }, 5.1},
      {"Cornering Multiplier", {kAdvancedCornering}, 2, kVkRight, 1, [] { return g_fAdvFastCornerMult; }, 0.02},
      {"Added Gravity Amount", {kGravity}, 0, kVkLeft, 2, [] { return g_nCarGravitySetting; }, -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenPage(c.path);
    Tap(kVkDown, c.row);
    Tap(c.key, c.presses);
    // Compared with a tolerance, because steps such as 0.1 have no exact float value and thirty of
    // them add up their rounding.
    EXPECT_NEAR(c.value(), c.expected, 1e-4);
    Tap(kVkEnter);  // Enter on a value row changes nothing and stays on the level
    EXPECT_EQ(g_nMenuDepth, static_cast<int>(c.path.size()) + 1);
    CloseMenu();
  }
}

TEST_F(VehicleOptionsPageTest, WarpRowsMarkTheTargetAndMoveTheCarAlongItsForwardAxis) {
  const HostAddr car = Drive();
  // Taken before the first warp. Later targets are all measured from this point, with the
  // distances so far added up.
  const CVector3 start = Position(car);
  const CVector3 forward = Forward(car);
  OpenPage({kOther});
  Tap(kVkDown, kWarpForward);
  // Walking down to the row has already run frames that may have left marks, so the count starts
  // afresh: two frames of three marks make six.
  sim::Script().markers.clear();
  RunFrames(2);
  ASSERT_EQ(Markers().size(), 6u) << "three marks a frame";
  ExpectAt({Markers()[0][0], Markers()[0][1], Markers()[0][2]}, Along(start, forward, 1.0f));
  EXPECT_EQ(Markers()[0][3], 2.5f);
  ExpectAt(Position(car), start);  // resting on the row moves nothing

  Tap(kVkEnter);
  ExpectAt(Position(car), Along(start, forward, 1.0f));
  EXPECT_EQ(g_nMenuDepth, 2);
  // The second warp starts from where the first one put the car, so the distances add up to 2.
  Tap(kVkEnter);
  ExpectAt(Position(car), Along(start, forward, 2.0f));

  // Warp Backward over a longer distance, set on the distance row, which marks the forward target meanwhile.
  Tap(kVkDown, 2);
  Tap(kVkRight, 15);  // 2.5
  // Marks pile up over the frames, so the last one belongs to the newest distance. The car stands
  // at 2.0, which puts the forward target at 4.5.
  const std::vector<float> mark = Markers().back();
  ExpectAt({mark[0], mark[1], mark[2]}, Along(start, forward, 2.0f + 2.5f));
  Tap(kVkUp);
  Tap(kVkEnter);
  // 2.0 - 2.5 leaves the car half a unit behind its first position, so the backward row used the
  // new distance too.
  ExpectAt(Position(car), Along(start, forward, 2.0f - 2.5f));
  EXPECT_EQ(g_nMenuDepth, 2);
}

TEST_F(VehicleOptionsPageTest, OnFootEveryRowLeavesTheWorldAloneAndTheMenuWhereItWas) {
  const HostAddr parked = sim::CreateVehicle(kCarModel, {sim::kPlayerStart.x + 4.0f, sim::kPlayerStart.y,
                                                          sim::kPlayerStart.z});
  kPedVehicle.Write(Player(), parked);  // the host keeps the pointer after he gets out
  // Gathers what the page's rows could change on the car into one list of numbers, so that a
  // single exact comparison at the end covers them. A row that writes another field of the car
  // needs that field added here.
  const auto state = [parked] {
    return std::vector<double>{Position(parked).x, Position(parked).y, Position(parked).z,
                               static_cast<double>(kEntityFlags.Read(parked)), static_cast<double>(kEntityFlagsB.Read(parked)),
                               static_cast<double>(kVehicleFlags1F5.Read(parked)),
                               static_cast<double>(kVehicleDoorLock.Read(parked)), kEntityBuoyancy.Read(parked),
                               kit::Read<CVector3>(kEntityTurnSpeed.Addr(parked)).z,
                               static_cast<double>(ScriptGetCarColours(parked)),
                               static_cast<double>(sim::LightStatus(parked, 0))};
  };
  const std::vector<double> before = state();
  const CVector3 playerAt = Position(Player());

  OpenPage({kSavedCar});
  // Down on the fifth row wraps to the first. Back then returns to the page with its cursor still
  // on "Saved Car Options", so one Down reaches "Other".
  for (int row = 0; row < 5; ++row) {
    Tap(kVkEnter);
    Tap(kVkDown);
  }
  Tap(kVkBack);
  Tap(kVkDown);  // "Other"
  Tap(kVkEnter);
  RunFrames(1);
  EXPECT_TRUE(Shows("Buoyancy < Not in Car >"));
  for (int row = 0; row < 23; ++row) {
    SCOPED_TRACE(row);
    // Stops the test when the cursor has drifted, as the keys that follow would then work on other
    // rows than the ones meant. It also shows that Enter, Right and Left on the row before left
    // the cursor in place.
    ASSERT_EQ(g_anMenuSelection[2], row);
    Tap(kVkEnter);
    // This row opens a level even on foot, so it takes a Back to return to "Other" before the
    // depth is checked below.
    if (row == kBreakLights) {
      RunFrames(1);
      EXPECT_TRUE(Shows("Not in Car"));
      EXPECT_TRUE(Shows("1/1"));
      Tap(kVkEnter);  // a text line
      Tap(kVkBack);
    }
    Tap(kVkRight);
    Tap(kVkLeft);
    EXPECT_EQ(g_nMenuDepth, 2);
    Tap(kVkDown);
  }
  Tap(kVkBack);
  Tap(kVkDown);  // "Colors"
  Tap(kVkEnter);
  for (int list = 0; list < 3; ++list) {
    Tap(kVkEnter);
    Tap(kVkEnter);  // its first colour
    Tap(kVkBack);
    Tap(kVkDown);
  }
  // The walk rested on the warp rows as well, so an empty list shows that no target is marked
  // without a car.
  EXPECT_TRUE(sim::Script().markers.empty());
  EXPECT_TRUE(sim::World().wreckedDamageRecords.empty());
  EXPECT_EQ(state(), before);
  ExpectAt(Position(Player()), playerAt);
  EXPECT_EQ(g_nSavedCar.Addr(), 0u);
}

TEST_F(VehicleOptionsPageTest, LightsShowOnWhileIntactAndSwitchThroughTheRows) {
  const HostAddr car = Drive();
  // Called directly, so the page has to read the light's state from the car and cannot rely on its
  // own rows having changed it.
  ToggleLeftTaillight();  // broken before the page opens
  OpenPage({kOther, kBreakLights});
  EXPECT_TRUE(Shows("Left Headlight ~g~On"));
  EXPECT_TRUE(Shows("Left Taillight ~r~Off"));
  Tap(kVkEnter);
  RunFrames(1);
  // The row's number is also the light's index. Enter breaks an intact light (0 to 1, shown as
  // Off) and mends a broken one (1 to 0, shown as On), as the left taillight at index 2 shows
  // below.
  EXPECT_EQ(sim::LightStatus(car, 0), 1);
  EXPECT_TRUE(Shows("Left Headlight ~r~Off"));
  Tap(kVkDown, 2);
  Tap(kVkEnter);
  RunFrames(1);
  EXPECT_EQ(sim::LightStatus(car, 2), 0);
  EXPECT_TRUE(Shows("Left Taillight ~g~On"));
}

TEST_F(VehicleOptionsPageTest, AdvancedCorneringShowsItsAmountOnALineTheCursorSkips) {
  const HostAddr car = Drive();
  kit::Write(kEntityMoveSpeed.Addr(car), CVector3{0.6f, 0.8f, 0.0f});  // length 1: it rolls on over the island
  g_fAdvFastCornerMult = 2.0f;
  OpenPage({kAdvancedCornering});
  EXPECT_TRUE(Shows("Current Amount: 0.2"));  // 1 x 2 x 0.1
  // The amount is capped by the maximum: 0.2 is now over 0.15, so 0.15 is shown.
  g_fAdvFastCornerMax = 0.15f;
  RunFrames(1);
  EXPECT_TRUE(Shows("Current Amount: 0.15"));
  Tap(kVkDown, 3);
  EXPECT_EQ(g_anMenuSelection[2], 3);
  Tap(kVkDown);  // past "Advanced Fast Cornering": back to the first row, never onto the amount
  EXPECT_EQ(g_anMenuSelection[2], 0);
  Tap(kVkUp);
  EXPECT_EQ(g_anMenuSelection[2], 3);
  // Without the player at the wheel the amount falls to 0, whatever the car's speed and the
  // settings are.
  kVehicleDriver.Write(car, 0);
  RunFrames(1);
  EXPECT_TRUE(Shows("Current Amount: 0"));
}

TEST_F(VehicleOptionsPageTest, ColourListsPageByTenAndWrapPastTheirLastRow) {
  Drive();
  OpenPage({kColors, 0});
  Tap(kVkRight, 9);
  EXPECT_EQ(g_anMenuSelection[3], 90);
  RunFrames(1);
  EXPECT_TRUE(Shows("dark1"));
  // Row 95 is the first without a name and shows its number instead, so the screen holds the last
  // name and the first numbered row together.
  Tap(kVkDown, 5);
  RunFrames(1);
  EXPECT_TRUE(Shows("dark5"));  // the last of the host's names
  EXPECT_TRUE(Shows("Color 95"));
  // 95 + 15 x 10 = 245, and nine more make 254, the last of the 255 rows.
  Tap(kVkRight, 15);
  Tap(kVkDown, 9);
  EXPECT_EQ(g_anMenuSelection[3], 254);
  RunFrames(1);
  EXPECT_TRUE(Shows("Color 254"));
  Tap(kVkUp, 4);
  ASSERT_EQ(g_anMenuSelection[3], 250);
  // A page of ten from 250 would end past row 254. The cursor then goes to the first row; it
  // neither stops at the last one nor carries the remainder over to row 5.
  Tap(kVkRight);
  EXPECT_EQ(g_anMenuSelection[3], 0);
}

}  // namespace
