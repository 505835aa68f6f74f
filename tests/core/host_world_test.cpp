/*
 * Checks the helpers that answer questions about the host's world: models, entities and their
 * pools, nearest and random vehicles, gravity, projection, water, screen size, time, messages and
 * the camera. A test fills the simulated host's world or writes its records, calls a helper, and
 * compares the answer with the records or with what the host noted down. Outputs are often preset
 * to odd values, because several helpers promise to leave them alone when they find nothing. Flags
 * and switches are module globals or host state, so tests that go through several cases put them
 * back as they go.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chaos/minigame_rewards.h"
#include "core/host_helpers.h"
#include "core/patches.h"
#include "core/runtime_random.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "minigames/lawn/lawn_game.h"
#include "minigames/minigame_flags.h"
#include "minigames/pong/pong.h"
#include "minigames/rhythm/rhythm_play.h"
#include "minigames/snake/snake.h"
#include "minigames/tetris/tetris.h"
#include "sim/device/device.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "tests/support/sim_fixture.h"
#include "trainer/recent_spawn_name.h"
#include "trainer/trainer_settings_globals.h"

namespace {

using HostWorldTest = testing_support::SimTest;

// A car, a boat and a plain object: the three kinds that the model checks have to keep apart.
constexpr int16_t kCarModel = 90, kBoatModel = 140, kObjectModel = 151;

// The player stands at this start position, so an offset along a single axis is also the distance
// to him.
sim::Vec3 FromPlayer(float dx, float dy = 0.0f) {
  return {sim::kPlayerStart.x + dx, sim::kPlayerStart.y + dy, sim::kPlayerStart.z};
}

// ---- models ----

TEST_F(HostWorldTest, ModelRecordsAndBounds) {
  // The table's address is read out of an operand in the host; the table itself holds 4-byte
  // record addresses indexed by model.
  const HostAddr table = kModelInfoTableOperand.Read();
  EXPECT_EQ(GetModelInfo(kCarModel), kit::Read<HostAddr>(table + kCarModel * 4));

  // Preset to 9 so that bounds which were never written cannot pass for the real ones.
  CVector3 min{9, 9, 9}, max{9, 9, 9};
  GetModelBounds(kCarModel, min, max);
  EXPECT_EQ(min.y, -2.5f);
  EXPECT_EQ(max.y, 2.5f);

  // No collision record, or no record at all: the outputs stay as they were.
  kModelInfoCollision.Write(GetModelInfo(kObjectModel), 0);
  // Model 151 has a record whose collision address was just cleared, while 4000 has no record to
  // look at.
  for (int32_t model : {int32_t{kObjectModel}, 4000}) {
    // Set again for each model, with different values for the two corners, so that a write to
    // either one shows.
    min = {9, 9, 9};
    max = {8, 8, 8};
    GetModelBounds(model, min, max);
    EXPECT_EQ(min.x, 9.0f) << model;
    EXPECT_EQ(max.z, 8.0f) << model;
  }
}

TEST_F(HostWorldTest, ModelKindsByIndexAndByName) {
  struct Case {
    int32_t model;
    bool object, car;
  };
  // The boat is neither an object nor a car, so the car check has to look further than "is a
  // vehicle". Index 0 and 4000 are plain no, not an error.
  for (const Case& c : {Case{0, false, false}, Case{kCarModel, false, true}, Case{kBoatModel, false, false},
                        Case{kObjectModel, true, false}, Case{4000, false, false}}) {
    EXPECT_EQ(IsModelIndexObject(c.model), c.object) << c.model;
    EXPECT_EQ(IsCarModelIndex(c.model), c.car) << c.model;
  }
  struct NameCase {
    // By name a boat does count as a vehicle, unlike in the car check by index above. Unknown and
    // empty names match no kind.
    const char* name;
    bool object, vehicle, ped;
  };
  const NameCase names[] = {
      {"object151", true, false, false}, {"CAR090", false, true, false}, {"boat140", false, true, false},
      {"player", false, false, true},    {"nosuchmodel", false, false, false}, {"", false, false, false},
  };
  for (const NameCase& c : names) {
    EXPECT_EQ(IsObjectModelName(c.name), c.object) << c.name;
    EXPECT_EQ(IsVehicleModelName(c.name), c.vehicle) << c.name;
    EXPECT_EQ(IsPedModelName(c.name), c.ped) << c.name;
  }
  // A name longer than any buffer is cut, never overrun.
  EXPECT_FALSE(IsPedModelName(std::string(1000, 'x').c_str()));
}

TEST_F(HostWorldTest, ArchiveDirectoryNames) {
  EXPECT_TRUE(IsNameInArchiveDirectory("ASUKA"));
  // The lookup ignores case.
  EXPECT_TRUE(IsNameInArchiveDirectory("asuka"));
  EXPECT_FALSE(IsNameInArchiveDirectory("CURLY"));
  // The entry is found right after it is added, so the lookup goes by the directory as it stands
  // at the call.
  sim::AddArchiveEntry("CURLY", 4096, 64);
  EXPECT_TRUE(IsNameInArchiveDirectory("CURLY"));
}

TEST_F(HostWorldTest, VehicleKindFromHandlingFlagsThenTheVehicle) {
  struct Case {
    int16_t model;
    uint32_t flags;
    int32_t kind;
  };
  // Without flags the vehicle itself decides: car 0, boat 1, model 145 gives 3. The flag 0x20000
  // forces 3 and 0x40000 forces 4, also on a car or boat; with both set (0x60000) the 4 wins.
  for (const Case& c : {Case{kCarModel, 0, 0}, Case{kBoatModel, 0, 1}, Case{145, 0, 3}, Case{kCarModel, 0x40000, 4},
                        Case{kCarModel, 0x20000, 3}, Case{kBoatModel, 0x60000, 4}}) {
    const HostAddr vehicle = sim::CreateVehicle(c.model, FromPlayer(50));
    kHandlingFlags.Write(kVehicleHandling.Read(vehicle), c.flags);
    EXPECT_EQ(GetVehicleKind(vehicle), c.kind) << c.model << " flags " << c.flags;
    // The flags lie in a handling record that the vehicle points to, so removing the vehicle would
    // not reset them for a later one.
    kHandlingFlags.Write(kVehicleHandling.Read(vehicle), 0);
    sim::RemoveEntity(vehicle);
  }
  // Address 0 is accepted and gives 0, the same answer as for a car.
  EXPECT_EQ(GetVehicleKind(0), 0);
}

// ---- entities and pools ----

TEST_F(HostWorldTest, EntityFields) {
  const HostAddr car = sim::CreateVehicle(kCarModel, FromPlayer(10));
  EXPECT_EQ(GetEntityMatrix(car), car + 4);
  // The position is the matrix's last row, at +0x30; with the matrix at +4 in the entity that
  // makes +0x34, the offset read further down.
  EXPECT_EQ(kit::Read<float>(GetEntityMatrix(car) + 0x30), sim::kPlayerStart.x + 10);
  EXPECT_EQ(GetEntityModelIndex(car), kCarModel);
  SetEntityModelIndex(car, 91);
  EXPECT_EQ(kEntityModelIndex.Read(car), 91);
  SetEntityPosition(car, {1, 2, 3});
  EXPECT_EQ(kit::Read<CVector3>(car + 0x34).y, 2.0f);
  SetEntityPosition(0, {1, 2, 3});  // ignored
}

TEST_F(HostWorldTest, ActivePhysicalEntities) {
  struct Case {
    uint8_t type, flags;
    bool active;
  };
  const HostAddr object = sim::CreateObject(kObjectModel, FromPlayer(5));
  // The type is the low three bits of its byte: 0x1B is binary 11011, its low bits give 3, and the
  // bits above are ignored. Types 2, 3 and 4 qualify. Of the flags, 0x01 has to be set and 0x04
  // clear, so 0x03 passes and 0x05 does not.
  for (const Case& c : {Case{2, 0x01, true}, Case{3, 0x01, true}, Case{4, 0x03, true}, Case{4, 0x05, false},
                        Case{4, 0x00, false}, Case{1, 0x01, false}, Case{5, 0x01, false}, Case{0x1B, 0x01, true}}) {
    kEntityTypeStatus.Write(object, c.type);
    kEntityFlags.Write(object, c.flags);
    EXPECT_EQ(IsActivePhysicalEntity(object), c.active) << int(c.type) << "/" << int(c.flags);
  }
}

TEST_F(HostWorldTest, PoolMembership) {
  const HostAddr car = sim::CreateVehicle(kCarModel, FromPlayer(5));
  const HostAddr object = sim::CreateObject(kObjectModel, FromPlayer(5));
  const HostAddr ped = sim::PlayerPed();
  EXPECT_TRUE(IsInVehiclePool(car));
  EXPECT_FALSE(IsInPedPool(car));
  // An address inside a slot is not a member; it has to be the start of one.
  EXPECT_FALSE(IsInVehiclePool(car + 4));
  EXPECT_TRUE(IsInObjectPool(object));
  EXPECT_TRUE(IsInPedPool(ped));
  EXPECT_FALSE(IsInObjectPool(ped));
  EXPECT_FALSE(IsInVehiclePool(0));
  sim::RemoveEntity(car);
  // The address still lies within the pool's memory, but the slot is free now, and that decides.
  EXPECT_FALSE(IsInVehiclePool(car));
}

TEST_F(HostWorldTest, NearestEntitiesKeepTheEarlierSlotOnATie) {
  // The argument is a vehicle to leave out of the search, 0 for none.
  EXPECT_EQ(FindNearestVehicle(0), 0u);
  const HostAddr far = sim::CreateVehicle(kCarModel, FromPlayer(30));
  const HostAddr first = sim::CreateVehicle(kCarModel, FromPlayer(10));
  const HostAddr tie = sim::CreateVehicle(kCarModel, FromPlayer(-10));
  // Both stand 10 away, and the later one does not replace the earlier: a candidate has to be
  // strictly nearer. The car at 30 has the earliest slot but loses on distance.
  EXPECT_EQ(FindNearestVehicle(0), first);
  // With the first left out, the other one at 10 wins over the car at 30.
  EXPECT_EQ(FindNearestVehicle(first), tie);
  sim::RemoveEntity(first);
  sim::RemoveEntity(tie);
  EXPECT_EQ(FindNearestVehicle(0), far);
  sim::RemoveEntity(far);
  sim::CreateVehicle(kCarModel, FromPlayer(20000));  // beyond the 9999 start
  EXPECT_EQ(FindNearestVehicle(0), 0u);

  EXPECT_EQ(FindNearestPed(), 0u) << "the player is never his own nearest ped";
  const HostAddr a = sim::CreatePed(5, FromPlayer(0, 7));
  const HostAddr b = sim::CreatePed(5, FromPlayer(0, -7));
  // Makes sure that a has the earlier slot; otherwise the tie below would prove nothing about
  // order.
  EXPECT_LT(a, b);
  EXPECT_EQ(FindNearestPed(), a);
}

TEST_F(HostWorldTest, VehicleNearThePlayerMustBeCloserThanFour) {
  struct Case {
    float distance;
    bool found;
  };
  // The limit itself is outside: 3.99 is found, 4.0 is not.
  for (const Case& c : {Case{3.99f, true}, Case{4.0f, false}, Case{4.01f, false}}) {
    const HostAddr car = sim::CreateVehicle(kCarModel, FromPlayer(c.distance));
    EXPECT_EQ(FindVehicleNearPlayer(), c.found ? car : 0u) << c.distance;
    sim::RemoveEntity(car);
  }
  const HostAddr car = sim::CreateVehicle(kCarModel, FromPlayer(1));
  // The car 1 unit away is well within reach, so the null below can only come from him sitting in
  // it.
  sim::SetDriver(car, sim::PlayerPed());
  EXPECT_EQ(FindVehicleNearPlayer(), 0u) << "null while in a vehicle";
}

TEST_F(HostWorldTest, RandomVehicleDrawsOnTheRuntimeGenerator) {
  // A kind of -1 asks for any vehicle.
  EXPECT_EQ(GetRandomVehicle(-1), 0u) << "empty pool";
  const HostAddr cars[3] = {sim::CreateVehicle(kCarModel, FromPlayer(10)), sim::CreateVehicle(kCarModel, FromPlayer(20)),
                            sim::CreateVehicle(kCarModel, FromPlayer(30))};
  const HostAddr boat = sim::CreateVehicle(kBoatModel, FromPlayer(40));
  // None of the four is of kind 4. This and the empty pool are tried before the seed is set, so
  // the expected draws below do not depend on whether these calls use one.
  EXPECT_EQ(GetRandomVehicle(4), 0u) << "no plane";
  RuntimeSrand(1);
  // The draw indexes the pool in order of creation: index 1 of four is the second car. Index 3
  // would be the boat, which the draw 41 does not reach.
  EXPECT_EQ(GetRandomVehicle(-1), cars[41 % 4 == 3 ? 0 : 41 % 4]);  // 41 % 4 = 1
  // With a kind given, the index counts only the matching vehicles, hence modulo 3 and not 4.
  EXPECT_EQ(GetRandomVehicle(0), cars[18467 % 3]);                  // 18467 % 3 = 2
  // One boat matches, so any draw leads to it.
  EXPECT_EQ(GetRandomVehicle(1), boat);
}

TEST_F(HostWorldTest, RelativeGravityPullsAlongTheVehiclesOwnDownAxis) {
  const HostAddr car = sim::CreateVehicle(kCarModel, FromPlayer(0));
  sim::SetDriver(car, sim::PlayerPed());
  // The speed change of one step. At 30 frames a second the time step is 50/30, which gives about
  // -0.0133. The helper adds this along the vehicle's up axis and takes it off world z.
  const float a = kTimeStep.Read() * 10.0f * 0.05f * -0.016f;
  // With a time step of 0 the expected changes would all be 0 and the checks would pass without
  // any gravity.
  ASSERT_LT(a, 0.0f);

  // Upright: the world's pull and the vehicle's own cancel out.
  kit::Write(kEntityMoveSpeed.Addr(car), CVector3{0.5f, 0, 0});
  // Up is (0, 0, 1) here, so z gets a - a = 0 and the sideways speed stays.
  ApplyRelativeVehicleGravity();
  CVector3 speed = kit::Read<CVector3>(kEntityMoveSpeed.Addr(car));
  EXPECT_FLOAT_EQ(speed.x, 0.5f);
  EXPECT_NEAR(speed.z, 0.0f, 1e-7f);

  // On its side (up along +x): pulled towards -x, and the world's pull is taken off z.
  CMatrix4 m{};
  m.SetAxis(CMatrix4::kRight, {0, 0, -1});
  m.SetAxis(CMatrix4::kForward, {0, 1, 0});
  m.SetAxis(CMatrix4::kUp, {1, 0, 0});
  kit::Write(GetEntityMatrix(car), m);
  // The matrix written above includes the position row, which is zero in m, so the position has to
  // be written again after it.
  kit::Write(kEntityPosition.Addr(car), CVector3{sim::kPlayerStart.x, sim::kPlayerStart.y, sim::kPlayerStart.z});
  kit::Write(kEntityMoveSpeed.Addr(car), CVector3{0, 0, 0});
  ApplyRelativeVehicleGravity();
  speed = kit::Read<CVector3>(kEntityMoveSpeed.Addr(car));
  EXPECT_FLOAT_EQ(speed.x, a);
  EXPECT_FLOAT_EQ(speed.z, -a);

  // Tilted 30 degrees about forward.
  const float s = std::sin(0.5235988f), co = std::cos(0.5235988f);
  // The sine is 0.5 and the cosine about 0.866: x gets half of a, z gets -a + 0.866a, about
  // -0.134a.
  m.SetAxis(CMatrix4::kRight, {co, 0, -s});
  m.SetAxis(CMatrix4::kUp, {s, 0, co});
  kit::Write(GetEntityMatrix(car), m);
  kit::Write(kEntityMoveSpeed.Addr(car), CVector3{0, 0, 0});
  ApplyRelativeVehicleGravity();
  speed = kit::Read<CVector3>(kEntityMoveSpeed.Addr(car));
  EXPECT_FLOAT_EQ(speed.x, s * a);
  EXPECT_NEAR(speed.z, -a + co * a, 1e-7f);
}

TEST_F(HostWorldTest, DistanceAndScreenProjection) {
  float d = 0;
  // The differences are 3, 4 and 0, so the distance is 5.
  Distance({1, 2, 3}, {4, 6, 3}, d);
  EXPECT_FLOAT_EQ(d, 5.0f);

  // The simulated camera sits at the origin looking along +y.
  CVector3 screen{-1, -1, -1};
  EXPECT_TRUE(WorldToScreenPoint({0, 10, 0}, screen));
  // A point straight ahead lands in the middle of the 640 by 480 screen, and z returns its depth
  // along the view, 10.
  EXPECT_FLOAT_EQ(screen.x, 320.0f);
  EXPECT_FLOAT_EQ(screen.y, 240.0f);
  EXPECT_FLOAT_EQ(screen.z, 10.0f);
  // Its right row, +x here, points to the viewer's left, as the host camera's does.
  EXPECT_TRUE(WorldToScreenPoint({1, 10, 1}, screen));
  EXPECT_LT(screen.x, 320.0f);
  // Screen y grows downwards, so a point above the camera's axis gets a smaller value.
  EXPECT_LT(screen.y, 240.0f);
  EXPECT_TRUE(WorldToScreenPoint({-1, 10, -1}, screen));
  EXPECT_GT(screen.x, 320.0f);
  EXPECT_GT(screen.y, 240.0f);
  screen = {-1, -1, -1};
  EXPECT_FALSE(WorldToScreenPoint({0, -10, 0}, screen));
  EXPECT_EQ(screen.x, -1.0f) << "behind the camera the output stays";
}

TEST_F(HostWorldTest, WaterLevelFollowsTheHostAndTheNoWaterSwitch) {
  float level = -1;
  // Before any water is added by the test, the origin already has the sea at its default level.
  EXPECT_TRUE(QueryWaterLevel(0, 0, 10, &level, 0));
  EXPECT_EQ(level, sim::kSeaLevel);
  sim::AddWater(-10, -10, 10, 10, 5.0f);
  // Removes the default sea along with the rectangle just added. The one added next is then the
  // only water, which lets (100, 100) below be dry.
  sim::ClearWater();
  sim::AddWater(-10, -10, 10, 10, 5.0f);
  EXPECT_TRUE(QueryWaterLevel(1, 1, 0, &level, 1));
  EXPECT_EQ(level, 5.0f);
  level = 7;
  EXPECT_FALSE(QueryWaterLevel(100, 100, 0, &level, 0));
  // A miss leaves the caller's value alone, so the result has to be checked before the level is
  // used.
  EXPECT_EQ(level, 7.0f);

  ToggleNoWaterPhysics();
  EXPECT_FALSE(QueryWaterLevel(1, 1, 0, &level, 0));
  // The switch is a toggle that keeps its state, so it is flipped back; the query after it shows
  // that the water returns.
  ToggleNoWaterPhysics();
  EXPECT_TRUE(QueryWaterLevel(1, 1, 0, &level, 0));
}

// The game's water table covers -2048 to 2048 on either axis and its query reads it without a bound: past the edge
// the module answers "no water" without asking, and the simulated host counts a query there as a fault.
TEST_F(HostWorldTest, WaterPastTheTablesEdgeIsNoWater) {
  // The rectangle reaches past the table on every side, so a "no water" below comes from the edge
  // and not from missing water.
  sim::AddWater(-5000, -5000, 5000, 5000, 5.0f);
  struct Case {
    float x, y;
    bool water;
  };
  // The lower edge belongs to the table and the upper does not: -2048 has water, 2048 has none.
  // NAN fails every ordered comparison and has to end up as "no water" too.
  for (const Case& c : {Case{0, 0, true}, Case{-2048.0f, 2047.9f, true}, Case{2048.0f, 0, false},
                        Case{0, -2048.5f, false}, Case{-3000.0f, 3000.0f, false}, Case{NAN, 0, false}}) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    float level = -1;
    EXPECT_EQ(QueryWaterLevel(c.x, c.y, 0, &level, 1), c.water);
    EXPECT_EQ(level, c.water ? 5.0f : -1.0f);
  }
  // An empty list shows that the host was not asked about the points outside.
  EXPECT_TRUE(sim::HostFaults().empty());
  // The same kind of point put to the host directly, to prove that such a query really is noted as
  // a fault.
  kWaterLevelQuery(3000.0f, 0.0f, 0.0f, 0, 1);
  ASSERT_EQ(sim::HostFaults().size(), 1u) << "the game's own query reads outside its table";
  // That fault was intended, so it is taken off the host's list again.
  sim::ClearHostFaults();
}

// ---- screen, time, messages, camera ----

TEST_F(HostWorldTest, AspectRatio) {
  struct Case {
    int width, height;
    // Where this is 0, the value beside it is ignored: the first rows carry 1.0 and get the
    // screen's ratio.
    uint8_t override;
    float value;
    double aspect, inverse;
  };
  // The size 1280 by 1024 is a special case: its plain ratio is 1.25, yet 1.34 and 0.746 are
  // returned. One line more, 1025, gives the plain ratio again, so the match is exact. The
  // override wins even over that size and gives 2.0 and its inverse 0.5.
  const Case cases[] = {
      {640, 480, 0, 1.0f, 640.0 / 480, 480.0 / 640},  {1280, 1024, 0, 1.0f, 1.34, 0.746},
      {1280, 720, 0, 1.0f, 1280.0 / 720, 720.0 / 1280}, {1280, 1025, 0, 1.0f, 1280.0 / 1025, 1025.0 / 1280},
      {1280, 1024, 1, 2.0f, 2.0, 0.5},
  };
  for (const Case& c : cases) {
    // Starts from the current options, so nothing but the size changes between rows.
    sim::Options options = sim::CurrentOptions();
    options.width = c.width;
    options.height = c.height;
    sim::Configure(options);
    g_bTrainerAspectOverride = c.override;
    g_fTrainerAspectValue = c.value;
    int32_t w = 0, h = 0;
    GetScreenSize(w, h);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    EXPECT_DOUBLE_EQ(GetAspectRatio(), c.aspect) << c.width << "x" << c.height;
    EXPECT_DOUBLE_EQ(GetInverseAspectRatio(), c.inverse) << c.width << "x" << c.height;
  }
}

TEST_F(HostWorldTest, TimeAndWindow) {
  const uint32_t before = GetGameTimeMs();
  RunFrames(30);
  // 30 frames at 30 a second make 1000 ms; the tolerance allows for rounding to whole
  // milliseconds.
  EXPECT_NEAR(static_cast<double>(GetGameTimeMs() - before), 1000.0, 1.0);
  EXPECT_DOUBLE_EQ(GetTimeStep(), kTimeStep.Read());
  // The host counts time in fiftieths of a second.
  EXPECT_DOUBLE_EQ(GetFrameSeconds(), kTimeStep.Read() / 50.0);
  EXPECT_NEAR(GetFrameSeconds(), 1.0 / 30, 1e-6);
  EXPECT_EQ(GetHostWindow(), sim::GameWindowHandle());
  ASSERT_NE(GetD3DDevice(), nullptr);
  EXPECT_EQ(GetD3DDevice(), sim::Device());
  EXPECT_EQ(MenuEpsilon(), 0.0001);
  // The arguments make no difference to the result.
  EXPECT_EQ(MenuEpsilon(1, 2.0), 0.0001);
}

// A frame's real seconds are the same for every caller of the frame and run on while the game is paused, when
// its game seconds are 0; a second of frames adds up to a second either way.
TEST_F(HostWorldTest, RealFrameSecondsRunOnThroughAPause) {
  for (const uint8_t paused : {0, 1}) {
    kCodePause.Write(paused);
    // One frame passes before the sums start, so that the values read below come from frames run
    // entirely under the new pause setting.
    RunFrames(1);
    double real = 0.0, game = 0.0;
    for (int i = 0; i < 30; ++i) {
      RunFrames(1);
      // Reading must not use the time up: a second call in the same frame gives the same number.
      EXPECT_DOUBLE_EQ(GetRealFrameSeconds(), GetRealFrameSeconds());
      real += GetRealFrameSeconds();
      game += GetFrameSeconds();
    }
    EXPECT_NEAR(real, 1.0, 1e-6) << int{paused};
    EXPECT_NEAR(game, paused ? 0.0 : 1.0, 1e-6) << int{paused};
  }
}

TEST_F(HostWorldTest, TimedMessagesReachTheHostDisplay) {
  const std::string longText(200, 'a');
  // 300 characters go in and 127 come out: the 100 b's and the first 27 a's.
  ShowOnScreenMessage((std::string(100, 'b') + longText).c_str(), 2500, 3);
  ShowTimedMessage("Failed to connect to Twitch", 5000);
  // The byte E9 becomes the character U+00E9, so a byte above 127 is widened without a sign.
  ShowQuickMessage("Saved \xE9");
  const auto& shown = sim::ShownMessages();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text, std::u16string(100, u'b') + std::u16string(27, u'a'));
  EXPECT_EQ(shown[0].ms, 2500u);
  EXPECT_EQ(shown[0].flag, 3);
  EXPECT_EQ(shown[1].text, u"Failed to connect to Twitch");
  EXPECT_EQ(shown[1].ms, 5000u);
  EXPECT_EQ(shown[1].flag, 0);
  EXPECT_EQ(shown[2].text, u"Saved \u00E9");
  // The quick message takes no duration and gets one second.
  EXPECT_EQ(shown[2].ms, 1000u);
  // The host keeps reading the module's buffer after the call; it stays where it is.
  EXPECT_EQ(shown[0].buffer, shown[2].buffer);
  // With one buffer for all messages it now holds the last one. The earlier texts can still be
  // compared above because the simulated host copied them when they were shown.
  EXPECT_EQ(std::u16string(kit::HostPtr<const char16_t>(shown[2].buffer)), u"Saved \u00E9");
}

TEST_F(HostWorldTest, CameraFrameFollowsTheCameraMatrix) {
  const HostAddr camera = GetCameraMatrix();
  EXPECT_EQ(camera, kTheCamera.Addr() + 4);
  // Twelve different numbers, so a row that lands in the wrong place is recognised by its value.
  CMatrix4 m{};
  m.SetAxis(CMatrix4::kRight, {1, 2, 3});
  m.SetAxis(CMatrix4::kForward, {4, 5, 6});
  m.SetAxis(CMatrix4::kUp, {7, 8, 9});
  m.SetAxis(CMatrix4::kPosition, {10, 11, 12});
  kit::Write(camera, m);
  SyncCameraFrameMatrix();
  // The frame is reached by two addresses: from the camera to its render camera, and from there to
  // the frame.
  const HostAddr frame = kRenderCameraFrame.Read(kCameraRenderCamera.Read(kTheCamera.Addr()));
  const CMatrix4 f = kit::Read<CMatrix4>(kFrameMatrix.Addr(frame));
  EXPECT_EQ(f.Axis(0).x, 1.0f);  // right
  // The two matrices order their rows differently: the camera has right, forward, up, position,
  // the frame right, up, at, position. The second and third rows therefore change places, 7 before
  // 4.
  EXPECT_EQ(f.Axis(1).x, 7.0f);  // up
  EXPECT_EQ(f.Axis(2).x, 4.0f);  // at: the camera's forward
  EXPECT_EQ(f.Axis(3).z, 12.0f);
}

TEST_F(HostWorldTest, MinigamesThatHoldThePlayer) {
  struct Case {
    const char* name;
    // Raises or lowers the running flag of the row's game. It is null for the rows that raise
    // none, so it is tested before each call.
    void (*set)(bool on);
    // Tetris played by chat votes leaves the player free and does not count; the mode alone, with
    // nothing running, does not count either.
    bool chatTetris, active;
  };
  const Case cases[] = {
      {"none", nullptr, false, false},
      {"pong", [](bool on) { g_Pong.bPongRunning = on; }, false, true},
      {"tetris", [](bool on) { g_Tetris.bTetrisRunning = on; }, false, true},
      {"tetris by chat votes", [](bool on) { g_Tetris.bTetrisRunning = on; }, true, false},
      {"rhythm", [](bool on) { g_Rhythm.bRhythmGameRunning = on; }, false, true},
      {"snake", [](bool on) { g_Snake.bSnakeRunning = on; }, false, true},
      {"lawn defence", [](bool on) { g_Lawn.bLawnDefenceRunning = on; }, false, true},
      {"reward picker", [](bool on) { g_bRewardPending = on; }, false, true},
      {"chat mode alone", nullptr, true, false},
  };
  for (const Case& c : cases) {
    if (c.set) c.set(true);
    // Written for each row, null setter or not, so the mode of the row before does not carry over.
    g_Tetris.bTetrisChatMode = c.chatTetris;
    EXPECT_EQ(IsAnyMinigameActive(), c.active) << c.name;
    // Lowered again, because a flag left up would make the later rows active.
    if (c.set) c.set(false);
  }
}

TEST_F(HostWorldTest, SmallRecords) {
  const CRecentSpawnName entry;
  // A new entry holds a single space, not an empty string, with zeros behind it.
  EXPECT_STREQ(entry.text, " ");
  for (size_t i = 1; i < sizeof entry.text; ++i) ASSERT_EQ(entry.text[i], '\0');
  EXPECT_EQ(entry.used, 0);

  char fields[3][64];
  // Filled with x, so the terminators found below must have been written by the helper.
  std::memset(fields, 'x', sizeof fields);
  InitTextInputTriple(fields);
  EXPECT_STREQ(fields[0], "1");
  EXPECT_STREQ(fields[1], "0.025");
  EXPECT_STREQ(fields[2], "1");
  // The last byte of the field is zero as well, far behind the short default text.
  EXPECT_EQ(fields[1][63], '\0');

  // Both hold 0, so the matcher can only tell them apart by address.
  int a = 0, b = 0;
  const MatchesPointer matches{&a};
  EXPECT_TRUE(matches(&a));
  EXPECT_FALSE(matches(&b));
}

}  // namespace
