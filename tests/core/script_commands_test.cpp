/*
 * Checks the wrappers that turn C++ calls into script commands for the game's runner, using a
 * simulated script world. A table of cases each calls some wrappers on a small scene; one
 * parameterised test then compares the opcodes the runner received, in order, and the faults it
 * counted. The separate tests cover player creation, arguments that are not live or belong to
 * another pool, handles, and outputs when the host makes nothing. Effects are read back from host
 * memory or from the world that W() returns, which records calls and faults.
 */
#include "core/script_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/pools.h"
#include "kit/refusals.h"
#include "kit/script_commands.h"
#include "sim/cutscenes.h"
#include "sim/script/script_world.h"
#include "sim/streaming.h"
#include "tests/support/sim_fixture.h"

namespace {

// A small scene: the player, one more ped, a car, an object.
struct Scene {
  HostAddr player, ped, car, object;
};

// Reads x, y and z as three floats in a row, straight from host memory, so it shows what the host
// holds and not what a wrapper was given.
sim::Vec3 PositionOf(HostAddr e) {
  const HostAddr p = kEntityPosition.Addr(e);
  return {kit::Read<float>(p), kit::Read<float>(p + 4), kit::Read<float>(p + 8)};
}

// The number by which a script names an entity. An entity that has been removed gives -1.
int32_t H(HostAddr e) { return sim::ScriptHandle(e); }
sim::ScriptWorld& W() { return sim::Script(); }
// The values a command left on an entity, without the entity itself: the pair command 465 sent for
// a ped and the player leaves only the player's handle.
std::vector<int32_t> State(HostAddr e, uint16_t opcode) { return sim::ScriptState(e, opcode); }
// Lets a list stand inside EXPECT_EQ: the macro would split a bare braced list at its commas, and
// the call's parentheses prevent that.
std::vector<int32_t> Values(std::initializer_list<int32_t> v) { return v; }

// Counts by walking the pool, so a test can tell that a refused creation left no entity behind.
int Count(const HostPool& pool) {
  int n = 0;
  pool.ForEach([&](HostAddr) { ++n; });
  return n;
}

HostAddr WeaponSlot(HostAddr ped, uint32_t i) { return kPedWeaponSlots.At(ped, i, kPedWeaponSlotSize); }

// One row of the table: what to call and what the runner must have seen. An ASSERT that fails
// inside run leaves only that function, so the opcode and fault checks after it still take place.
struct Case {
  const char* name;
  // Queries count too, so each extra wrapper call in run that reaches the runner needs its opcode
  // added here.
  std::vector<uint16_t> opcodes;  // what the runner must have received, in order
  std::function<void(const Scene&)> run;
  int faults = 0;  // commands the host would fault on (models it has not, handles it never gave)
};

const Case kCases[] = {
    {"MissionPassedSignal", {916}, [](const Scene&) {
       ScriptMissionPassedSignal(1);
       EXPECT_EQ(W().passedSignals, Values({1}));
     }},
    {"PrintBig", {186}, [](const Scene&) {
       ScriptPrintBig("M_FAIL", 5000, 1);
       ASSERT_EQ(W().bigMessages.size(), 1u);
       EXPECT_EQ(W().bigMessages[0].key, "M_FAIL");
       // A message sent without a number is recorded with -1, which sets it apart from one that
       // shows a number.
       EXPECT_EQ(W().bigMessages[0].number, -1);
       EXPECT_EQ(W().bigMessages[0].ms, 5000);
       EXPECT_EQ(W().calls.back().args, "M_FAIL 5000 1");
     }},
    {"PrintWithNumberBig", {483}, [](const Scene&) {
       ScriptPrintWithNumberBig("M_PASS", 100, 5000, 1);
       ASSERT_EQ(W().bigMessages.size(), 1u);
       EXPECT_EQ(W().bigMessages[0].number, 100);
       EXPECT_EQ(W().bigMessages[0].style, 1);
     }},
    {"StartMissionLoadsOnceTheFailAskedFirstIsDone", {1116, 1047, 745, 1116, 745, 745}, [](const Scene&) {
       // This puts mission 16 in progress without a recorded command, so the list opens with 1116,
       // the fail that ScriptStartMission sends because a mission is running. The load, 1047,
       // follows only in a later frame.
       ASSERT_TRUE(sim::StartMissionAsPlayer(16));
       ScriptStartMission(17);
       EXPECT_EQ(W().missionsStarted, Values({16})) << "never in the frame of the fail";
       sim::RunFrames(2);
       EXPECT_EQ(W().missionsFailed, 1);
       EXPECT_EQ(W().missionsStarted, Values({16, 17}));
       EXPECT_TRUE(ScriptQueryD());
       ScriptFailMission();
       // The fail is only a request at this point. The query answers true until a frame has run
       // the scripts, which is why the two queries around RunFrames differ.
       EXPECT_TRUE(ScriptQueryD()) << "the record runs until the host's scripts next run";
       sim::RunFrames(1);
       EXPECT_EQ(W().missionsFailed, 2);
       EXPECT_FALSE(ScriptQueryD());
     }},
    // No fail is sent while no mission runs: the game's fail byte would wait for the next mission.
    {"StartOrFailMissionWithNoneRunningSendsNoFail", {1047}, [](const Scene&) {
       // With no mission running the request sends nothing, so 1047 is the only opcode. It still
       // delays the start: nothing loads in the first frame, and mission 17 loads in the second.
       ScriptFailMission();
       ScriptStartMission(17);
       sim::RunFrames(1);
       EXPECT_TRUE(W().missionsStarted.empty()) << "the fail asked holds the load for a step";
       sim::RunFrames(1);
       EXPECT_EQ(W().missionsStarted, Values({17}));
       // If the host's fail byte were left set, mission 17 would be failed right after its start;
       // the two frames that follow check that it keeps running.
       EXPECT_EQ(kFailCurrentMission.Read(), 0);
       sim::RunFrames(2);
       EXPECT_EQ(W().missionsFailed, 0);
       EXPECT_TRUE(W().missionRunning);
     }},
    {"RollCredits", {1076}, [](const Scene&) {
       ScriptRollCredits();
       EXPECT_TRUE(W().creditsRolling);
     }},
    {"OpenSaveMenu", {984}, [](const Scene&) {
       ScriptOpenSaveMenu();
       EXPECT_EQ(W().saveMenusOpened, 1);
     }},
    {"CreatePlayerForAnUnknownIndex", {83}, [](const Scene& s) {
       // An index the host does not know is passed on and counted as a fault. The wrapper answers
       // -1, and the player's ped stays the same.
       EXPECT_EQ(ScriptCreatePlayer(1, 0, 0, 0), -1);
       EXPECT_EQ(sim::PlayerPed(), s.player);
     }, 1},
    {"SetPlayerIgnored", {959}, [](const Scene&) {
       ScriptSetPlayerIgnored(0, 1);
       // The inner parentheses are needed: without them the macro would split its arguments at the
       // comma in the braces.
       EXPECT_EQ((W().playerFlags[{0, 959}]), 1);
     }},
    {"PlayerSetFlag", {436}, [](const Scene&) {
       ScriptPlayerSetFlag(0, 1);
       EXPECT_EQ((W().playerFlags[{0, 436}]), 1);
     }},
    {"PedQueryC", {1111, 1111}, [](const Scene& s) {
       EXPECT_FALSE(ScriptPedQueryC(0, s.ped));
       // The simulated answer is set for one opcode and one pair of arguments: a number, here the
       // player index, and an entity given by its address.
       sim::SetScriptAnswer(1111, 0, s.ped, true);
       EXPECT_TRUE(ScriptPedQueryC(0, s.ped));
     }},
    {"CreatePed", {154, 154, 154}, [](const Scene&) {
       // Three attempts, one ped: model 12 fails while it is not loaded and works once it is, and
       // vehicle model 100 is refused. The two failures are the two faults, and the pool count
       // shows that neither left a ped behind.
       const int before = Count(PedPool());
       EXPECT_EQ(ScriptCreatePed(4, 12, 1, 2, 3), 0u);  // not loaded yet
       sim::LoadModel(12);
       const HostAddr ped = ScriptCreatePed(4, 12, 1, 2, 3);
       ASSERT_TRUE(PedPool().Contains(ped));
       EXPECT_EQ(Count(PedPool()), before + 1);
       EXPECT_EQ(kEntityModelIndex.Read(ped), 12);
       EXPECT_FLOAT_EQ(PositionOf(ped).z, 3.0f);
       // The first argument is the ped's type, and the runner must have received it ahead of the
       // model.
       EXPECT_EQ(State(ped, 154), Values({4}));
       EXPECT_EQ(ScriptCreatePed(4, 100, 1, 2, 3), 0u);  // a vehicle model
       EXPECT_EQ(Count(PedPool()), before + 1);
     }, 2},
    {"ReleasePed", {450}, [](const Scene& s) {
       ScriptReleasePed(s.ped);
       EXPECT_EQ(W().released, Values({H(s.ped)}));
     }},
    {"KillPed", {547, 280}, [](const Scene& s) {
       ScriptKillPed(s.ped, 0);
       EXPECT_EQ(kPedHealth.Read(s.ped), 0.0f);
       EXPECT_TRUE(ScriptPedQueryB(s.ped));
     }},
    {"GiveWeaponAddsAmmunition", {434, 434}, [](const Scene& s) {
       // The second gift adds to the first, 50 + 25 = 75, and does not replace it. The weapon's
       // slot also becomes the current one.
       ScriptGiveWeapon(s.player, 2, 50);
       ScriptGiveWeapon(s.player, 2, 25);
       EXPECT_EQ(kWeaponSlotType.Read(WeaponSlot(s.player, 2)), 2);
       EXPECT_EQ(kWeaponSlotTotalAmmo.Read(WeaponSlot(s.player, 2)), 75);
       EXPECT_EQ(kPedCurrentWeaponSlot.Read(s.player), 2);
     }},
    {"RemoveAllWeapons", {434, 434}, [](const Scene& s) {
       ScriptGiveWeapon(s.player, 2, 50);
       ScriptGiveWeapon(s.player, 5, 90);
       // Adds no opcode to the list, which holds only the two gifts: the slots are emptied without
       // the runner. The current slot goes back to 0 as well, so it does not point at an emptied
       // weapon.
       ScriptRemoveAllWeapons(s.player);
       for (uint32_t i = 0; i < kPedWeaponSlotCount; ++i) {
         EXPECT_EQ(kWeaponSlotType.Read(WeaponSlot(s.player, i)), 0);
         EXPECT_EQ(kWeaponSlotTotalAmmo.Read(WeaponSlot(s.player, i)), 0);
       }
       EXPECT_EQ(kPedCurrentWeaponSlot.Read(s.player), 0);
     }},
    {"WarpPedIntoVehicleAndLeave", {874, 874, 219, 1119, 219}, [](const Scene& s) {
       // Both calls send the same opcode. The player comes first and gets the empty driver's seat;
       // the ped then finds it taken and lands in the first passenger seat.
       ScriptWarpPedIntoVehicle(s.player, s.car);
       ScriptWarpPedIntoVehicle(s.ped, s.car);
       EXPECT_EQ(kVehicleDriver.Read(s.car), s.player);
       EXPECT_EQ(kit::Read<HostAddr>(kVehiclePassengers.At(s.car, 0)), s.ped);
       EXPECT_EQ(kPedVehicle.Read(s.ped), s.car);
       EXPECT_FLOAT_EQ(PositionOf(s.player).x, PositionOf(s.car).x);
       EXPECT_TRUE(ScriptPedPairQuery(s.ped, s.car));
       // Takes the vehicle, not a ped. The ped's vehicle pointer is still set afterwards, so being
       // inside has to be read from kPedInVehicle or asked with the pair query, not judged by that
       // pointer.
       ScriptPedLeaveVehicle(s.car);  // everyone in it, the ordinary way: the pointers stay
       EXPECT_EQ(kPedInVehicle.Read(s.ped), 0);
       EXPECT_EQ(kPedInVehicle.Read(s.player), 0);
       EXPECT_EQ(kPedVehicle.Read(s.ped), s.car);
       EXPECT_EQ(kVehicleDriver.Read(s.car), 0u);
       EXPECT_EQ(kit::Read<HostAddr>(kVehiclePassengers.At(s.car, 0)), 0u);
       EXPECT_FALSE(ScriptPedPairQuery(s.ped, s.car));
     }},
    {"IsPedShooting", {736, 736}, [](const Scene& s) {
       EXPECT_FALSE(ScriptIsPedShooting(s.player));
       sim::SetScriptAnswer(736, H(s.player), 0, true);
       EXPECT_TRUE(ScriptIsPedShooting(s.player));
     }},
    {"SetPedOnFireAnswersTheFiresIndex", {806}, [](const Scene& s) {
       // A fire already burning at index 0 makes the answer 1, which shows that the index comes
       // from the host and is not a constant.
       ASSERT_EQ(sim::StartGameFire({1, 2, 3}), 0);
       EXPECT_EQ(ScriptSetPedOnFire(s.player), 1);
       EXPECT_TRUE(sim::OnFire(s.player));
     }},
    {"SetEntityProofs", {683}, [](const Scene& s) {
       ScriptSetEntityProofs(s.player, 1, 0, 1, 0, 1);
       EXPECT_EQ(State(s.player, 683), Values({1, 0, 1, 0, 1}));
     }},
    {"SetGodFlag", {300}, [](const Scene& s) {
       ScriptSetGodFlag(s.player, 1);
       EXPECT_EQ(State(s.player, 300), Values({1}));
     }},
    {"PedSetFlagAOnTheVan", {1305}, [](const Scene& s) {
       // Despite its name this wrapper takes a vehicle, and so does ScriptPedSetFlagB; the value
       // is recorded for the car.
       ScriptPedSetFlagA(s.car, 1);
       EXPECT_EQ(State(s.car, 1305), Values({1}));
     }},
    {"PedSetFlagBOnTheVan", {919}, [](const Scene& s) {
       ScriptPedSetFlagB(s.car, 1);
       EXPECT_EQ(State(s.car, 919), Values({1}));
     }},
    {"PedSetFlagsCDE", {848, 1080, 1020}, [](const Scene& s) {
       ScriptPedSetFlagC(s.ped, 1);
       ScriptPedSetFlagD(s.ped, 1);
       ScriptPedSetFlagE(s.ped, 0);
       EXPECT_EQ(State(s.ped, 848), Values({1}));
       EXPECT_EQ(State(s.ped, 1080), Values({1}));
       EXPECT_EQ(State(s.ped, 1020), Values({0}));
     }},
    {"PedQueryBAnswersForAPedWithNoHealth", {280, 280}, [](const Scene& s) {
       EXPECT_FALSE(ScriptPedQueryB(s.ped));
       // Taking the health away directly is enough to change the answer, so the query goes by
       // health and does not need a kill command first.
       kPedHealth.Write(s.ped, 0.0f);
       EXPECT_TRUE(ScriptPedQueryB(s.ped));
     }},
    {"PedCmdC", {284}, [](const Scene& s) {
       ScriptPedCmdC(s.ped);
       EXPECT_EQ(State(s.ped, 284), Values({1}));
     }},
    {"PedPairCmd", {465}, [](const Scene& s) {
       ScriptPedPairCmd(s.ped, s.player);
       EXPECT_EQ(State(s.ped, 465), Values({H(s.player)}));
       // Both entities must be sent as handles; the recorded text marks a handle with '#'.
       EXPECT_EQ(W().calls.back().args, "#" + std::to_string(H(s.ped)) + " #" + std::to_string(H(s.player)));
     }},
    {"PedVehicleQuery", {799, 799}, [](const Scene& s) {
       EXPECT_FALSE(ScriptPedVehicleQuery(s.ped, s.player));
       sim::SetScriptAnswer(799, H(s.ped), s.player, true);
       EXPECT_TRUE(ScriptPedVehicleQuery(s.ped, s.player));
     }},
    {"PedGetValueGivesABlipOnThePed", {391, 395, 357}, [](const Scene& s) {
       // Despite its name this creates a blip on the ped and returns the blip's handle. The two
       // blip commands then have to find the same blip by that handle.
       const int32_t blip = ScriptPedGetValue(s.ped);
       ScriptBlipCmdA(blip, 1);
       ScriptBlipCmdB(blip, 2);
       const std::vector<sim::ScriptBlip> blips = sim::ScriptBlips();
       ASSERT_EQ(blips.size(), 1u);
       EXPECT_EQ(blips[0].handle, blip);
       EXPECT_EQ(blips[0].entity, H(s.ped));
       EXPECT_EQ(blips[0].settings.at(395), 1);
       EXPECT_EQ(blips[0].settings.at(357), 2);
     }},
    {"SetEntityCoordsOfAPed", {866}, [](const Scene& s) {
       ScriptSetEntityCoords(s.ped, 4, 5, 6);
       EXPECT_FLOAT_EQ(PositionOf(s.ped).y, 5.0f);
     }},
    {"HeadingRoundTrip", {373, 372, 373, 372}, [](const Scene& s) {
       ScriptSetHeading(s.car, 90.0f);
       EXPECT_NEAR(ScriptGetHeading(s.car), 90.0f, 1e-3);
       // Heading turns anticlockwise from north: at 90 degrees the forward vector points along
       // negative x, so its first component is -1.
       EXPECT_NEAR(kit::Read<float>(kEntityMatrix.Addr(s.car) + kMatrixForward), -1.0f, 1e-5);
       ScriptSetHeading(s.car, 270.0f);
       // A heading above 180 must come back as it was set, as 270 and not as -90.
       EXPECT_NEAR(ScriptGetHeading(s.car), 270.0f, 1e-3);
     }},
    {"CreateVehicle", {165, 165}, [](const Scene&) {
       sim::LoadModel(120);
       const HostAddr car = ScriptCreateVehicle(120, 7, 8, 9);
       ASSERT_TRUE(VehiclePool().Contains(car));
       EXPECT_EQ(kEntityModelIndex.Read(car), 120);
       EXPECT_EQ(kVehicleHealth.Read(car), 1000.0f);
       // A ped model cannot make a vehicle: the runner counts the fault, and the wrapper returns 0
       // in place of an address.
       EXPECT_EQ(ScriptCreateVehicle(10, 7, 8, 9), 0u);  // a ped model
     }, 1},
    {"ReleaseVehicle", {451}, [](const Scene& s) {
       ScriptReleaseVehicle(s.car);
       EXPECT_EQ(W().released, Values({H(s.car)}));
     }},
    {"CarColours", {553, 1011, 1011}, [](const Scene& s) {
       ScriptSetCarColours(s.car, 3, 7);
       // The host reports both colours in one command. Each getter sends it and returns its own
       // half, hence 1011 twice.
       EXPECT_EQ(ScriptGetCarColours(s.car), 3);
       EXPECT_EQ(ScriptGetCarColour2(s.car), 7);
     }},
    {"SetCarColour1KeepsTheSecondAsTheHostReportsIt", {1011, 553}, [](const Scene& s) {
       // The host's command sets both colours at once, so the wrapper first asks for the current
       // pair and then sends it back with one half replaced: 3, 8 becomes 9, 8. A remembered
       // second colour would undo a change made by the host in the meantime.
       W().carColours[H(s.car)] = {3, 8};  // changed by the host since
       ScriptSetCarColour1(s.car, 9);
       EXPECT_EQ(W().carColours[H(s.car)], std::make_pair(9, 8));
     }},
    {"SetCarColour2", {1011, 553}, [](const Scene& s) {
       W().carColours[H(s.car)] = {3, 8};
       // The same read and write back for the other half: 3, 8 becomes 3, 1.
       ScriptSetCarColour2(s.car, 1);
       EXPECT_EQ(W().carColours[H(s.car)], std::make_pair(3, 1));
     }},
    {"SetVehicleProofs", {684}, [](const Scene& s) {
       ScriptSetVehicleProofs(s.car, 0, 0, 0, 0, 0);
       EXPECT_EQ(State(s.car, 684), Values({0, 0, 0, 0, 0}));
     }},
    {"SetVehicleOnFireThenRemoveThatFire", {805, 721, 721}, [](const Scene& s) {
       const int32_t fire = ScriptSetVehicleOnFire(s.car);
       EXPECT_EQ(fire, 0);
       EXPECT_TRUE(sim::OnFire(s.car));
       ScriptRemoveScriptFire(fire);
       EXPECT_TRUE(sim::BurningFires().empty());
       // A fire index is not checked by the wrapper: this one reaches the runner, which explains
       // the second 721 and the fault.
       ScriptRemoveScriptFire(40);  // past the table
     }, 1},
    {"ExplodeVehicle", {281, 523, 281}, [](const Scene& s) {
       EXPECT_FALSE(ScriptIsDead(s.car));
       ScriptExplodeVehicle(s.car);
       EXPECT_TRUE(ScriptIsDead(s.car));
       EXPECT_EQ(kVehicleHealth.Read(s.car), 0.0f);
       ASSERT_EQ(W().explosions.size(), 1u);
       EXPECT_FLOAT_EQ(W().explosions[0].position.x, PositionOf(s.car).x);
     }},
    {"CreateObject", {263, 263}, [](const Scene&) {
       sim::LoadModel(1200);
       const HostAddr object = ScriptCreateObject(1200, 1, 2, 3);
       ASSERT_TRUE(ObjectPool().Contains(object));
       EXPECT_EQ(kEntityModelIndex.Read(object), 1200);
       // Model 6000 is sent all the same, gives the case's one fault and comes back as 0.
       EXPECT_EQ(ScriptCreateObject(6000, 1, 2, 3), 0u);  // outside the model table
     }, 1},
    {"SetObjectCoords", {444}, [](const Scene& s) {
       ScriptSetObjectCoords(s.object, -1, -2, -3);
       EXPECT_FLOAT_EQ(PositionOf(s.object).x, -1.0f);
       EXPECT_FLOAT_EQ(PositionOf(s.object).z, -3.0f);
     }},
    {"ObjectFlags", {914, 898, 1360}, [](const Scene& s) {
       ScriptObjectSetFlagA(s.object, 1);
       ScriptObjectSetFlagB(s.object, 1);
       ScriptObjectSetFlagC(s.object, 0);
       EXPECT_EQ(State(s.object, 914), Values({1}));
       EXPECT_EQ(State(s.object, 898), Values({1}));
       EXPECT_EQ(State(s.object, 1360), Values({0}));
     }},
    {"BlipForCoordAndRemoval", {394, 360, 394, 356}, [](const Scene&) {
       const int32_t first = ScriptAddBlipForCoord(1, 2, 3);
       ScriptSetBlipParam(first, 3);
       const int32_t second = ScriptAddBlipForCoord(4, 5, 6);
       EXPECT_NE(first, second);
       EXPECT_EQ(sim::ScriptBlips()[0].settings.at(360), 3);
       EXPECT_FLOAT_EQ(sim::ScriptBlips()[1].position.z, 6.0f);
       ScriptRemoveBlip(first);
       ASSERT_EQ(sim::ScriptBlips().size(), 1u);
       EXPECT_EQ(sim::ScriptBlips()[0].handle, second);
       // The list has one 356 for two removals because a stale handle is held back by the wrapper
       // itself, so no fault is counted either.
       ScriptRemoveBlip(first);  // gone already: its handle is stale, so not sent
     }},
    {"GetGroundZ", {718, 718, 718}, [](const Scene&) {
       // The answer is the highest ground below the given height: the box with its top at 5 is
       // found from 100 but not from 3, where only the base ground is left. Outside the box the
       // height makes no difference.
       sim::AddLand(0, 0, 10, 10, 5.0f);
       EXPECT_EQ(ScriptGetGroundZ(5, 5, 100), 5.0f);
       EXPECT_EQ(ScriptGetGroundZ(5, 5, 3), sim::kBaseGround);  // under the box
       EXPECT_EQ(ScriptGetGroundZ(50, 50, 100), sim::kBaseGround);
     }},
    {"SwapBuildingModel", {950, 950, 950, 950}, [](const Scene&) {
       const int16_t bush = static_cast<int16_t>(sim::ModelByName("bush0282"));
       const HostAddr near = sim::CreateBuilding(1500, {10, 0, 0});
       const HostAddr far = sim::CreateBuilding(1500, {100, 0, 0});
       const HostAddr other = sim::CreateBuilding(1600, {10, 0, 0});
       // Only buildings of the old model within the radius change: the one at 10 is inside 20, the
       // one at 100 is not, and the third has another model.
       ScriptSwapBuildingModel(0, 0, 0, 20, 1500, bush);
       EXPECT_EQ(kEntityModelIndex.Read(near), bush);
       EXPECT_EQ(kEntityModelIndex.Read(far), 1500);
       EXPECT_EQ(kEntityModelIndex.Read(other), 1600);
       // The radius now reaches the far building, so its unchanged model is due to the refused
       // model 1501, which is the one fault of this case.
       ScriptSwapBuildingModel(0, 0, 0, 200, 1500, 1501);  // a model the host has no record of
       EXPECT_EQ(kEntityModelIndex.Read(far), 1500);
       // A negative model is the main script's used object of that number: the first is object 151.
       ScriptSwapBuildingModel(0, 0, 0, 20, bush, -1);
       EXPECT_EQ(kEntityModelIndex.Read(near), 151);
       // A negative number works for the old model too: -1 stands for 151, which the line before
       // gave this building.
       ScriptSwapBuildingModel(0, 0, 0, 20, -1, bush);
       EXPECT_EQ(kEntityModelIndex.Read(near), bush);
     }, 1},
    {"AddExplosion", {524}, [](const Scene&) {
       ScriptAddExplosion(1, 2, 3, 4);
       ASSERT_EQ(W().explosions.size(), 1u);
       EXPECT_EQ(W().explosions[0].type, 4);
     }},
    {"Densities", {491, 990}, [](const Scene&) {
       ScriptSetDensityA(0.0f);
       ScriptSetDensityB(2.5f);
       EXPECT_EQ(W().densityA, 0.0f);
       EXPECT_EQ(W().densityB, 2.5f);
     }},
    {"ForceWeather", {438}, [](const Scene&) {
       ScriptForceWeather(3);
       EXPECT_EQ(W().forcedWeather, 3);
     }},
    {"SetTimeOfDay", {192}, [](const Scene&) {
       ScriptSetTimeOfDay(21, 30);
       EXPECT_EQ(kClockHours.Read(), 21);
       EXPECT_EQ(kClockMinutes.Read(), 30);
     }},
    {"RestoreCamera", {883}, [](const Scene&) {
       ScriptRestoreCamera();
       EXPECT_EQ(W().cameraRestores, 1);
     }},
    {"MenuCmdA", {929}, [](const Scene&) {
       ScriptMenuCmdA(1, 2, 3, 2.5f);
       ASSERT_EQ(W().markers.size(), 1u);
       EXPECT_EQ(W().markers[0], (std::vector<float>{1, 2, 3, 2.5f}));
     }},
    {"FrameCommands", {346, 746, 362}, [](const Scene&) {
       ScriptFrameCmdB();
       ScriptFrameCmdC();
       kScriptFrameCmdD(100, kFadeIn);  // the game's own fade: no wrapper of the module sends it
       EXPECT_EQ(W().frameCommands.count(346), 1u);
       EXPECT_EQ(W().frameCommands.count(746), 1u);
       EXPECT_EQ(W().frameCommands[362], Values({100, 1})) << "the time first, then the direction";
       EXPECT_FALSE(sim::Fade().stuck);
     }},
    {"LocalPlayerIndexIsThePlayerInFocus", {}, [](const Scene&) {
       // Both getters read the host's player in focus and send no command, so the opcode list is
       // empty.
       EXPECT_EQ(GetLocalPlayerIndex(), 0);
       kPlayerInFocus.Write(2);
       EXPECT_EQ(GetLocalPlayerIndex(), 2);
       EXPECT_EQ(GetLocalPlayerIndexRaw(), 2);
     }},
    {"DeletionQueuesTakeAnyPointer", {}, [](const Scene& s) {
       // Queuing only notes the entity: nothing is sent and the ped is still in its pool
       // afterwards. A null is kept as an empty entry and not skipped, so code that works through
       // the list has to expect one.
       QueuePedForDeletion(s.ped);
       QueuePedForDeletion(0);
       QueueVehicleForDeletion(s.car);
       EXPECT_EQ(g_apPedDeletionList, (std::vector<KeptEntity>{KeptEntity(s.ped), KeptEntity()}));
       EXPECT_EQ(g_apVehicleDeletionList, (std::vector<KeptEntity>{KeptEntity(s.car)}));
       EXPECT_TRUE(PedPool().Contains(s.ped));
     }},
};

// GoogleTest finds this overload by its argument type and prints the case's name on a failure
// instead of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Gives each case its own freshly built scene, so cases may move, kill or burn its entities
// without affecting the others.
class ScriptCommandTest : public testing_support::SimTest, public ::testing::WithParamInterface<Case> {
 protected:
  // The entities stand apart from one another so that a move shows: the car is at x 20, which a
  // ped warped into it must take on. The base SetUp has to run first, since the entities are made
  // in the simulated host it starts.
  void SetUp() override {
    SimTest::SetUp();
    scene_.player = sim::PlayerPed();
    scene_.ped = sim::CreatePed(10, {5, 5, 5});
    scene_.car = sim::CreateVehicle(100, {20, 0, 0});
    scene_.object = sim::CreateObject(1200, {0, 30, 0});
  }
  Scene scene_{};
};

// Counts from the calls and faults present after SetUp, so only what the case itself did is
// compared. The whole sequence must match, so a missing, extra or reordered command fails the case
// even if the world ends up right. Only cases that list faults announce them to the fixture.
TEST_P(ScriptCommandTest, ReachesTheRunnerAndChangesTheWorld) {
  const size_t before = W().calls.size();
  const int faultsBefore = W().faults;
  GetParam().run(scene_);
  std::vector<uint16_t> received;
  for (size_t i = before; i < W().calls.size(); ++i) received.push_back(W().calls[i].opcode);
  EXPECT_EQ(received, GetParam().opcodes);
  EXPECT_EQ(W().faults - faultsBefore, GetParam().faults);
  if (GetParam().faults != 0) ExpectHostFaults();
}

// Each case's name becomes part of a test name, so names in the table must be unique and consist
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Wrappers, ScriptCommandTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

using ScriptCommandsTest = testing_support::SimTest;

// The player's record is emptied first, but the old ped stays in the pool. The new ped therefore
// takes its own slot, which raises the count by one.
TEST_F(ScriptCommandsTest, CreatingPlayerZeroPutsANewPedInThePoolAsThePlayersPed) {
  const HostAddr old = sim::PlayerPed();
  sim::SetPlayerPed(0);
  const int before = Count(PedPool());
  ScriptCreatePlayerAt(0, 888.5625f, -308.375f, 9.0f);
  const HostAddr ped = sim::PlayerPed();
  ASSERT_TRUE(PedPool().Contains(ped));
  EXPECT_EQ(Count(PedPool()), before + 1);
  EXPECT_EQ(kEntityTypeStatus.Read(ped) & 7, kEntityTypePed);
  EXPECT_FLOAT_EQ(PositionOf(ped).x, 888.5625f);
  EXPECT_FLOAT_EQ(PositionOf(ped).y, -308.375f);
  EXPECT_FLOAT_EQ(PositionOf(ped).z, 9.0f);
  // The recorded text shows six significant digits, so 888.5625 appears as 888.562; the exact
  // position is checked on the ped above.
  EXPECT_EQ(W().calls.back().args, "0 888.562 -308.375 9");
  // A clone: a second player ped, the first stays in the world.
  EXPECT_EQ(ScriptCreatePlayer(0, 1, 2, 3), 0);
  EXPECT_NE(sim::PlayerPed(), ped);
  EXPECT_TRUE(PedPool().Contains(ped));
  EXPECT_TRUE(PedPool().Contains(old));
}

// Moving a seated ped clears both links, his vehicle pointer and the car's driver, and leaves the
// car where it was. If either link stayed, host and ped would disagree about who is in the car.
TEST_F(ScriptCommandsTest, SetEntityCoordsMovesAPedOutOfHisVehicle) {
  const HostAddr ped = sim::PlayerPed();
  const HostAddr car = sim::CreateVehicle(100, {10, 20, 30});
  sim::SetDriver(car, ped);
  ScriptSetEntityCoords(ped, 1.5f, -2.5f, 3.5f);
  EXPECT_FLOAT_EQ(PositionOf(ped).x, 1.5f);
  EXPECT_FLOAT_EQ(PositionOf(ped).y, -2.5f);
  EXPECT_FLOAT_EQ(PositionOf(ped).z, 3.5f);
  EXPECT_EQ(kPedVehicle.Read(ped), 0u);
  EXPECT_EQ(kVehicleDriver.Read(car), 0u);
  EXPECT_FLOAT_EQ(PositionOf(car).z, 30.0f);
}

// Entities that are gone, never were, or are null: the wrappers keep them from the host.
TEST_F(ScriptCommandsTest, EntityArgumentsThatAreNotLiveNeverReachTheRunner) {
  const HostAddr freed = sim::CreatePed(10, {1, 1, 1});
  sim::RemoveEntity(freed);
  const HostAddr car = sim::CreateVehicle(100, {0, 0, 0});
  const HostAddr inside = car + 4;  // inside a live slot, not at its start
  const HostAddr player = sim::PlayerPed();
  const size_t calls = W().calls.size();
  // Four kinds of bad address: a slot that has been freed, a place inside a live slot, null, and
  // an address that was never an entity. A range check alone would let the second one through.
  for (HostAddr bad : {freed, inside, HostAddr{0}, HostAddr{0x00600000}}) {
    SCOPED_TRACE(bad);
    ScriptSetEntityCoords(bad, 1, 2, 3);
    ScriptKillPed(bad, 0);
    ScriptGiveWeapon(bad, 2, 10);
    // Here the bad entity is the second argument and in the next line the first; one bad argument
    // must be enough to stop the command, with the live partner left unchanged.
    ScriptWarpPedIntoVehicle(player, bad);
    ScriptWarpPedIntoVehicle(bad, car);
    ScriptPedSetFlagA(bad, 1);
    ScriptSetCarColour1(bad, 5);
    ScriptExplodeVehicle(bad);
    ScriptRemoveAllWeapons(bad);
    EXPECT_FALSE(ScriptIsPedShooting(bad));
    EXPECT_FALSE(ScriptPedPairQuery(player, bad));
    EXPECT_FALSE(ScriptPedQueryC(0, bad));
    // An entity that is gone counts as dead, while the other yes or no queries here answer false.
    // Values fall back to 0, and a blip to -1.
    EXPECT_TRUE(ScriptIsDead(bad));
    EXPECT_EQ(ScriptGetHeading(bad), 0.0f);
    EXPECT_EQ(ScriptGetCarColours(bad), 0);
    EXPECT_EQ(ScriptPedGetValue(bad), -1) << "no blip";
  }
  // An unchanged call count shows that the wrappers stopped these calls themselves; the runner was
  // not left to reject them.
  EXPECT_EQ(W().calls.size(), calls);
  EXPECT_EQ(W().faults, 0);
  EXPECT_EQ(kPedVehicle.Read(player), 0u);
  EXPECT_EQ(kVehicleDriver.Read(car), 0u);
}

// The game takes each entity argument from the pool its command names: a live entity of another pool is not
// handed over (its handle would name whatever that pool holds in the slot), and the log says so once.
TEST_F(ScriptCommandsTest, AnEntityOfAnotherPoolIsNotRun) {
  // All three entities are live, so a refusal below can only come from the pool they belong to.
  const HostAddr ped = sim::CreatePed(10, {1, 1, 1});
  const HostAddr car = sim::CreateVehicle(100, {0, 0, 0});
  const HostAddr object = sim::CreateObject(1200, {0, 30, 0});
  const size_t calls = W().calls.size();
  ScriptSetEntityCoords(object, 7, 7, 7);  // a ped command
  ScriptSetEntityCoords(car, 7, 7, 7);
  ScriptKillPed(car, 0);
  ScriptSetHeading(ped, 90.0f);  // vehicle commands
  EXPECT_EQ(ScriptGetHeading(ped), 0.0f);
  ScriptPedLeaveVehicle(ped);
  ScriptSetObjectCoords(car, 1, 2, 3);  // an object command
  EXPECT_EQ(W().calls.size(), calls);
  EXPECT_EQ(W().faults, 0);
  EXPECT_FLOAT_EQ(PositionOf(object).x, 0.0f);
  // KillPed was given the car, and its health is untouched.
  EXPECT_EQ(kVehicleHealth.Read(car), 1000.0f);
  const std::vector<std::string> lines = kit::RefusedScriptCommands();
  for (const char* line : {"Script command SetEntityCoords not run: a ped argument that is not a live ped",
                           "Script command KillPed not run: a ped argument that is not a live ped",
                           "Script command SetHeading not run: a vehicle argument that is not a live vehicle",
                           "Script command SetObjectCoords not run: an object argument that is not a live object"}) {
    // SetEntityCoords was refused twice, for the object and for the car, yet its line must appear
    // once: a repeated refusal adds no further line.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line;
  }
}

// A handle is the slot number times 256 plus the slot's reuse count. Slot 3 with count 1 would be
// 769, and the next ped in that slot gets 770, so a handle kept from the first ped does not name
// the second.
TEST_F(ScriptCommandsTest, HandlesCarryTheSlotAndItsReuseCount) {
  const HostAddr first = sim::CreatePed(10, {1, 1, 1});
  const int32_t handle = sim::ScriptHandle(first);
  EXPECT_EQ(handle / 256, static_cast<int32_t>((first - PedPool().At(0)) / kPedSize));
  sim::RemoveEntity(first);
  EXPECT_EQ(sim::ScriptHandle(first), -1);
  const HostAddr again = sim::CreatePed(10, {1, 1, 1});
  // The handles can be compared only if the new ped really took the freed slot, so the test stops
  // here if it did not.
  ASSERT_EQ(again, first);
  EXPECT_EQ(sim::ScriptHandle(again), handle + 1);
}

TEST_F(ScriptCommandsTest, OutputsStayEmptyWhenTheHostMakesNothing) {
  sim::LoadModel(100);
  // Fills the vehicle pool until the host refuses. Model 100 is loaded, so the creation below
  // fails for lack of a slot and for no other reason.
  while (sim::CreateVehicle(100, {0, 0, 0}) != 0) {
  }
  EXPECT_EQ(ScriptCreateVehicle(100, 1, 2, 3), 0u);
  EXPECT_EQ(ScriptCreatePed(4, 200, 1, 2, 3), 0u);  // not a ped model
  // Two different starting values other than 0 make any write to the outputs visible.
  int32_t colour1 = 11, colour2 = 12;
  // Calls the command directly, because the wrapper would stop a null car and return 0 without
  // reaching the runner. A caller of the bare command has to set its outputs beforehand, since a
  // bad handle leaves them as they were.
  kScriptGetCarColours(0, &colour1, &colour2);  // the runner leaves outputs alone for a bad handle
  EXPECT_EQ(colour1, 11);
  EXPECT_EQ(colour2, 12);
  ExpectHostFaults();  // the ped of a vehicle model and the colours of handle 0
}

}  // namespace
