// The entity labels as a player sees them: a camera looking down the street, entities in front of it, the
// options switched, one frame, then the texts the host printed (a queued text's underscores print as blanks and
// its last blank is dropped).
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_world.h"
#include "sim/draw_log.h"
#include "sim/physics.h"
#include "sim/sim.h"
#include "sim/streaming.h"
#include "sim/world.h"
#include "tests/support/sim_fixture.h"
#include "trainer/entity_labels.h"

namespace {

// Every display and line option, so each test starts from all of them off.
uint8_t* const kEveryOption[] = {
    &g_bObjectWallhack, &g_bObjWH_RangeOn, &g_bObjWH_Model, &g_bObjWH_ModelIndex, &g_bObjWH_DistPly,
    &g_bObjWH_DistCam, &g_bObjWH_Proofs, &g_bObjWH_Dynamic, &g_bObjWH_Status, &g_bObjWH_Ptr,
    &g_bObjWallhackSpecificModel, &g_bCarWallhack, &g_bCarWH_AliveOnly, &g_bCarWH_MissionOnly, &g_bCarWH_CarType,
    &g_bCarWH_HP, &g_bCarWH_ModelName, &g_bCarWH_Model, &g_bCarWH_DoorLock, &g_bCarWH_Proofs,
    &g_bCarWH_CanVisibleDamage, &g_bCarWH_Colors, &g_bCarWH_Gear, &g_bCarWH_DistPly, &g_bCarWH_DistCam,
    &g_bCarWH_Status, &g_bCarWH_Ptr, &g_bPedWallhack, &g_bPedWH_AliveOnly, &g_bPedWH_MissionOnly,
    &g_bPedWH_PedType, &g_bPedWH_HP, &g_bPedWH_AR, &g_bPedWH_Wep, &g_bPedWH_Ammo, &g_bPedWH_ModelName,
    &g_bPedWH_Model, &g_bPedWH_Proofs, &g_bPedWH_Crits, &g_bPedWH_Accuracy, &g_bPedWH_DistPly, &g_bPedWH_DistCam,
    &g_bPedWH_Status, &g_bPedWH_State, &g_bPedWH_Objective, &g_bPedWH_Ptr, &g_bPedWH_InVeh, &g_bBuildingWallhack,
    &g_bBuildingWH_RangeOn, &g_bBuildingWH_Model, &g_bBuildingWH_ModelIndex, &g_bBuildingWH_DistPly,
    &g_bBuildingWH_DistCam, &g_bBuildingWH_Ptr, &g_bBuildingWallhackSpecificModel,
};

// The camera stands at the origin, 10 up, looking along +y; the player stands beside it, out of its view.
constexpr sim::Vec3 kCamera{0, 0, 10}, kAhead{0, 20, 10};

// Labels() is the usual way through this fixture: it runs one frame, then LabelEntries() picks the
// labels out of the draw log, and the texts come back in the order they were drawn. LabelEntries()
// runs no frame itself, so a test that needs positions calls RunFrames() first.
class EntityLabelsTest : public testing_support::SimTest {
 protected:
  // The base SetUp comes first because the later calls change the world and the player's ped. Only
  // the switches are cleared here. The building range and the two model name buffers keep their
  // last values, so a test that filters by them writes them itself.
  void SetUp() override {
    SimTest::SetUp();
    // A still scene in the air: nothing falls while its labels are read.
    sim::SetHostPhysics(false);
    for (uint8_t* option : kEveryOption) *option = 0;
    // The target is as high as the camera, so the view is level and an entity at height 10
    // projects to the middle row of the screen.
    sim::FixCamera(kCamera, {0, 100, 10});
    // At y -5 the player is 25 units from kAhead while the camera is 20 away, so a player distance
    // and a camera distance can't be mistaken for each other.
    sim::MoveEntity(sim::PlayerPed(), {0, -5, 10});
  }
  // Every call advances the simulation by one frame, so a switch changed between two calls shows
  // its effect in the second.
  static std::vector<std::string> Labels() {
    RunFrames();
    std::vector<std::string> texts;
    for (const auto& entry : LabelEntries()) texts.push_back(Narrow(entry.text));
    return texts;
  }
  // Labels start below the middle of the screen (everything here stands at the camera's height); the host's
  // own HUD texts lie at the top and the bottom.
  static std::vector<sim::DrawEntry> LabelEntries() {
    std::vector<sim::DrawEntry> entries;
    // Both bounds are exclusive. A label for an entity at the camera's height starts at 0.545 of
    // the height and gains 0.015 a line, so its 21st line, at 0.845, is the last one this band
    // lets through.
    for (const auto& entry : sim::DrawLog())
      if (entry.kind == sim::DrawKind::kText && entry.top > 0.5f * Height() && entry.top < 0.85f * Height())
        entries.push_back(entry);
    return entries;
  }
  // This hides sim::RunFrames inside the fixture, so the inner call has to be qualified.
  static void RunFrames() { sim::RunFrames(1); }
  // Width and height are read from the current options at each call, so expected positions follow
  // the resolution in use.
  static float Width() { return static_cast<float>(sim::CurrentOptions().width); }
  static float Height() { return static_cast<float>(sim::CurrentOptions().height); }
  // Each UTF-16 unit is cut to one char, which is exact for the ASCII texts compared here but
  // would garble others.
  static std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }
  // Upper-case digits without leading zeros, the form the pointer lines are expected in.
  static std::string Hex(HostAddr entity) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", entity);
    return text;
  }
};

using Lines = std::vector<std::string>;

// Each row switches on one kind of entity and one line, builds the entity, and compares the whole
// list of labels. An unexpected extra line therefore fails a case just as a missing one does, and
// an empty list means the line must be left out.
TEST_F(EntityLabelsTest, EachOptionShowsItsLine) {
  const struct {
    const char* name;
    // The switch for the whole kind of entity; the line's own option is set along with it.
    uint8_t* display;
    uint8_t* option;
    // It runs after the two switches are set and may set a further option for a case that expects
    // two lines.
    std::function<HostAddr()> make;  // the entity, straight ahead
    // It takes the entity because a pointer line holds an address known only once the entity
    // exists.
    std::function<Lines(HostAddr)> lines;
  } cases[] = {
      {"object model", &g_bObjectWallhack, &g_bObjWH_Model, [] { return sim::CreateObject(151, kAhead); },
       [](HostAddr) { return Lines{"object151"}; }},
      {"object index", &g_bObjectWallhack, &g_bObjWH_ModelIndex, [] { return sim::CreateObject(151, kAhead); },
       [](HostAddr) { return Lines{"Model 151"}; }},
      {"object player distance", &g_bObjectWallhack, &g_bObjWH_DistPly, [] { return sim::CreateObject(151, kAhead); },
       [](HostAddr) { return Lines{"Player Dist 25"}; }},
      {"object camera distance", &g_bObjectWallhack, &g_bObjWH_DistCam, [] { return sim::CreateObject(151, kAhead); },
       [](HostAddr) { return Lines{"Camera Dist 20"}; }},
      {"object static", &g_bObjectWallhack, &g_bObjWH_Dynamic,
       [] {
         const HostAddr o = sim::CreateObject(151, kAhead);
         // The bit is or-ed in so the entity's other flags survive; the same object without this
         // step is expected to read "Dynamic".
         kEntityFlags.Write(o, static_cast<uint8_t>(kEntityFlags.Read(o) | 0x04));
         return o;
       },
       [](HostAddr) { return Lines{"Static"}; }},
      {"object dynamic", &g_bObjectWallhack, &g_bObjWH_Dynamic, [] { return sim::CreateObject(151, kAhead); },
       [](HostAddr) { return Lines{"Dynamic"}; }},
      {"object pointer", &g_bObjectWallhack, &g_bObjWH_Ptr, [] { return sim::CreateObject(151, kAhead); },
       [](HostAddr o) { return Lines{Hex(o)}; }},
      {"car type", &g_bCarWallhack, &g_bCarWH_CarType, [] { return sim::CreateVehicle(90, kAhead); },
       [](HostAddr) { return Lines{"Car"}; }},
      {"mission car type", &g_bCarWallhack, &g_bCarWH_CarType,
       [] {
         const HostAddr v = sim::CreateVehicle(90, kAhead);
         kVehicleOwnership.Write(v, 2);
         return v;
       },
       [](HostAddr) { return Lines{"Mission Car"}; }},
      {"car health", &g_bCarWallhack, &g_bCarWH_HP,
       [] {
         const HostAddr v = sim::CreateVehicle(90, kAhead);
         // 412.5 is exact in a float and shows that the fraction is printed, while a whole value
         // such as 1000 is expected without decimals.
         kVehicleHealth.Write(v, 412.5f);
         return v;
       },
       [](HostAddr) { return Lines{"412.5 HP"}; }},
      {"car model", &g_bCarWallhack, &g_bCarWH_ModelName, [] { return sim::CreateVehicle(90, kAhead); },
       [](HostAddr) { return Lines{"car090"}; }},
      {"car lock 1", &g_bCarWallhack, &g_bCarWH_DoorLock,
       [] {
         const HostAddr v = sim::CreateVehicle(90, kAhead);
         // Lock value 1 gives no line at all, whereas 0 is printed, so the line can't be decided
         // by testing for non-zero.
         kVehicleDoorLock.Write(v, 1);
         return v;
       },
       [](HostAddr) { return Lines{}; }},
      {"car lock 0", &g_bCarWallhack, &g_bCarWH_DoorLock,
       [] {
         const HostAddr v = sim::CreateVehicle(90, kAhead);
         kVehicleDoorLock.Write(v, 0);
         return v;
       },
       [](HostAddr) { return Lines{"Lock 0"}; }},
      {"car no damage", &g_bCarWallhack, &g_bCarWH_CanVisibleDamage,
       [] {
         const HostAddr v = sim::CreateVehicle(90, kAhead);
         // The line reports the missing ability: with the kVehicleCanBeDamaged bit clear it
         // appears, and with the bit set, as in the next case, it is left out.
         kVehicleFlags1F7.Write(v, 0);
         return v;
       },
       [](HostAddr) { return Lines{"No Damage"}; }},
      {"car can be damaged", &g_bCarWallhack, &g_bCarWH_CanVisibleDamage,
       [] {
         const HostAddr v = sim::CreateVehicle(90, kAhead);
         kVehicleFlags1F7.Write(v, kVehicleCanBeDamaged);
         return v;
       },
       [](HostAddr) { return Lines{}; }},
      {"car colours", &g_bCarWallhack, &g_bCarWH_Colors,
       [] {
         const HostAddr v = sim::CreateVehicle(90, kAhead);
         // Two different colours, so that swapping them would show.
         ScriptSetCarColours(v, 3, 7);
         return v;
       },
       [](HostAddr) { return Lines{"Color 3 7"}; }},
      {"car gear", &g_bCarWallhack, &g_bCarWH_Gear,
       [] {
         const HostAddr v = sim::CreateVehicle(90, kAhead);
         kVehicleGear.Write(v, 3);
         return v;
       },
       [](HostAddr) { return Lines{"Gear 3"}; }},
      {"car status", &g_bCarWallhack, &g_bCarWH_Status,
       [] {
         const HostAddr v = sim::CreateVehicle(90, kAhead);
         // The type sits in the low three bits and the status above them. The write replaces the
         // whole byte, so the type has to be put back beside status 5, which adds 5 << 3 = 40.
         kEntityTypeStatus.Write(v, static_cast<uint8_t>(kEntityTypeVehicle | (5 << 3)));
         return v;
       },
       [](HostAddr) { return Lines{"STATUS WRECKED"}; }},
      {"ped type", &g_bPedWallhack, &g_bPedWH_PedType, [] { return sim::CreatePed(5, kAhead); },
       [](HostAddr) { return Lines{"Ped"}; }},
      {"mission ped type", &g_bPedWallhack, &g_bPedWH_PedType,
       [] {
         const HostAddr p = sim::CreatePed(5, kAhead);
         kPedCreator.Write(p, 2);
         return p;
       },
       [](HostAddr) { return Lines{"Mission Ped"}; }},
      {"player type", &g_bPedWallhack, &g_bPedWH_PedType,
       [] {
         // The player's ped already exists, so it is moved into view instead of created, and the
         // loop below moves it back.
         sim::MoveEntity(sim::PlayerPed(), kAhead);
         return sim::PlayerPed();
       },
       [](HostAddr) { return Lines{"Local Player"}; }},
      {"ped without armour", &g_bPedWallhack, &g_bPedWH_AR, [] { return sim::CreatePed(5, kAhead); },
       [](HostAddr) { return Lines{}; }},
      {"ped armour", &g_bPedWallhack, &g_bPedWH_AR,
       [] {
         const HostAddr p = sim::CreatePed(5, kAhead);
         kPedArmour.Write(p, 50.0f);
         return p;
       },
       [](HostAddr) { return Lines{"50 Armor"}; }},
      {"ped weapon and ammo", &g_bPedWallhack, &g_bPedWH_Ammo,
       [] {
         const HostAddr p = sim::CreatePed(5, kAhead);
         ScriptGiveWeapon(p, 2, 60);
         const HostAddr slot = kPedWeaponSlots.At(p, 2, kPedWeaponSlotSize);
         kPedCurrentWeaponSlot.Write(p, 2);
         // The line shows the rounds outside the clip, then the clip: 60 in total less 17 in the
         // clip gives "Ammo 43 17".
         kWeaponSlotTotalAmmo.Write(slot, 60);
         kWeaponSlotClip.Write(slot, 17);
         // A row has room for one option, so the second is set here; the loop clears it with all
         // the others.
         g_bPedWH_Wep = 1;
         return p;
       },
       [](HostAddr) { return Lines{"Colt45", "Ammo 43 17"}; }},
      {"unarmed ped ammo", &g_bPedWallhack, &g_bPedWH_Ammo, [] { return sim::CreatePed(5, kAhead); },
       [](HostAddr) { return Lines{}; }},
      {"ped immunities", &g_bPedWallhack, &g_bPedWH_Proofs,
       [] {
         const HostAddr p = sim::CreatePed(5, kAhead);
         // Two bits of this byte give two names, joined by a blank on one line.
         kEntityProofFlags.Write(p, 0x01 | 0x08);
         return p;
       },
       [](HostAddr) { return Lines{"Bullet Melee"}; }},
      {"ped all immunities", &g_bPedWallhack, &g_bPedWH_Proofs,
       [] {
         const HostAddr p = sim::CreatePed(5, kAhead);
         kEntityProofFlags.Write(p, 0x0F);
         // Four names come from the low bits of the proof byte and the fifth from this bit in
         // another flag byte, so both must be set for the full line.
         kEntityFlagsB.Write(p, static_cast<uint8_t>(kEntityFlagsB.Read(p) | 0x02));
         return p;
       },
       [](HostAddr) { return Lines{"Bullet Collision Explosion Fire Melee"}; }},
      {"ped headshots", &g_bPedWallhack, &g_bPedWH_Crits,
       [] {
         const HostAddr p = sim::CreatePed(5, kAhead);
         kPedFlags15C.Write(p, 0x02);
         return p;
       },
       [](HostAddr) { return Lines{"No Headshots"}; }},
      {"ped accuracy", &g_bPedWallhack, &g_bPedWH_Accuracy,
       [] {
         const HostAddr p = sim::CreatePed(5, kAhead);
         kPedWeaponAccuracy.Write(p, 60);
         return p;
       },
       [](HostAddr) { return Lines{"Accuracy 60%"}; }},
      {"ped state and objective", &g_bPedWallhack, &g_bPedWH_State,
       [] {
         const HostAddr p = sim::CreatePed(5, kAhead);
         kPedState.Write(p, 56);
         kPedObjective.Write(p, 35);
         g_bPedWH_Objective = 1;
         return p;
       },
       [](HostAddr) { return Lines{"ARRESTED", "LEAVE CAR AND DIE"}; }},
      {"ped state out of the table", &g_bPedWallhack, &g_bPedWH_State,
       [] {
         const HostAddr p = sim::CreatePed(5, kAhead);
         // One past 56, the state that reads "ARRESTED" above: a value without a name drops the
         // line instead of printing a number.
         kPedState.Write(p, 57);
         return p;
       },
       [](HostAddr) { return Lines{}; }},
      {"ped in car", &g_bPedWallhack, &g_bPedWH_InVeh,
       [] {
         const HostAddr p = sim::CreatePed(5, kAhead);
         // The car stands behind the camera. The loop removes only the ped that is returned, so
         // the car stays in the world during the building cases that follow.
         kPedVehicle.Write(p, sim::CreateVehicle(90, {0, -20, 10}));
         kPedInVehicle.Write(p, 1);
         return p;
       },
       [](HostAddr) { return Lines{"In Car"}; }},
      {"building model", &g_bBuildingWallhack, &g_bBuildingWH_Model, [] { return sim::CreateBuilding(151, kAhead); },
       [](HostAddr) { return Lines{"object151"}; }},
      {"building camera distance", &g_bBuildingWallhack, &g_bBuildingWH_DistCam,
       [] { return sim::CreateBuilding(151, kAhead); }, [](HostAddr) { return Lines{"Camera Dist 20"}; }},
      {"building pointer", &g_bBuildingWallhack, &g_bBuildingWH_Ptr, [] { return sim::CreateBuilding(151, kAhead); },
       [](HostAddr b) { return Lines{Hex(b)}; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    *c.display = 1;
    *c.option = 1;
    const HostAddr entity = c.make();
    // The labels are read while the entity still exists, and the result is compared in drawing
    // order.
    EXPECT_EQ(Labels(), c.lines(entity));
    // SetUp runs once per test, not per case, so everything is cleared here, including options
    // that make() switched on.
    for (uint8_t* option : kEveryOption) *option = 0;
    // The player's ped must outlive its case because later cases still use it; moving it back
    // behind the camera takes it out of view again.
    if (entity != sim::PlayerPed()) sim::RemoveEntity(entity);
    sim::MoveEntity(sim::PlayerPed(), {0, -5, 10});
  }
}

TEST_F(EntityLabelsTest, LinesStackUnderTheEntityInTheirOrder) {
  const HostAddr vehicle = sim::CreateVehicle(90, kAhead);
  kVehicleDoorLock.Write(vehicle, 1);  // no lock line, and no room taken
  // Five lines are switched on but four are expected, since lock value 1 yields none; the camera
  // distance must close up to the model number.
  g_bCarWallhack = g_bCarWH_HP = g_bCarWH_ModelName = g_bCarWH_Model = g_bCarWH_DoorLock = g_bCarWH_DistCam = 1;
  RunFrames();
  const std::vector<sim::DrawEntry> lines = LabelEntries();
  // An ASSERT, because the lines below index up to lines[3] and must not run on a shorter list.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(Narrow(lines[0].text), "1000 HP");
  EXPECT_EQ(Narrow(lines[1].text), "car090");
  EXPECT_EQ(Narrow(lines[2].text), "Model 90");
  EXPECT_EQ(Narrow(lines[3].text), "Camera Dist 20");
  // Straight ahead projects to the screen's centre: the label starts 0.03 right of it and 0.045 below.
  EXPECT_NEAR(lines[0].left, 0.53f * Width(), 1.0f);
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_NEAR(lines[i].left, lines[0].left, 0.01f);
    // The third line, i = 2, belongs at 0.545 + 0.030 = 0.575 of the height. At 480 pixels a step
    // is 7.2 pixels, well above the tolerance of 1, so a gap left by a skipped line would show.
    EXPECT_NEAR(lines[i].top, (0.545f + 0.015f * static_cast<float>(i)) * Height(), 1.0f) << i;
  }
}

// One entity of each kind stands where it must not be labelled while all four kinds are switched
// on, so the empty list covers them together.
TEST_F(EntityLabelsTest, OnlyEntitiesInFrontOfTheCameraAreLabelled) {
  g_bObjectWallhack = g_bObjWH_Model = 1;
  g_bCarWallhack = g_bCarWH_ModelName = 1;
  g_bPedWallhack = g_bPedWH_ModelName = 1;
  g_bBuildingWallhack = g_bBuildingWH_Model = 1;
  sim::CreateObject(151, {0, -20, 10});   // behind
  sim::CreateVehicle(90, {0, 0.5f, 10});  // at the camera, inside its near plane
  sim::CreatePed(5, {0, -3, 10});         // behind
  sim::CreateBuilding(152, {0, -15, 10});  // behind
  EXPECT_EQ(Labels(), Lines{});
  // A model number not used behind the camera, so the one label can only come from this object.
  sim::CreateObject(153, {8, 20, 10});  // ahead, to the right
  EXPECT_EQ(Labels(), Lines{"object153"});
  // The line option stays on; clearing the kind's switch alone is enough to silence it.
  g_bObjectWallhack = 0;
  EXPECT_EQ(Labels(), Lines{});
}

// The parts run in one world and their entities stay in it, so each part switches its kind off
// before the next begins.
TEST_F(EntityLabelsTest, FiltersLeaveEntitiesOut) {
  g_bCarWallhack = g_bCarWH_ModelName = 1;
  const HostAddr wreck = sim::CreateVehicle(91, {-2, 20, 10});
  // Zero health is what the alive-only filter leaves out, for vehicles here and for the player's
  // ped below.
  kVehicleHealth.Write(wreck, 0.0f);
  const HostAddr mission = sim::CreateVehicle(92, {2, 20, 10});
  kVehicleOwnership.Write(mission, 2);
  sim::CreateVehicle(93, {6, 20, 10});
  EXPECT_EQ(Labels(), (Lines{"car091", "car092", "car093"}));
  g_bCarWH_AliveOnly = 1;
  EXPECT_EQ(Labels(), (Lines{"car092", "car093"}));
  // The filters add up: a vehicle has to be both alive and a mission one, which leaves only
  // car092.
  g_bCarWH_MissionOnly = 1;
  EXPECT_EQ(Labels(), (Lines{"car092"}));
  g_bCarWallhack = 0;

  // Peds the host's label query answers for are left out, except the player's own.
  g_bPedWallhack = g_bPedWH_ModelName = 1;
  const HostAddr hidden = sim::CreatePed(6, {-2, 20, 10});
  sim::CreatePed(7, {2, 20, 10});
  // Both peds are in the query's list, yet only the first is expected to vanish, which proves the
  // exception for the player.
  sim::EntityRoutines().labelQueryPeds = {hidden, sim::PlayerPed()};
  sim::MoveEntity(sim::PlayerPed(), {6, 20, 10});
  // The order isn't left to right: the player at x 6 comes before ped07 at x 2.
  EXPECT_EQ(Labels(), (Lines{"player", "ped07"}));
  g_bPedWH_AliveOnly = 1;
  kPedHealth.Write(sim::PlayerPed(), 0.0f);
  EXPECT_EQ(Labels(), (Lines{"ped07"}));
  g_bPedWallhack = 0;

  // Range: the building 30 units away shows only while the range is off.
  g_bBuildingWallhack = g_bBuildingWH_Model = 1;
  // The range counts from the camera: the buildings are about 20.1 and 30.1 units from it, on
  // either side of 25. The player now stands at {6, 20, 10}, within 11 units of both, so measuring
  // from him would hide neither.
  g_fBuildingWH_Range = 25.0f;
  sim::CreateBuilding(151, {-2, 20, 10});
  sim::CreateBuilding(152, {2, 30, 10});
  EXPECT_EQ(Labels(), (Lines{"object151", "object152"}));
  g_bBuildingWH_RangeOn = 1;
  EXPECT_EQ(Labels(), (Lines{"object151"}));
  // Specific model: only that model, and nothing for a name that is no model.
  g_bBuildingWH_RangeOn = 0;
  // The range was switched off first; otherwise it would hide object152, the very model asked for.
  g_bBuildingWallhackSpecificModel = 1;
  std::snprintf(g_szBuildingWallhackModel, sizeof g_szBuildingWallhackModel, "object152");
  EXPECT_EQ(Labels(), (Lines{"object152"}));
  // An unknown name matches nothing; it doesn't turn the filter off and show every building.
  std::snprintf(g_szBuildingWallhackModel, sizeof g_szBuildingWallhackModel, "nosuchmodel");
  EXPECT_EQ(Labels(), Lines{});
  g_bBuildingWallhack = 0;

  // Objects have their own switch and name buffer, so the same two checks are made for them, with
  // the buildings switched off.
  g_bObjectWallhack = g_bObjWH_Model = g_bObjWallhackSpecificModel = 1;
  sim::CreateObject(154, {0, 20, 10});
  std::snprintf(g_szObjWallhackModel, sizeof g_szObjWallhackModel, "nosuchmodel");
  EXPECT_EQ(Labels(), Lines{});
  std::snprintf(g_szObjWallhackModel, sizeof g_szObjWallhackModel, "object154");
  EXPECT_EQ(Labels(), Lines{"object154"});
}

TEST_F(EntityLabelsTest, WithoutAPlayerPedThereIsNoPlayerDistance) {
  g_bObjectWallhack = g_bObjWH_DistPly = g_bObjWH_DistCam = 1;
  sim::CreateObject(151, kAhead);
  // Address 0 stands for no player ped. The frame must still run, dropping the player distance and
  // keeping the camera's.
  sim::SetPlayerPed(0);
  EXPECT_EQ(Labels(), Lines{"Camera Dist 20"});
}

}  // namespace
