// The simulated host's script interpreter runs bytecode as the game's does: commands laid out by hand in a record
// of their own, and the module's commands, whose floats arrive in the game's sixteenths.
#include <gtest/gtest.h>

#include <cstring>

#include "core/script_commands.h"
#include "kit/host_fires.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/script_commands.h"
#include "sim/script/script_world.h"
#include "sim/streaming.h"
#include "sim/world.h"
#include "tests/support/bytes.h"
#include "tests/support/sim_fixture.h"

namespace {

using testing_support::Bytes;

sim::Vec3 PositionOf(HostAddr e) {
  const HostAddr p = kEntityPosition.Addr(e);
  return {kit::Read<float>(p), kit::Read<float>(p + 4), kit::Read<float>(p + 8)};
}

Bytes Handle(HostAddr entity) { return Bytes().U8(1).U32(static_cast<uint32_t>(sim::ScriptHandle(entity))); }
Bytes Int(int32_t v) { return Bytes().U8(1).U32(static_cast<uint32_t>(v)); }
Bytes Sixteenths(int16_t v) { return Bytes().U8(6).U16(static_cast<uint16_t>(v)); }
Bytes operator+(Bytes a, const Bytes& b) {
  a.data.insert(a.data.end(), b.data.begin(), b.data.end());
  return a;
}

class ScriptInterpreterTest : public testing_support::SimTest {
 protected:
  // Lays the bytes out behind a fresh record and runs them; answers how far the instruction pointer moved.
  uint32_t Run(const Bytes& code) {
    std::memset(kit::HostPtr(record_), 0, kScriptRecordSize + 64);
    std::memcpy(kit::HostPtr(code_), code.data.data(), code.data.size());
    kScriptIp.Write(record_, code_ - kScriptSpace.Addr());
    kScriptProcessOneCommand(record_);
    return kScriptIp.Read(record_) - (code_ - kScriptSpace.Addr());
  }
  void SetUp() override {
    SimTest::SetUp();
    record_ = kit::HostArenaAlloc(kScriptRecordSize + 64, 8);
    code_ = record_ + kScriptRecordSize;
  }
  HostAddr record_ = 0, code_ = 0;
};

TEST_F(ScriptInterpreterTest, APedMovedByBytesLandsOnTheirSixteenths) {
  const HostAddr ped = sim::CreatePed(10, {5, 5, 5});
  const Bytes code = Bytes().U16(866) + Handle(ped) + Sixteenths(16) + Sixteenths(-40) + Sixteenths(32767);
  EXPECT_EQ(Run(code), code.data.size());
  EXPECT_EQ(PositionOf(ped).x, 1.0f);
  EXPECT_EQ(PositionOf(ped).y, -2.5f);
  EXPECT_EQ(PositionOf(ped).z, 2047.9375f);
}

TEST_F(ScriptInterpreterTest, TheNotFlagNegatesTheAnswer) {
  const HostAddr ped = sim::CreatePed(10, {5, 5, 5});
  struct Case {
    uint16_t number;
    float health;
    uint8_t answer;
  };
  const Case cases[] = {{280, 100.0f, 0}, {280, 0.0f, 1}, {0x8000 | 280, 100.0f, 1}, {0x8000 | 280, 0.0f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    kPedHealth.Write(ped, c.health);
    Run(Bytes().U16(c.number) + Handle(ped));
    EXPECT_EQ(kScriptCondResult.Read(record_), c.answer);
    EXPECT_EQ(kScriptNotFlag.Read(record_), c.number >> 15);
  }
}

TEST_F(ScriptInterpreterTest, AnOutputGoesToTheLocalVariableNamed) {
  sim::LoadModel(12);
  Run(Bytes().U16(154) + Int(4) + Int(12) + Sixteenths(16) + Sixteenths(32) + Sixteenths(48) + Bytes().U8(3).U16(5));
  const int32_t handle = kit::Read<int32_t>(kScriptLocals.At(record_, 5));
  const HostAddr ped = kPedOfHandle(handle);
  ASSERT_TRUE(PedPool().Contains(ped));
  EXPECT_EQ(kEntityModelIndex.Read(ped), 12);
  EXPECT_EQ(PositionOf(ped).z, 3.0f);
  EXPECT_EQ(kit::Read<int32_t>(kScriptLocals.At(record_, 4)), 0);
}

TEST_F(ScriptInterpreterTest, ATextKeyIsEightBytesWithoutAType) {
  Run(Bytes().U16(186).Text("M_FAIL").Zeros(2) + Int(5000) + Bytes().U8(4).U8(1));
  ASSERT_EQ(sim::Script().bigMessages.size(), 1u);
  EXPECT_EQ(sim::Script().bigMessages[0].key, "M_FAIL");
  EXPECT_EQ(sim::Script().bigMessages[0].ms, 5000);
  EXPECT_EQ(sim::Script().bigMessages[0].style, 1);
}

// Arguments the game reads from variables: a global in the script space, a local of the record.
TEST_F(ScriptInterpreterTest, ArgumentsFromVariables) {
  kit::Write<int32_t>(kScriptSpace.Addr() + 0x40, 21);
  const Bytes code = Bytes().U16(192).U8(2).U16(0x40).U8(5).U16(30);
  EXPECT_EQ(Run(code), code.data.size());
  EXPECT_EQ(kClockHours.Read(), 21);
  EXPECT_EQ(kClockMinutes.Read(), 30);
}

// What the game would crash on: counted, and nothing changes.
TEST_F(ScriptInterpreterTest, AStaleHandleOrAnUnknownTypeByteIsAFault) {
  const HostAddr ped = sim::CreatePed(10, {5, 5, 5});
  const Bytes stale = Handle(ped);
  sim::RemoveEntity(ped);
  ASSERT_NE(sim::CreatePed(11, {5, 5, 5}), 0u);  // the slot again, counted once more
  Run(Bytes().U16(547) + stale + Int(0));
  EXPECT_EQ(sim::Script().faults, 1);
  EXPECT_GT(kPedHealth.Read(ped), 0.0f);
  Run(Bytes().U16(547) + Bytes().U8(9).U32(0) + Int(0));
  EXPECT_EQ(sim::Script().faults, 2);
  ExpectHostFaults();
}

// A fire's index is stored into the variable behind the ped: bytes without one have the game take what follows
// (the zeros here) as the variable, as does a declaration that leaves the result out.
TEST_F(ScriptInterpreterTest, AResultTheBytesHoldNoVariableForIsAFault) {
  const HostAddr ped = sim::CreatePed(10, {5, 5, 5});
  const HostAddr car = sim::CreateVehicle(100, {9, 5, 5});
  Run(Bytes().U16(806) + Handle(ped) + Bytes().U8(3).U16(2));
  EXPECT_EQ(kit::Read<int32_t>(kScriptLocals.At(record_, 2)), 0);
  EXPECT_TRUE(sim::OnFire(ped));
  EXPECT_EQ(sim::Script().faults, 0);
  Run(Bytes().U16(805) + Handle(car));
  EXPECT_EQ(sim::Script().faults, 1);
  constexpr ScriptCommand<void(ScriptVehicle vehicle)> kWithoutItsResult{805, "SetVehicleOnFire", kGiven};
  kWithoutItsResult.Simulate([](ScriptVehicle) {});
  kWithoutItsResult(car);
  EXPECT_EQ(sim::Script().faults, 2);
  ExpectHostFaults();
}

// The game takes a fire without a check for a full table: the 41st script fire is counted as the corruption. Each
// new fire on the ped puts the one before out, its place still the script's: one burns, all 40 are taken.
TEST_F(ScriptInterpreterTest, AScriptFirePastTheTableIsAFault) {
  const HostAddr ped = sim::CreatePed(10, {5, 5, 5});
  for (int i = 0; i < 40; ++i) EXPECT_EQ(ScriptSetPedOnFire(ped), i);
  EXPECT_EQ(kit::Read<uint32_t>(kFireManager.Addr()), 1u);
  EXPECT_EQ(sim::FreeFirePlaces(), 0);
  EXPECT_EQ(ScriptSetPedOnFire(ped), -1);
  EXPECT_EQ(sim::Script().fireFaults, 1);
  ScriptRemoveScriptFire(7);
  EXPECT_EQ(ScriptSetPedOnFire(ped), 7);
  ExpectHostFaults();
}

// The module's teleports and spawns go through the same bytes: a coordinate off the sixteenths lands on the one
// toward zero, as in the game.
TEST_F(ScriptInterpreterTest, TheModulesCoordinatesArriveInSixteenths) {
  const HostAddr ped = sim::PlayerPed();
  ScriptSetEntityCoords(ped, 1.03f, -2.53f, 100.99f);
  EXPECT_EQ(PositionOf(ped).x, 1.0f);
  EXPECT_EQ(PositionOf(ped).y, -2.5f);
  EXPECT_EQ(PositionOf(ped).z, 100.9375f);
  EXPECT_EQ(sim::Script().calls.back().args, "#" + std::to_string(sim::ScriptHandle(ped)) + " 1 -2.5 100.938");
  sim::LoadModel(120);
  const HostAddr car = ScriptCreateVehicle(120, 10.1f, -10.1f, 0.01f);
  ASSERT_NE(car, 0u);
  EXPECT_EQ(PositionOf(car).x, 10.0625f);
  EXPECT_EQ(PositionOf(car).y, -10.0625f);
  EXPECT_EQ(PositionOf(car).z, 0.0f);
}

}  // namespace
