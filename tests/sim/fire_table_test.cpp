// The game's fire table as the game runs it: each unpaused frame a fire follows what it burns and runs its +0x1C
// 400 ms ahead of the game's time, and the game puts fires out itself, clearing what burns but keeping a script's
// byte, so the place stays taken until a script frees it (721, which puts out whatever burns there).
#include <gtest/gtest.h>

#include <functional>

#include "core/script_commands.h"
#include "kit/host_fires.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/pools.h"
#include "sim/script/script_world.h"
#include "sim/world.h"
#include "tests/support/sim_fixture.h"

namespace {

using FireTableTest = testing_support::SimTest;

constexpr uint32_t kRenewMs = 400;
constexpr uint32_t kPedFleeMs = 10000;
constexpr sim::Vec3 kStreet{800.0f, -930.0f, 35.75f};

HostAddr Record(int32_t index) { return FireAt(static_cast<uint32_t>(index)); }
uint32_t Burning() { return kFireTotal.Read(kFireManager.Addr()); }
uint32_t Now() { return kTimeInMilliseconds.Read(); }

TEST_F(FireTableTest, AFireFollowsWhatItBurnsAndItsWordRunsAhead) {
  const HostAddr ped = sim::CreatePed(5, kStreet);
  const HostAddr car = sim::CreateVehicle(90, {kStreet.x + 10.0f, kStreet.y, kStreet.z});
  const int32_t onPed = ScriptSetPedOnFire(ped), onCar = ScriptSetVehicleOnFire(car);
  const int32_t atPoint = sim::StartMissionFire({790.0f, -930.0f, 34.75f});
  const uint32_t started = Now();
  EXPECT_EQ(kFireRenewTime.Read(Record(onPed)), started + kRenewMs);
  sim::MoveEntity(ped, {805.0f, -920.0f, 35.75f});
  sim::MoveEntity(car, {825.0f, -920.0f, 35.75f});
  uint32_t rewrites = 0, last = kFireRenewTime.Read(Record(onPed));
  for (int frame = 0; frame < 30; ++frame) {  // a second
    sim::RunFrames(1);
    const uint32_t word = kFireRenewTime.Read(Record(onPed));
    rewrites += word != last ? 1 : 0;
    last = word;
    EXPECT_LE(word, Now() + kRenewMs);
  }
  EXPECT_EQ(rewrites, 2u) << "about every 400 ms";
  const sim::Vec3 pedFire = kit::Read<sim::Vec3>(kFirePosition.Addr(Record(onPed)));
  EXPECT_EQ(pedFire.x, 805.0f);
  EXPECT_EQ(pedFire.z, 34.75f) << "1 below a ped who does not run";
  EXPECT_EQ(kit::Read<sim::Vec3>(kFirePosition.Addr(Record(onCar))).x, 825.0f);
  EXPECT_EQ(kit::Read<sim::Vec3>(kFirePosition.Addr(Record(atPoint))).x, 790.0f) << "a fire at a point stays";
  EXPECT_EQ(Burning(), 3u);
}

// What burns, and how the game puts it out: the record no longer burns and names nothing, its extinguish time is 0,
// the script byte stays, so the place is not free until 721 frees it.
struct PutOutCase {
  const char* name;
  bool player;  // the player burns, else a ped or (with `car`) a vehicle
  bool car;
  std::function<void(HostAddr burning)> putOut;
};

void PrintTo(const PutOutCase& c, std::ostream* os) { *os << c.name; }

class FiresPutOutTest : public FireTableTest, public ::testing::WithParamInterface<PutOutCase> {};

const PutOutCase kPutOutCases[] = {
    {"APedsFleeRunsOut", false, false,
     [](HostAddr) {
       sim::SkipGameTime(kPedFleeMs);
       sim::RunFrames(1);
     }},
    {"APedGoes", false, false, [](HostAddr ped) { sim::RemoveEntity(ped); }},
    {"AVehicleGoes", false, true, [](HostAddr car) { sim::RemoveEntity(car); }},
    {"ThePlayerIsRespawnedBusted", true, false,
     [](HostAddr) {
       kPlayerInfoState.Write(sim::PlayerInfo(0), 2);
       sim::RunFrames(1);
     }},
    {"ThePlayerIsRespawnedWasted", true, false,
     [](HostAddr) {
       kPlayerInfoState.Write(sim::PlayerInfo(0), 1);
       sim::RunFrames(1);
     }},
    {"AScriptSetsThePedOnFireAgain", false, false, [](HostAddr ped) { EXPECT_EQ(ScriptSetPedOnFire(ped), 1); }},
    {"AScriptSetsTheVehicleOnFireAgain", false, true,
     [](HostAddr car) { EXPECT_EQ(ScriptSetVehicleOnFire(car), 1); }},
};

TEST_P(FiresPutOutTest, KeepTheirPlaceForTheScript) {
  const PutOutCase& c = GetParam();
  const HostAddr what = c.player ? sim::PlayerPed() : c.car ? sim::CreateVehicle(90, kStreet) : sim::CreatePed(5, kStreet);
  ASSERT_EQ(c.car ? ScriptSetVehicleOnFire(what) : ScriptSetPedOnFire(what), 0);
  sim::RunFrames(1);
  c.putOut(what);
  const HostAddr fire = Record(0);
  EXPECT_EQ(kFireOngoing.Read(fire), 0);
  EXPECT_EQ(kFireEntity.Read(fire), 0u);
  EXPECT_EQ(kFireExtinguishTime.Read(fire), 0u);
  EXPECT_EQ(kFireScript.Read(fire), 1) << "still the script's";
  EXPECT_EQ(sim::FreeFirePlaces(), static_cast<int32_t>(kFireSlots) - static_cast<int32_t>(Burning()) - 1);
  sim::RunFrames(1);
  EXPECT_EQ(kFireScript.Read(fire), 1) << "nothing but a script frees it";
  ScriptRemoveScriptFire(0);
  EXPECT_EQ(kFireScript.Read(fire), 0);
  EXPECT_EQ(sim::FreeFirePlaces(), static_cast<int32_t>(kFireSlots) - static_cast<int32_t>(Burning()));
}

INSTANTIATE_TEST_SUITE_P(Game, FiresPutOutTest, ::testing::ValuesIn(kPutOutCases),
                         [](const ::testing::TestParamInfo<PutOutCase>& info) { return std::string(info.param.name); });

// Only a ped who is not the player flees; the player's fire, a script's, burns on however long.
TEST_F(FireTableTest, ThePlayersFireOutlastsAPedsFlee) {
  const HostAddr ped = sim::CreatePed(5, kStreet);
  const int32_t pedFire = ScriptSetPedOnFire(ped), playerFire = ScriptSetPedOnFire(sim::PlayerPed());
  sim::SkipGameTime(kPedFleeMs - 100);
  sim::RunFrames(1);
  EXPECT_EQ(kFireOngoing.Read(Record(pedFire)), 1) << "just before his flee runs out";
  sim::SkipGameTime(100);
  sim::RunFrames(1);
  EXPECT_EQ(kFireOngoing.Read(Record(pedFire)), 0);
  sim::SkipGameTime(10 * kPedFleeMs);
  sim::RunFrames(1);
  EXPECT_EQ(kFireOngoing.Read(Record(playerFire)), 1);
  EXPECT_EQ(kFireEntity.Read(Record(playerFire)), sim::PlayerPed());
}

// 721 on a place a fire of the game's own took since puts that one out.
TEST_F(FireTableTest, RemovingAScriptFireByItsIndexPutsOutWhateverBurnsThere) {
  ASSERT_EQ(sim::StartGameFire(kStreet), 0);
  ScriptRemoveScriptFire(0);
  EXPECT_EQ(kFireOngoing.Read(Record(0)), 0);
  EXPECT_EQ(Burning(), 0u);
}

// A ped made in the slot of one that burned (gone without the game's destructor) names no fire: the game puts out
// the fire that still names the slot's address.
TEST_F(FireTableTest, AFireWhoseEntityNoLongerNamesItGoesOut) {
  const HostAddr ped = sim::CreatePed(5, kStreet);
  ASSERT_EQ(ScriptSetPedOnFire(ped), 0);
  const uint8_t flag = PedPool().Flag(PedPool().SlotOf(ped));
  // As a load gives a slot back without the destructor: the slot freed by hand, then another ped in it.
  kit::Write<uint8_t>(kPoolFlags.Read(PedPool().pool) + static_cast<uint32_t>(PedPool().SlotOf(ped)),
                      static_cast<uint8_t>(flag | kPoolSlotFree));
  ASSERT_EQ(sim::CreatePed(5, kStreet), ped);
  sim::RunFrames(1);
  EXPECT_EQ(kFireOngoing.Read(Record(0)), 0);
  EXPECT_EQ(kFireScript.Read(Record(0)), 1);
}

// Paused, the game runs no fire: its word and its place stand.
TEST_F(FireTableTest, APausedGameRunsNoFire) {
  const HostAddr ped = sim::CreatePed(5, kStreet);
  ASSERT_EQ(ScriptSetPedOnFire(ped), 0);
  sim::RunFrames(1);
  kUserPause.Write(1);
  const uint32_t word = kFireRenewTime.Read(Record(0));
  sim::MoveEntity(ped, {805.0f, -920.0f, 35.75f});
  sim::RunFrames(30);
  EXPECT_EQ(kFireRenewTime.Read(Record(0)), word);
  EXPECT_NE(kit::Read<sim::Vec3>(kFirePosition.Addr(Record(0))).x, 805.0f);
}

}  // namespace
