/*
 * Runs the trainer's spawning code against the simulated host and checks what it leaves behind:
 * host memory, pools, the opcodes sent, streamer calls and the trainer's own tables. Most tests
 * set option globals or press menu rows, call a spawn function, then read the new entity back
 * through its address. Call logs grow for the length of a test, so a test notes the log's size
 * first, or empties the log, and looks only at what came after. Later tests cover failures to
 * spawn, and special skins, which rename model 0 and must give the name back.
 */
#include "trainer/spawning.h"

#include <algorithm>
#include <tuple>
#include <string>
#include <vector>

#include "core/maths.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_streaming.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "kit/pools.h"
#include "sim/geometry.h"
#include "sim/saves.h"
#include "sim/script/script_world.h"
#include "sim/streaming.h"
#include "sim/world.h"
#include "tests/menu/menu_test_support.h"
#include "tests/support/screen.h"

namespace {

using testing_support::ExpectVectorNear;

using testing_support::kVkBack;
using testing_support::kVkDown;
using testing_support::kVkEnter;
using SpawningTest = testing_support::MenuTest;

constexpr int32_t kPedModel = 12, kCarModel = 100, kObjectModel = 151;

CVector3 Position(HostAddr e) { return kit::Read<CVector3>(kEntityPosition.Addr(e)); }
// The row is added to the address unchanged, so it is a byte offset such as kMatrixForward, not an
// index from 0 to 3.
CVector3 Row(HostAddr e, uint32_t row) { return kit::Read<CVector3>(kEntityMatrix.Addr(e) + row); }

// Tests compare the count before and after a call rather than expecting a fixed number, since the
// ped pool already holds the player.
int Count(const HostPool& pool) {
  int n = 0;
  pool.ForEach([&](HostAddr) { ++n; });
  return n;
}

// The opcodes the runner received since `from`.
std::vector<uint16_t> OpcodesSince(size_t from) {
  // The start is a log size taken before the action. If nothing was sent since, it equals the
  // present size and the result is empty.
  std::vector<uint16_t> opcodes;
  for (size_t i = from; i < sim::Script().calls.size(); ++i) opcodes.push_back(sim::Script().calls[i].opcode);
  return opcodes;
}

bool Called(size_t from, uint16_t opcode) {
  const auto opcodes = OpcodesSince(from);
  return std::find(opcodes.begin(), opcodes.end(), opcode) != opcodes.end();
}

// An empty vector is what the tests expect for an entity that was never sent the opcode, so "not
// sent" and "sent with 0" stay distinct.
std::vector<int32_t> State(HostAddr e, uint16_t opcode) { return sim::ScriptState(e, opcode); }

// The active sub-camera's index is read at each call, so the address follows a change of camera.
// With index 1 it lies one kSubCameraSize past the first sub-camera's mode.
HostAddr CameraModeWord() {
  const HostAddr camera = kTheCamera.Addr();
  return kCameraSubCameras.At(camera, kCameraActiveSubCamera.Read(camera), kSubCameraSize) + kSubCameraMode.offset;
}

TEST_F(SpawningTest, EachKindAppearsInItsPoolBesideOrAheadOfThePlayerOrHisVehicle) {
  const HostAddr player = sim::PlayerPed();
  sim::SetEntityHeading(player, 90.0f);  // right is +y, forward is -x
  const CVector3 at = Position(player);

  // Peds go 3 units along the player's right row. At heading 90 that row is (0, 1, 0), so only y
  // grows by 3.
  const HostAddr ped = SpawnPed(kPedModel);
  ASSERT_TRUE(PedPool().Contains(ped));
  EXPECT_EQ(kEntityModelIndex.Read(ped), kPedModel);
  ExpectVectorNear(Position(ped), {at.x, at.y + 3.0f, at.z}, 1e-3f);
  ExpectVectorNear(Row(ped, kMatrixForward), {-1.0f, 0.0f, 0.0f}, 1e-3f);

  // The plain flag keeps the warp option, on by default, out of this. Were the player put into the
  // car, the object below would be placed by the car instead of by him.
  const HostAddr car = SpawnVehicle(kCarModel, true);
  ASSERT_TRUE(VehiclePool().Contains(car));
  ExpectVectorNear(Position(car), {at.x, at.y + 3.0f, at.z}, 1e-3f);
  ExpectVectorNear(Row(car, kMatrixRight), {0.0f, 1.0f, 0.0f}, 1e-3f);
  ExpectVectorNear(Row(car, kMatrixForward), {-1.0f, 0.0f, 0.0f}, 1e-3f);

  // Objects go 3 units along the forward row, here (-1, 0, 0), hence at.x - 3. Unlike peds and
  // vehicles they do not take over the player's heading.
  const HostAddr object = SpawnObject(kObjectModel, -1);
  ASSERT_TRUE(ObjectPool().Contains(object));
  ExpectVectorNear(Position(object), {at.x - 3.0f, at.y, at.z}, 1e-3f);
  ExpectVectorNear(Row(object, kMatrixForward), {0.0f, 1.0f, 0.0f}, 1e-3f);  // the host's own orientation
  // The first object takes table slot 0 and becomes the selected one; the second, further down,
  // takes slot 1 and moves the selection there.
  EXPECT_EQ(g_apSpawnedObjects[0].Addr(), object);
  EXPECT_EQ(g_nSelectedObject, 0);
  EXPECT_EQ(State(object, 914), std::vector<int32_t>{0}) << "pinned";
  EXPECT_EQ(State(object, 898), std::vector<int32_t>{1});

  // In a vehicle facing -y far away: peds and objects go by the vehicle, vehicles still by the ped.
  const HostAddr drivenCar = sim::CreateVehicle(kCarModel, {100.0f, 200.0f, 10.0f});
  // At heading 180 right is -x and forward is -y, so the ped lands at x = 100 - 3 = 97 and the
  // object at y = 200 - 3 = 197.
  ScriptSetHeading(drivenCar, 180.0f);
  sim::SetDriver(drivenCar, player);
  ExpectVectorNear(Position(SpawnPed(kPedModel)), {97.0f, 200.0f, 10.0f}, 1e-3f);
  ExpectVectorNear(Position(SpawnObject(kObjectModel, -1)), {100.0f, 197.0f, 10.0f}, 1e-3f);
  EXPECT_EQ(g_nSelectedObject, 1);
  // The ped's own position and heading are still those from the start of the test, so the expected
  // place is the same as for the first car.
  ExpectVectorNear(Position(SpawnVehicle(kCarModel, true)), {at.x, at.y + 3.0f, at.z}, 1e-3f);
  EXPECT_EQ(sim::Script().faults, 0);
}

TEST_F(SpawningTest, SpawnedPedsTakeTheSpawnOptions) {
  struct Case {
    uint8_t standStill, bodyguards, godMode;
    bool released, standing, following;
  };
  // Only a ped with neither option is released to the host. One that stands still or follows the
  // player stays under script control.
  const Case cases[] = {
      {0, 0, 0, true, false, false},
      {1, 1, 0, false, true, false},  // standing still wins over following
      {0, 1, 1, false, false, true},
  };
  g_nSpawnPedWeapon = 3;
  g_nPedAccuracy = 300;  // only the low byte goes into the ped
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.standStill) << int(c.bodyguards) << int(c.godMode));
    g_bPedStandStill = c.standStill;
    g_bBodyguards = c.bodyguards;
    g_bPedGodMode = c.godMode;
    const HostAddr ped = SpawnPed(kPedModel);
    ASSERT_NE(ped, 0u);
    const HostAddr slot = kPedWeaponSlots.At(ped, 3, kPedWeaponSlotSize);
    EXPECT_EQ(kWeaponSlotType.Read(slot), 3);
    EXPECT_EQ(kWeaponSlotTotalAmmo.Read(slot), 25000);
    // 300 is 0x12C; its low byte 0x2C is 44.
    EXPECT_EQ(kPedWeaponAccuracy.Read(ped), 44);
    EXPECT_EQ(State(ped, 1080), std::vector<int32_t>{1});
    EXPECT_EQ(State(ped, 1020), std::vector<int32_t>{0});
    // The released list holds script handles, not addresses, so the ped has to be converted before
    // the search.
    const auto& released = sim::Script().released;
    EXPECT_EQ(std::find(released.begin(), released.end(), sim::ScriptHandle(ped)) != released.end(), c.released);
    EXPECT_EQ(State(ped, 848), c.standing ? std::vector<int32_t>{1} : std::vector<int32_t>{});
    // Presence is asked with count, since operator[] would insert an entry for a ped that has
    // none. The lookups below run only when the entry is expected.
    EXPECT_EQ(sim::EntityRoutines().objectives.count(ped), c.following ? 1u : 0u);
    if (c.following) {
      EXPECT_EQ(sim::EntityRoutines().objectives[ped], 12);
      EXPECT_EQ(sim::EntityRoutines().leaders[ped], sim::PlayerPed());
    }
    EXPECT_EQ(State(ped, 683), (c.godMode ? std::vector<int32_t>{1, 1, 1, 1, 1} : std::vector<int32_t>{}));
    EXPECT_TRUE(State(ped, 300).empty()) << "the game runs nothing for 300";
  }

  // A weapon type beyond what a ped carries is not handed to the host.
  g_nSpawnPedWeapon = 20;
  // The earlier peds did get their weapon through 434, so only calls from here on may be searched.
  // The ped itself must still be made.
  const size_t mark = sim::Script().calls.size();
  ASSERT_NE(SpawnPed(kPedModel), 0u);
  EXPECT_FALSE(Called(mark, 434));
  EXPECT_EQ(sim::Script().faults, 0);
}

TEST_F(SpawningTest, SpawnedVehiclesWarpAndHandOverRemoteControlAsTheOptionsSay) {
  struct Case {
    const char* name;
    bool plain;
    uint8_t warp, remote;
    bool inCarBefore;
  };
  const Case cases[] = {
      {"plain ignores both options", true, 1, 1, true},
      {"warp on foot", false, 1, 0, false},
      {"warp out of a car", false, 1, 0, true},
      {"remote only", false, 0, 1, false},
      {"warp and remote", false, 1, 1, true},
      {"neither", false, 0, 0, false},
  };
  const HostAddr player = sim::PlayerPed();
  const HostAddr info = sim::PlayerInfo(0);
  // With index 1 active, a warp that cleared the mode of sub-camera 0 would leave the 7 written
  // below in place and fail the check.
  kCameraActiveSubCamera.Write(kTheCamera.Addr(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one world. Without this, "neither" would still find the car of "warp and
    // remote" in the player's remote vehicle field.
    sim::SetRemoteVehicle(0);
    // A warp sets the mode to 0, so a non-zero mark is put back before each case; 7 still there
    // afterwards means the camera was left alone.
    kit::Write<int16_t>(CameraModeWord(), 7);
    const HostAddr oldCar = sim::CreateVehicle(kCarModel, {0.0f, 0.0f, 0.0f});
    // An earlier case may have left the player in its car, so being on foot has to be set up too,
    // by clearing his vehicle.
    if (c.inCarBefore) sim::SetDriver(oldCar, player);
    else kPedVehicle.Write(player, 0);
    // Taken after he is seated, so that only a move made by SpawnVehicle itself shows up in the
    // comparison below.
    const CVector3 before = Position(player);
    // Both control logs keep the entries of earlier cases, so each case checks growth by one or by
    // none.
    const size_t remotes = sim::EntityRoutines().remoteControls.size();
    const size_t cameras = sim::EntityRoutines().cameraControls.size();
    const size_t mark = sim::Script().calls.size();
    g_bWarpIntoCar = c.warp;
    g_bRemoteIntoCar = c.remote;

    const HostAddr car = SpawnVehicle(kCarModel, c.plain);
    ASSERT_TRUE(VehiclePool().Contains(car));
    // What the options should come to: the plain flag overrules both, whatever the globals say.
    const bool warps = !c.plain && c.warp, remote = !c.plain && c.remote;
    EXPECT_EQ(kVehicleDriver.Read(car) == player, warps);
    EXPECT_EQ(kit::Read<int16_t>(CameraModeWord()), warps ? 0 : 7);
    EXPECT_EQ(Called(mark, 866), warps && c.inCarBefore);  // out of the old car first
    if (!warps) ExpectVectorNear(Position(player), before, 1e-3f);
    EXPECT_EQ(kPlayerInfoRemoteVehicle.Read(info), remote ? car : 0u);
    // The low three bits hold something else and are shifted out: a value of 82 is 10 * 8 + 2 and
    // gives 10, the status of a remote-driven car.
    EXPECT_EQ(kEntityTypeStatus.Read(car) >> 3, remote ? 10 : 0);
    EXPECT_EQ((kVehicleFlags1F5.Read(car) & 0x10) != 0, remote);
    // An ASSERT rather than an EXPECT, because back() below would otherwise read an earlier case's
    // entry or an empty list.
    ASSERT_EQ(sim::EntityRoutines().remoteControls.size(), remotes + (remote ? 1 : 0));
    ASSERT_EQ(sim::EntityRoutines().cameraControls.size(), cameras + (remote ? 1 : 0));
    if (remote) {
      EXPECT_EQ(sim::EntityRoutines().remoteControls.back().vehicle, car);
      // The host is handed the address of the player's remote vehicle field, not the car stored in
      // it.
      EXPECT_EQ(sim::EntityRoutines().remoteControls.back().remoteField, kPlayerInfoRemoteVehicle.Addr(info));
      const auto& camera = sim::EntityRoutines().cameraControls.back();
      EXPECT_EQ(camera.entity, car);
      EXPECT_EQ(camera.mode, 18);
      EXPECT_EQ(camera.switchType, 1);
      EXPECT_EQ(camera.controller, 0);
    }
    // Released to the host last, but for a remote car: the game counts that one as a random car when it takes it
    // back.
    const std::vector<uint16_t> opcodes = OpcodesSince(mark);
    EXPECT_EQ(!opcodes.empty() && opcodes.back() == 451, !remote);
  }
  EXPECT_EQ(sim::Script().faults, 0);
}

TEST_F(SpawningTest, RecentListsKeepSixteenDistinctNamesNewestFirst) {
  // Newest first, 17 names leave car17 at index 0 and car2 at 15, with car1 gone. CAR17 then
  // pushes every entry down by one: car9 goes from 8 to 9, and car2 drops out.
  for (int i = 1; i <= 17; ++i) AddRecentVehicleName(("car" + std::to_string(i)).c_str());
  AddRecentVehicleName("car9");  // already listed: stays where it is
  AddRecentVehicleName("CAR17");  // names differ by case
  EXPECT_EQ(std::string(g_RecentVehicleModels[0].text), "CAR17");
  EXPECT_EQ(std::string(g_RecentVehicleModels[1].text), "car17");
  EXPECT_EQ(std::string(g_RecentVehicleModels[9].text), "car9");
  EXPECT_EQ(std::string(g_RecentVehicleModels[15].text), "car3");  // car1 and car2 fell off
  for (const auto& entry : g_RecentVehicleModels) EXPECT_EQ(entry.used, 1);

  // Names are compared after the cut: 80 characters are stored as 63, so the 63-character name
  // counts as already listed and slot 1 stays unused, its text a single blank.
  const std::string longName(80, 'x');
  AddRecentPedName(longName.c_str());
  AddRecentPedName(longName.substr(0, 63).c_str());  // the same once cut to 63 characters
  EXPECT_EQ(std::string(g_RecentPedModels[0].text), longName.substr(0, 63));
  EXPECT_EQ(g_RecentPedModels[1].used, 0);
  EXPECT_EQ(std::string(g_RecentPedModels[1].text), " ");
}

TEST_F(SpawningTest, SpawnRowsOfTheMenuMakeTheModelAndRememberTypedNames) {
  OpenMenu();
  Enter({1, 0, 0});  // Spawn > Car Spawning > Model List
  Tap(kVkEnter);     // "car090 (ID: 90)"
  const HostAddr player = sim::PlayerPed();
  const HostAddr first = kPedVehicle.Read(player);
  ASSERT_TRUE(VehiclePool().Contains(first));
  EXPECT_EQ(kEntityModelIndex.Read(first), 90);
  EXPECT_EQ(kVehicleDriver.Read(first), player);  // warping in is on by default

  Tap(kVkBack);
  Tap(kVkDown);
  Tap(kVkEnter);  // Manual Input
  Type("car095");
  Tap(kVkDown);
  Tap(kVkEnter);  // "Spawn"
  const HostAddr typed = kPedVehicle.Read(player);
  // A new address shows that the player was moved from the first car into the typed one, as
  // warping is still on.
  ASSERT_NE(typed, first);
  EXPECT_EQ(kEntityModelIndex.Read(typed), 95);
  EXPECT_EQ(std::string(g_RecentVehicleModels[0].text), "car095");

  Tap(kVkBack);
  Tap(kVkDown);
  Tap(kVkEnter);  // Recent Models
  RunFrames(1);
  EXPECT_TRUE(Shows("car095"));
  // Counted just before the key press, so the one car more is the one made by the recent row.
  const int cars = Count(VehiclePool());
  Tap(kVkEnter);
  EXPECT_EQ(Count(VehiclePool()), cars + 1);
  EXPECT_EQ(kEntityModelIndex.Read(kPedVehicle.Read(player)), 95);
  EXPECT_EQ(g_RecentVehicleModels[1].used, 0);  // not listed twice

  // A recent name the host does not know spawns nothing but still goes on top.
  g_pMenuActivatedText = "nosuchped";
  const int peds = Count(PedPool());
  // The name comes from g_pMenuActivatedText, the text of the activated row, so setting that
  // global stands in for choosing the row.
  SpawnRecentPed();
  EXPECT_EQ(Count(PedPool()), peds);
  EXPECT_EQ(std::string(g_RecentPedModels[0].text), "nosuchped");
}

TEST_F(SpawningTest, WeaponRowStoresItsNumberAndClonesCarryThePlayersKit) {
  OpenMenu();
  Enter({1, 1, 3, 0});  // Spawn > Ped Spawning > Spawn Options > Weapon
  // The list starts at weapon 0, so 20 steps down reach weapon 20. The row stores the number even
  // though SpawnPed gives no weapon for it.
  Tap(kVkDown, 20);
  Tap(kVkEnter);  // "Weapon 20"
  EXPECT_EQ(g_nSpawnPedWeapon, 20);

  const HostAddr player = sim::PlayerPed();
  ScriptGiveWeapon(player, 2, 50);
  ScriptGiveWeapon(player, 4, 8);
  kPedCurrentWeaponSlot.Write(player, 2);
  kPedHealth.Write(player, 55.0f);
  kPedArmour.Write(player, 20.0f);
  ClonePlayerAsPed();
  HostAddr clone = 0;
  // The clone is not returned, so it is looked up as the ped that is not the player. This works
  // only while the world holds no further ped.
  PedPool().ForEach([&](HostAddr ped) {
    if (ped != player) clone = ped;
  });
  ASSERT_NE(clone, 0u);
  EXPECT_EQ(kEntityModelIndex.Read(clone), 0);
  // The player has not been turned in this test, so his right is +x and the clone stands 3 units
  // along it.
  ExpectVectorNear(Position(clone), VectorAdd(Position(player), {3.0f, 0.0f, 0.0f}), 1e-3f);
  for (uint32_t slot : {2u, 4u}) {
    const HostAddr weapon = kPedWeaponSlots.At(clone, slot, kPedWeaponSlotSize);
    EXPECT_EQ(kWeaponSlotType.Read(weapon), static_cast<int32_t>(slot));
  }
  EXPECT_EQ(kWeaponSlotTotalAmmo.Read(kPedWeaponSlots.At(clone, 4, kPedWeaponSlotSize)), 8);
  EXPECT_EQ(kPedCurrentWeaponSlot.Read(clone), 2);
  EXPECT_EQ(kPedHealth.Read(clone), 55.0f);
  EXPECT_EQ(kPedArmour.Read(clone), 20.0f);

  // The other clone becomes the player; the old ped stays in the world.
  ClonePlayer();
  // PlayerPed is asked again because the player is now another ped; the local variable still holds
  // the old one.
  EXPECT_NE(sim::PlayerPed(), player);
  EXPECT_TRUE(PedPool().Contains(player));
  ExpectVectorNear(Position(sim::PlayerPed()), Position(player), 1e-3f);
  EXPECT_EQ(sim::Script().faults, 0);
}

TEST_F(SpawningTest, TheObjectTableTakes4096ObjectsInARunEvenWhenTheHostRemovedThem) {
  for (int i = 0; i < kSpawnedObjectSlots; ++i) {
    const HostAddr object = SpawnObject(kObjectModel, -1);
    ASSERT_NE(object, 0u) << i;
    // Removing each object keeps the host's pool from filling up, so the limit reached below is
    // the table's own. A removed object does not free its slot in the table.
    sim::RemoveEntity(object);
  }
  const int objects = Count(ObjectPool());
  // The refusal must leave no object behind either, hence the unchanged count.
  EXPECT_EQ(SpawnObject(kObjectModel, -1), 0u);
  EXPECT_EQ(Count(ObjectPool()), objects);
  ASSERT_FALSE(sim::ShownMessages().empty());
  EXPECT_EQ(sim::ShownMessages().back().text, u"All object slots filled");
  EXPECT_EQ(sim::ShownMessages().back().ms, 1000u);
}

TEST_F(SpawningTest, ObjectActionsAndPagesSkipAnObjectTheHostRemoved) {
  const HostAddr removed = SpawnObject(kObjectModel, -1);
  sim::RemoveEntity(removed);
  const HostAddr kept = SpawnObject(kObjectModel, -1);  // the host reuses the freed pool slot
  // Slots 0 and 1 of the table now hold the same address, so an address inside the pool is not
  // enough to tell that object 0 is gone.
  ASSERT_EQ(kept, removed);
  sim::SetEntityHeading(kept, 45.0f);
  const CVector3 turned = Row(kept, kMatrixRight);

  // Selects the removed object, whose address now belongs to object 1. An action that went by the
  // address alone would change the wrong object.
  g_nSelectedObject = 0;
  const size_t mark = sim::Script().calls.size();
  ResetSelectedObjectRotation();
  MakeSelectedObjectDynamic();
  MakeSelectedObjectStatic();
  EXPECT_TRUE(OpcodesSince(mark).empty());
  // The empty opcode list would not reveal a matrix written directly, so the orientation is
  // compared as well.
  ExpectVectorNear(Row(kept, kMatrixRight), turned, 1e-3f);

  OpenMenu();
  Enter({1, 4, 2});  // Spawn > Object Spawning > Edit Selected
  RunFrames(1);
  EXPECT_TRUE(Shows("No object selected"));
  Tap(kVkBack);
  Tap(testing_support::kVkUp);
  Tap(kVkEnter);  // Select Object
  RunFrames(1);
  EXPECT_TRUE(Shows("Object 1"));
  EXPECT_FALSE(Shows("Object 0"));
}

TEST_F(SpawningTest, EditSelectedRowsResetTheRotationAndSwitchDynamicAndStatic) {
  // A box 1 wide and 4 long: turned by 45 degrees, a point 1.8 ahead of its centre is outside it.
  const HostAddr collision = kModelInfoCollision.Read(kit::Read<HostAddr>(kModelInfoTableOperand.Read() + kObjectModel * 4));
  kit::Write<CVector3>(kCollisionBoxMin.Addr(collision), {-0.5f, -2.0f, 0.0f});
  kit::Write<CVector3>(kCollisionBoxMax.Addr(collision), {0.5f, 2.0f, 2.0f});
  const HostAddr object = SpawnObject(kObjectModel, -1);
  sim::SetEntityHeading(object, 45.0f);
  const CVector3 at = Position(object);
  const auto collidesAhead = [&] {
    sim::LineHit hit{};
    return sim::TestLine({at.x, at.y + 1.8f, at.z + 10.0f}, {at.x, at.y + 1.8f, at.z - 10.0f}, sim::kLineObjects, hit) &&
           hit.entity == object;
  };
  ASSERT_FALSE(collidesAhead());
  OpenMenu();
  // The last number presses the row itself, so the reset has already run when Enter returns.
  Enter({1, 4, 2, 5});  // Spawn > Object Spawning > Edit Selected > Reset Rotation
  ExpectVectorNear(Row(object, kMatrixRight), {1.0f, 0.0f, 0.0f}, 1e-3f);
  ExpectVectorNear(Row(object, kMatrixForward), {0.0f, 1.0f, 0.0f}, 1e-3f);
  ExpectVectorNear(Position(object), at, 1e-3f);
  EXPECT_TRUE(collidesAhead()) << "what the game collides with is turned back too";
  Tap(kVkDown);
  Tap(kVkEnter);  // Dynamic
  EXPECT_EQ(State(object, 914), std::vector<int32_t>{1});
  // Opcode 914 is only the request; the static bit in the entity's flags shows that the host acted
  // on it.
  EXPECT_EQ(kEntityFlags.Read(object) & kEntityStatic, 0);
  Tap(kVkDown);
  Tap(kVkEnter);  // Static
  EXPECT_EQ(State(object, 914), std::vector<int32_t>{0});
  EXPECT_NE(kEntityFlags.Read(object) & kEntityStatic, 0);
}

struct FailureCase {
  // Also used as the test's name suffix, so it must be unique and made of letters, digits or
  // underscores, as GoogleTest requires.
  const char* name;
  void (*setUp)();
};

const FailureCase kFailureCases[] = {
    {"ModelsThatNeverLoad",
     [] {
       for (int32_t model : {kPedModel, kCarModel, kObjectModel}) sim::SetModelLoadFails(model, true);
     }},
    {"FullPools",
     [] {
       // Creates until the host returns 0, which fills the pool whatever it held before.
       while (sim::CreatePed(kPedModel, {0, 0, 0}) != 0) {
       }
       while (sim::CreateVehicle(kCarModel, {0, 0, 0}) != 0) {
       }
       while (sim::CreateObject(kObjectModel, {0, 0, 0}) != 0) {
       }
     }},
    {"NoPlayerPed", [] { sim::SetPlayerPed(0); }},
};

// GoogleTest finds this by its name and prints the case's name in messages instead of the struct's
// raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class SpawningFailureTest : public testing_support::SimTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SpawningFailureTest, NothingIsMadeAndNothingFaults) {
  GetParam().setUp();
  // Counted after the set-up, since FullPools changes the numbers itself.
  const int peds = Count(PedPool()), cars = Count(VehiclePool()), objects = Count(ObjectPool());
  EXPECT_EQ(SpawnPed(kPedModel), 0u);
  // Not plain, so the warp and remote steps would follow; with no car made they must not run on a
  // null address.
  EXPECT_EQ(SpawnVehicle(kCarModel, false), 0u);
  EXPECT_EQ(SpawnObject(kObjectModel, -1), 0u);
  EXPECT_EQ(Count(PedPool()), peds);
  EXPECT_EQ(Count(VehiclePool()), cars);
  EXPECT_EQ(Count(ObjectPool()), objects);
  EXPECT_EQ(g_apSpawnedObjects[0].Addr(), 0u);
  EXPECT_EQ(sim::Script().faults, 0);
  EXPECT_EQ(sim::EntityRoutines().faults, 0);
}

INSTANTIATE_TEST_SUITE_P(Spawning, SpawningFailureTest, ::testing::ValuesIn(kFailureCases),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(SpawningTest, ADeadPlayerStillGetsHisVehicle) {
  kPedHealth.Write(sim::PlayerPed(), 0.0f);
  // Not plain, so the default warp applies: zero health must not keep the player out of the
  // driver's seat.
  const HostAddr car = SpawnVehicle(kCarModel, false);
  ASSERT_NE(car, 0u);
  EXPECT_EQ(kVehicleDriver.Read(car), sim::PlayerPed());
  EXPECT_EQ(sim::Script().faults, 0);
}

TEST_F(SpawningTest, OnlyAPlayerModelChangeMakesItsModelDeletableAgain) {
  using Call = sim::StreamerCall;
  // Hands back the log and empties it, so each check sees only the calls since the one before.
  const auto calls = [] {
    std::vector<std::tuple<int, int32_t, int32_t>> out;
    for (const Call& c : sim::StreamerCalls()) out.emplace_back(c.kind, c.model, c.flags);
    sim::StreamerCalls().clear();
    return out;
  };
  using Calls = std::vector<std::tuple<int, int32_t, int32_t>>;
  // The whole list is compared, so a spawn that also made its model deletable would fail on the
  // extra entry.
  const auto spawned = [](int32_t model) { return Calls{{Call::kRequest, model, 0}, {Call::kLoadRequested, -1, 0}}; };
  const HostAddr player = sim::PlayerPed();
  sim::StreamerCalls().clear();
  SpawnPed(kPedModel);
  EXPECT_EQ(calls(), spawned(kPedModel));
  SpawnVehicle(kCarModel, true);
  EXPECT_EQ(calls(), spawned(kCarModel));
  SpawnObject(kObjectModel, -1);
  EXPECT_EQ(calls(), spawned(kObjectModel));

  // A recognisable value: changing the model must leave this field of the ped as it was.
  kPedWord1D4.Write(player, 0x1234);
  SetPlayerModel(kPedModel);
  // A player model is requested with flags 5, not 0 as for spawns, and then made deletable, as
  // nothing had kept it loaded before.
  EXPECT_EQ(calls(), (Calls{{Call::kRequest, kPedModel, 5}, {Call::kLoadRequested, -1, 0}, {Call::kSetDeletable, kPedModel, 0}}));
  EXPECT_EQ(kEntityModelIndex.Read(player), kPedModel);
  EXPECT_EQ(kPedWord1D4.Read(player), 0x1234);
  EXPECT_EQ(sim::EntityRoutines().modelObjectReleases, std::vector<HostAddr>{player});

  // A model the host already kept loaded stays kept; so does the player's own model 0.
  const HostAddr kept = kModelStreamInfo.Addr() + 13 * kStreamInfoSize;
  // Marks model 13 as kept before the change. Making it deletable afterwards would undo a hold
  // that was not the trainer's.
  kStreamInfoFlags.Write(kept, 1);
  sim::LoadModel(13);
  SetPlayerModel(13);
  EXPECT_EQ(calls(), (Calls{{Call::kRequest, 13, 5}, {Call::kLoadRequested, -1, 0}}));
  SetPlayerModel(0);
  EXPECT_EQ(calls(), (Calls{{Call::kRequest, 0, 5}, {Call::kLoadRequested, -1, 0}}));
  EXPECT_EQ(kEntityModelIndex.Read(player), 0);

  // A model that never loads leaves the player in the model he had.
  sim::SetModelLoadFails(14, true);
  SetPlayerModel(14);
  EXPECT_EQ(kEntityModelIndex.Read(player), 0);
  // The flags are given back even when the load fails, so the failed request leaves no hold on
  // model 14.
  EXPECT_EQ(calls(), (Calls{{Call::kRequest, 14, 5}, {Call::kLoadRequested, -1, 0}, {Call::kSetDeletable, 14, 0}}));
  EXPECT_EQ(sim::EntityRoutines().faults, 0);
}

TEST_F(SpawningTest, SpecialModelRowDressesThePlayer) {
  OpenMenu();
  const size_t mark = sim::Script().calls.size();
  Enter({1, 2, 1});  // Spawn > Player Model > Special Model List
  Tap(kVkEnter);     // "ASUKA"
  EXPECT_EQ(sim::SpecialModelOf(sim::PlayerPed()), "ASUKA");
  // With no skin worn before, nothing is given back first: 850 names the skin, and 851 puts it on.
  EXPECT_EQ(OpcodesSince(mark), (std::vector<uint16_t>{850, 851}));
  EXPECT_EQ(sim::Script().faults, 0);
}

}  // namespace

namespace {

// Model 0 is the table's first entry, so no offset is added. The text is copied into a string, so
// a later rename does not change a result already taken.
std::string ModelZeroName() {
  return kit::HostPtr<const char>(kModelInfoName.Addr(kit::Read<HostAddr>(kModelInfoTableOperand.Read())));
}

// A special skin renames model 0. Whatever ends the skin or makes a ped of model 0 first gives model 0 its name back
// the game's own way (850 "player", load, 851), so no ped of model 0 wears the skin and a save keeps "player".
TEST_F(SpawningTest, TheSkinsEndGivesModelZeroItsNameBack) {
  struct Case {
    const char* what;
    void (*action)();
    std::vector<uint16_t> opcodes;  // since the action: the name given back first, then the action's own
    const char* worn;               // what the player wears after
    const char* modelZero;          // model 0's name after
  } const cases[] = {
      {"Model List: an ordinary ped's model", [] { SetPlayerModel(kPedModel); }, {850, 851}, "PLAYER", "player"},
      {"Special Model List: another skin", [] { SetPlayerSpecialModel("MISTY"); }, {850, 851, 850, 851}, "MISTY", "misty"},
      {"a ped of model 0", [] { SpawnPed(0); }, {850, 851, 154}, "PLAYER", "player"},
      {"Clone Player (Regular Ped)", ClonePlayerAsPed, {850, 851, 154}, "PLAYER", "player"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetPlayerSpecialModel("ASUKA");
    ASSERT_EQ(ModelZeroName(), "asuka");
    ASSERT_EQ(sim::ModelByName("player"), -1) << "the game's lookup no longer finds the player's model";
    const size_t mark = sim::Script().calls.size();
    c.action();
    std::vector<uint16_t> opcodes = OpcodesSince(mark);
    // Calls after the expected ones are dropped, as spawning a ped sends more than is listed.
    // Taking the smaller size keeps resize from padding a short list with zeros.
    opcodes.resize(std::min(opcodes.size(), c.opcodes.size()));
    EXPECT_EQ(opcodes, c.opcodes);
    EXPECT_EQ(sim::Script().calls[mark].args, "#" + std::to_string(sim::ScriptHandle(sim::PlayerPed())) + " player");
    EXPECT_EQ(sim::SpecialModelOf(sim::PlayerPed()), c.worn);
    EXPECT_EQ(ModelZeroName(), c.modelZero);
  }
  EXPECT_EQ(sim::Script().faults, 0);
}

// A new game builds the model information again from the game's data files: model 0 is "player" again, loaded, and
// the new game's player wears nothing, whether the skin was on or still loading; the next skin asks for no name back.
TEST_F(SpawningTest, ANewGameGivesModelZeroItsNameBack) {
  struct Case {
    const char* what;
    bool loads;
  } const cases[] = {{"a skin worn", true}, {"a skin still loading", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With loading blocked the skin has renamed model 0 but is not worn yet, which is the second
    // state a new game can interrupt.
    sim::SetModelLoadFails(0, !c.loads);
    SetPlayerSpecialModel("ASUKA");
    RunFrames(1);
    ASSERT_EQ(ModelZeroName(), "asuka");
    // Lifted before the new game, which has to be able to load model 0 again.
    sim::SetModelLoadFails(0, false);
    sim::NewGame();
    RunFrames(1);
    EXPECT_EQ(ModelZeroName(), "player");
    EXPECT_EQ(sim::ModelByName("player"), 0);
    EXPECT_TRUE(sim::IsModelLoaded(0));
    EXPECT_EQ(sim::SpecialModelOf(sim::PlayerPed()), "");
    const size_t mark = sim::Script().calls.size();
    SetPlayerSpecialModel("MISTY");
    // A 850, 851 pair in front of these would mean the trainer still believed the old skin was on.
    EXPECT_EQ(OpcodesSince(mark), (std::vector<uint16_t>{850, 851}));
    EXPECT_EQ(sim::SpecialModelOf(sim::PlayerPed()), "MISTY");
    SetPlayerModel(kPedModel);  // the name back for the next case
  }
  EXPECT_EQ(sim::Script().faults, 0);
}

// The dressing waits for its model: an 851 on a model not loaded makes the game crash on a null clump.
TEST_F(SpawningTest, ASkinIsPutOnOnlyOnceItsModelHasLoaded) {
  sim::SetModelLoadFails(0, true);
  const size_t mark = sim::Script().calls.size();
  SetPlayerSpecialModel("ASUKA");
  RunFrames(3);
  // The rename goes out at once and is not repeated while waiting. When the model loads straight
  // away, both opcodes are sent within the call.
  EXPECT_EQ(OpcodesSince(mark), std::vector<uint16_t>{850});
  EXPECT_EQ(sim::SpecialModelOf(sim::PlayerPed()), "");
  sim::SetModelLoadFails(0, false);
  sim::LoadModel(0);  // the streamer's own time
  // No second call is made for the skin: the frame work notices that the model has arrived and
  // sends the waiting 851.
  RunFrames(1);
  EXPECT_EQ(OpcodesSince(mark), (std::vector<uint16_t>{850, 851}));
  EXPECT_EQ(sim::SpecialModelOf(sim::PlayerPed()), "ASUKA");
  RunFrames(2);
  EXPECT_EQ(OpcodesSince(mark).size(), 2u) << "put on once";
  EXPECT_EQ(sim::Script().faults, 0);
}

}  // namespace
