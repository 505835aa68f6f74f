#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/maths.h"
#include "kit/host_records.h"
#include "kit/host_world.h"
#include "kit/pools.h"
#include "kit/virtual_keys.h"
#include "menu/menu_engine.h"
#include "plugin/main_menu.h"
#include "sim/draw_log.h"
#include "sim/geometry.h"
#include "sim/script/script_world.h"
#include "sim/sim.h"
#include "sim/traffic.h"
#include "sim/world.h"
#include "tests/menu/menu_test_support.h"
#include "trainer/spawning.h"
#include "trainer/trainer_settings_globals.h"

namespace {

using testing_support::kVkBack;
using testing_support::kVkDown;
using testing_support::kVkEnter;
using testing_support::kVkLeft;
using testing_support::kVkMenuToggle;
using testing_support::kVkRight;
using testing_support::kVkUp;
using MainMenuTest = testing_support::MenuTest;

constexpr int kVkRightCtrl = 163;
constexpr int kVkNumpad1 = 97;
constexpr int kVkNumpad2 = 98;

// An object spawned from the menu's table, then put where the test wants it; it is the selected one.
HostAddr SpawnSelectedObjectAt(int32_t model, CVector3 at) {
  const HostAddr object = SpawnObject(model, -1);
  sim::MoveEntity(object, {at.x, at.y, at.z});
  return object;
}

// Whether the game's line test meets an object on a vertical line through (x, y): what it collides with.
bool CollidesAt(HostAddr object, float x, float y) {
  sim::LineHit hit{};
  return sim::TestLine({x, y, 60.0f}, {x, y, 0.0f}, sim::kLineObjects, hit) && hit.entity == object;
}

// The screen-space bounds of the entity as the last frame drew it (left edge; -1 when not drawn).
float DrawnLeftEdge(HostAddr entity) {
  for (const sim::DrawEntry& e : sim::DrawLog())
    if (e.kind == sim::DrawKind::kWorld && e.entity == entity) return e.left;
  return -1.0f;
}

TEST_F(MainMenuTest, TopLevelShowsItsRowsInOrder) {
  OpenMenu();
  RunFrames(1);
  const std::vector<std::string> rows = {"Teleports",        "Spawn",          "Vehicle Options", "Options",
                                         "Weapons",          "Time & Weather", "Trainer Settings", "Mission Loader",
                                         "Experimental",     "Chaos Mod"};
  std::vector<std::string> shown;
  for (const auto& text : Texts())
    if (std::find(rows.begin(), rows.end(), text) != rows.end()) shown.push_back(text);
  EXPECT_EQ(shown, rows);  // ten visible; "Memory Editing" and "About" follow
  Tap(kVkUp);
  RunFrames(1);
  EXPECT_TRUE(Shows("About"));
  EXPECT_TRUE(Shows("12/12"));
}

TEST_F(MainMenuTest, EverySubmenuOpensOnItsFirstRowAndBackLeavesItWhereItWasEntered) {
  struct Case {
    std::vector<int> path;
    const char* firstRow;
    const char* counter;
  };
  const Case cases[] = {
      {{0}, "Saved Teleports", "1/5"},
      {{0, 0}, "Teleport 0", "1/256"},
      {{0, 1}, "Save Teleport 0", "1/256"},
      {{0, 2}, "Hidden Packages", "1/3"},
      {{0, 2, 0}, "Hidden Package 1", "1/100"},
      {{0, 2, 1}, "Rampage 1", "1/20"},
      {{0, 2, 2}, "Stunt Jump 1", "1/20"},
      {{1}, "Car Spawning", "1/5"},
      {{1, 0}, "Model List", "1/5"},
      {{1, 0, 0}, "car090 (ID: 90)", "1/61"},
      {{1, 0, 1}, "Type here", "1/2"},
      {{1, 0, 2}, "No Recent Models", "1/1"},
      {{1, 1}, "Model List", "1/6"},
      {{1, 1, 0}, "player (ID: 0)", "1/90"},
      {{1, 1, 3}, "Weapon", "1/5"},
      {{1, 1, 3, 0}, nullptr, "1/256"},
      {{1, 2}, "Model List", "1/3"},
      {{1, 2, 1}, "ASUKA", "1/8"},
      {{1, 3}, "Type here", "1/2"},
      {{1, 4}, "Spawn Object", "1/3"},
      {{1, 4, 0, 0}, "object151", "1/38"},  // the host's objects and the building models it names
      {{1, 4, 0, 2}, "Search query:", "1/2"},
      {{1, 4, 1}, "No spawned objects", "1/1"},
      {{1, 4, 2}, "No object selected", "1/1"},
      {{2}, "Car God Mode", "1/12"},
      {{3}, "Helpful", "1/6"},
      {{3, 5}, "Speedometer ~r~Off", "1/7"},
  };
  OpenMenu();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.counter);
    Enter(c.path);
    RunFrames(1);
    EXPECT_EQ(g_nMenuDepth, static_cast<int>(c.path.size()));
    if (c.counter) {
      EXPECT_TRUE(Shows(c.counter));
    }
    if (c.firstRow) {
      EXPECT_TRUE(Shows(c.firstRow)) << c.firstRow;
    }
    Tap(kVkBack);
    EXPECT_EQ(g_nMenuDepth, static_cast<int>(c.path.size()) - 1);
    EXPECT_EQ(g_anMenuSelection[c.path.size() - 1], c.path.back());
    Tap(kVkBack, static_cast<int>(c.path.size()));  // the last Back, from the top level, goes to its first row
    ASSERT_EQ(g_nMenuDepth, 0);
    ASSERT_EQ(g_anMenuSelection[0], 0);
  }
}

TEST_F(MainMenuTest, WeaponListNamesTheHostsWeapons) {
  // A null name and an empty one read "(unnamed)".
  kit::Write<HostAddr>(kWeaponNameTable + 4 * 4, 0);
  const HostAddr empty = kit::Read<HostAddr>(kWeaponNameTable + 5 * 4);
  kit::Write<char>(empty, '\0');
  OpenMenu();
  Enter({1, 1, 3, 0});  // Spawn > Ped Spawning > Spawn Options > Weapon
  RunFrames(1);
  EXPECT_TRUE(Shows("1/256"));
  const auto rowsShown = [&](const std::vector<std::string>& rows) {
    std::vector<std::string> shown;
    for (const auto& text : Texts())
      if (std::find(rows.begin(), rows.end(), text) != rows.end()) shown.push_back(text);
    return shown;
  };
  const std::vector<std::string> first = {"Unarmed",   "BaseballBat", "Colt45",     "Uzi",       "(unnamed)",
                                          "(unnamed)", "M16",         "SniperRifle", "RocketLauncher", "FlameThrower"};
  EXPECT_EQ(rowsShown(first), first);
  Tap(kVkRight, 2);  // ten rows a step: the window now shows rows 11..20
  RunFrames(1);
  const std::vector<std::string> later = {"Grenade",   "Detonator", "HeliCannon", "Weapon 14", "Weapon 15",
                                          "Weapon 16", "Weapon 17", "Weapon 18",  "Weapon 19", "Weapon 20"};
  EXPECT_EQ(rowsShown(later), later);
  EXPECT_FALSE(Shows("Molotov"));  // row 10 has scrolled out
}

TEST_F(MainMenuTest, TypedNameOffersSpawnOnlyForAKnownModelAndWrapsBetweenItsRows) {
  OpenMenu();
  Enter({1, 0, 1});  // Spawn > Car Spawning > Manual Input
  Type("car090");
  RunFrames(1);
  EXPECT_TRUE(Shows("car090"));
  EXPECT_TRUE(Shows("Spawn"));
  Tap(kVkEnter);  // Enter on the name row does nothing
  EXPECT_EQ(g_nMenuDepth, 3);
  Type("9");
  RunFrames(1);
  EXPECT_TRUE(Shows("car0909"));
  EXPECT_TRUE(Shows("Model doesn't exist"));
  Tap(kVkUp);
  EXPECT_EQ(g_anMenuSelection[3], 1);
  Tap(kVkDown);
  EXPECT_EQ(g_anMenuSelection[3], 0);
}

TEST_F(MainMenuTest, ObjectSearchMatchesWithoutRegardToCase) {
  OpenMenu();
  Enter({1, 4, 0, 2});  // Spawn > Object Spawning > Spawn Object > Search
  Type("object15");
  Tap(kVkDown);
  Tap(kVkEnter);
  EXPECT_EQ(g_nMenuDepth, 4);
  RunFrames(1);
  EXPECT_TRUE(Shows("Search query: OBJECT15"));
  EXPECT_TRUE(Shows("2/11"));  // the query, "Search", object151..object159
  EXPECT_TRUE(Shows("object151"));

  Tap(kVkUp);
  Tap(kVkBackspace, 8);
  sim::KeyDown(kVkLeftShift);
  Type("OBJECT");
  sim::KeyUp(kVkLeftShift);
  Type("17");
  Tap(kVkDown);
  Tap(kVkEnter);
  RunFrames(1);
  EXPECT_TRUE(Shows("2/3"));  // a new search replaces the old matches
  EXPECT_TRUE(Shows("object170"));
  EXPECT_FALSE(Shows("object151"));
}

TEST_F(MainMenuTest, MoveAmountStepsByPowersOfTenAndStopsAtItsEnds) {
  const HostAddr object = SpawnSelectedObjectAt(151, {10.0f, 20.0f, 5.0f});
  OpenMenu();
  Enter({1, 4, 2});  // Spawn > Object Spawning > Edit Selected
  RunFrames(1);
  EXPECT_TRUE(Shows("Move Amount < 0.1 >"));
  Tap(kVkRight, 8);
  RunFrames(1);
  EXPECT_TRUE(Shows("Move Amount < 100000 >"));
  Tap(kVkLeft, 12);
  RunFrames(1);
  EXPECT_TRUE(Shows("Move Amount < 0.0001 >"));
  Tap(kVkRight, 3);  // 0.1
  Tap(kVkDown, 2);   // "X < ... >"
  Tap(kVkRight, 2);
  RunFrames(1);
  EXPECT_TRUE(Shows("X < 10.20000 >"));
  // Left, the page leaves it where the steps put it: no script command rounds it to its sixteenths.
  Tap(kVkBack);
  RunFrames(1);
  EXPECT_FLOAT_EQ(kit::Read<float>(kEntityPosition.Addr(object)), 10.2f);
}

// The game draws and collides a resting object from its RenderWare frame: each step moves the object through the
// game's teleport, so what the player sees and what he runs into move with it, step by step. The script command that
// places an object would delete every random ped and unlocked car its box touches: it is never sent, so what the
// object brushes on its way stays, and leaving the page changes nothing.
TEST_F(MainMenuTest, EditSelectedMovesWhatTheGameDrawsAndCollidesAtEveryStepAndClearsNothing) {
  const CVector3 start{sim::kPlayerStart.x, sim::kPlayerStart.y + 8.0f, sim::kPlayerStart.z};
  const HostAddr object = SpawnSelectedObjectAt(151, start);
  const HostAddr car = sim::CreateVehicle(90, {start.x + 3.0f, start.y, start.z});
  kVehicleOwnership.Write(car, sim::kCreatedByRandomTraffic);
  const HostAddr ped = sim::CreatePed(5, {start.x + 4.5f, start.y, start.z});
  sim::FixCamera({start.x, start.y - 20.0f, start.z + 5.0f}, {start.x, start.y, start.z});
  OpenMenu();
  Enter({1, 4, 2});  // Spawn > Object Spawning > Edit Selected
  Tap(kVkRight);     // "Move Amount < 1 >"
  Tap(kVkDown, 2);   // "X < ... >"
  RunFrames(1);
  const size_t mark = sim::Script().calls.size();
  float drawnAt = DrawnLeftEdge(object);
  ASSERT_GE(drawnAt, 0.0f);
  for (int step = 1; step <= 6; ++step) {  // through the car and the ped, to six units on
    SCOPED_TRACE(step);
    Tap(kVkRight);
    RunFrames(1);
    const float x = start.x + static_cast<float>(step);
    EXPECT_FLOAT_EQ(kit::Read<float>(kEntityPosition.Addr(object)), x);
    EXPECT_TRUE(CollidesAt(object, x, start.y));
    EXPECT_FALSE(CollidesAt(object, x - 1.0f, start.y));
    EXPECT_GT(DrawnLeftEdge(object), drawnAt) << "drawn a step to the right";
    drawnAt = DrawnLeftEdge(object);
  }
  Tap(kVkMenuToggle);  // the menu shut: nothing more to do
  RunFrames(2);
  EXPECT_FLOAT_EQ(kit::Read<float>(kEntityPosition.Addr(object)), start.x + 6.0f);
  EXPECT_TRUE(CollidesAt(object, start.x + 6.0f, start.y));
  EXPECT_EQ(std::count_if(sim::Script().calls.begin() + static_cast<std::ptrdiff_t>(mark), sim::Script().calls.end(),
                          [](const sim::ScriptCall& call) { return call.opcode == 444; }),
            0);
  EXPECT_EQ(sim::Script().spaceCleared, 0);
  EXPECT_TRUE(VehiclePool().Contains(car));
  EXPECT_TRUE(PedPool().Contains(ped));
}

// A matrix written without the teleport is what the game neither draws nor collides with: the simulated host keeps
// the object where its frame last stood.
TEST_F(MainMenuTest, AnObjectsMatrixWrittenAloneMovesNothingTheGameDrawsOrCollides) {
  const CVector3 start{sim::kPlayerStart.x, sim::kPlayerStart.y + 8.0f, sim::kPlayerStart.z};
  const HostAddr object = SpawnSelectedObjectAt(151, start);
  kit::Write(kEntityPosition.Addr(object), CVector3{start.x + 3.0f, start.y, start.z});
  RunFrames(2);
  EXPECT_TRUE(CollidesAt(object, start.x, start.y));
  EXPECT_FALSE(CollidesAt(object, start.x + 3.0f, start.y));
  TeleportObject(object, {start.x + 3.0f, start.y, start.z});
  EXPECT_FALSE(CollidesAt(object, start.x, start.y));
  EXPECT_TRUE(CollidesAt(object, start.x + 3.0f, start.y));
}

TEST_F(MainMenuTest, SizeStepsMoveTheObjectOneLengthOfItsBoxAlongEachAxis) {
  // A 1 x 4 x 8 box: 1 wide (x, right), 4 long (y, at), 8 high (z, up).
  const HostAddr object = SpawnSelectedObjectAt(151, {10.0f, 20.0f, 5.0f});
  const HostAddr collision = kModelInfoCollision.Read(kit::Read<HostAddr>(kModelInfoTableOperand.Read() + 151 * 4));
  kit::Write<CVector3>(kCollisionBoxMin.Addr(collision), {-0.5f, -2.0f, 0.0f});
  kit::Write<CVector3>(kCollisionBoxMax.Addr(collision), {0.5f, 2.0f, 8.0f});
  OpenMenu();
  Enter({1, 4, 2});  // Spawn > Object Spawning > Edit Selected
  Tap(kVkDown);
  Tap(kVkEnter);  // "Absolute Coordinates" off: the axis rows
  Tap(kVkDown, 4);
  RunFrames(1);
  ASSERT_EQ(g_aMenuSelectedText[3], "Right (+Size) < >");
  const auto position = [&] { return kit::Read<CVector3>(kEntityPosition.Addr(object)); };
  struct Step {
    const char* row;
    float x, y, z;
  } steps[] = {{"Right (+Size) < >", 11, 20, 5}, {"Up (+Size) < >", 11, 20, 13}, {"At (+Size) < >", 11, 24, 13}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.row);
    ASSERT_EQ(g_aMenuSelectedText[3], step.row);
    Tap(kVkRight);
    EXPECT_FLOAT_EQ(position().x, step.x);
    EXPECT_FLOAT_EQ(position().y, step.y);
    EXPECT_FLOAT_EQ(position().z, step.z);
    Tap(kVkDown);
    RunFrames(1);
  }
}

TEST_F(MainMenuTest, RepairAndStraightenHotkeysActOnlyWithKeybindsOnAndOnlyInAVehicle) {
  struct Case {
    uint8_t keybinds;
    bool menuOpen;
    int16_t model;  // 0: on foot
    float health;
    size_t fixes;
  };
  const Case cases[] = {
      {1, false, 90, 1000.0f, 1},   // car: repaired and healed
      {1, true, 90, 1000.0f, 1},    // the same with the menu open
      {1, false, 145, 1000.0f, 0},  // helicopter: healed only
      {0, false, 90, 250.0f, 0},    // keybinds off
      {1, false, 0, 250.0f, 0},     // on foot
  };
  RunFrames(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    g_bKeybinds = c.keybinds;
    if (c.menuOpen != (g_bMenuOpen != 0)) Tap(kVkMenuToggle);
    const HostAddr vehicle = sim::CreateVehicle(c.model ? c.model : 90, {0.0f, 0.0f, 0.0f});
    if (c.model != 0) sim::SetDriver(vehicle, sim::PlayerPed());
    kVehicleHealth.Write(vehicle, 250.0f);
    const HostAddr up = kEntityMatrix.Addr(vehicle) + 0x20;
    kit::Write<float>(up + 4, 0.6f);  // rolled over on its side
    kit::Write<float>(up + 8, 0.8f);
    sim::Log().vehicleFixes.clear();
    sim::KeyDown(kVkRightCtrl);
    Tap(kVkNumpad1);
    Tap(kVkNumpad2);  // sets the heading it reads: the car stands upright again
    sim::KeyUp(kVkRightCtrl);
    EXPECT_EQ(kVehicleHealth.Read(vehicle), c.health);
    EXPECT_EQ(kit::Read<float>(up + 8), c.health == 1000.0f ? 1.0f : 0.8f);
    EXPECT_EQ(sim::Log().vehicleFixes.size(), c.fixes);
    if (c.model != 0) {
      kVehicleDriver.Write(vehicle, 0);
      kPedVehicle.Write(sim::PlayerPed(), 0);
    }
    sim::RemoveEntity(vehicle);
  }
}

}  // namespace
