// The information lines: each formatter's text for known host state, with and without a player or a vehicle.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "kit/pools.h"
#include "kit/script_commands.h"
#include "menu/menu_engine.h"
#include "sim/state.h"
#include "sim/world.h"
#include "tests/support/sim_fixture.h"
#include "trainer/info_formatters.h"

namespace {

using InfoFormattersTest = testing_support::SimTest;

// Runs one formatter on a buffer filled with '#'. A formatter that left out the terminator would
// show trailing '#' characters, and strnlen keeps the read within the 64 bytes even then.
std::string Format(InfoFormatter formatter, int a1 = 0, const char* a2 = nullptr) {
  char out[64];
  std::memset(out, '#', sizeof out);
  formatter(a1, a2, 0, 0, out);
  return std::string(out, strnlen(out, sizeof out));
}

// The defaults let most rows give just a formatter and its text. The wheel rows add the wheel's
// index and the name to print.
struct Case {
  InfoFormatter formatter;
  std::string expected;
  int a1 = 0;
  const char* a2 = nullptr;
};

// A mismatch is reported and the loop goes on, so one run shows all the wrong lines of a table.
void ExpectLines(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(Format(c.formatter, c.a1, c.a2), c.expected);
}

// Creates a vehicle where the player starts and seats him as its driver, which is what the vehicle
// lines look for. It needs a player ped to exist. Model 100 counts as a car; the boat test passes
// 140.
HostAddr PlayerCar(int16_t model = 100) {
  const HostAddr car = sim::CreateVehicle(model, sim::kPlayerStart);
  sim::SetDriver(car, sim::PlayerPed());
  return car;
}

TEST_F(InfoFormattersTest, PlayerLinesReadThePlayersRecords) {
  const HostAddr ped = sim::PlayerPed();
  kPedHealth.Write(ped, 87.5f);
  kPedArmour.Write(ped, 25.0f);
  // The weapon lines go through the current slot number, so the type, ammo and clip below must be
  // written to the same slot, 3.
  kPedCurrentWeaponSlot.Write(ped, 3);
  const HostAddr slot = kPedWeaponSlots.At(ped, 3, kPedWeaponSlotSize);
  kWeaponSlotType.Write(slot, 3);
  kWeaponSlotTotalAmmo.Write(slot, 120);
  kWeaponSlotClip.Write(slot, 30);
  // The flags are read as a signed byte and widened before printing in hex: 0x80 becomes
  // 0xFFFFFF80, while 0x12 further down stays 0x12.
  kPadDisabledControls.Write(kPads.Addr(), 0x80);
  // The wanted level is not in the ped itself. The ped points to a separate record, which has to
  // be made and linked here, whereas the maximum level is a global.
  const HostAddr wanted = sim::detail::HeapAlloc(0x40, 4);
  kWantedLevel.Write(wanted, 2);
  kPedWanted.Write(ped, wanted);
  kMaxWantedLevel.Write(4);
  // A neighbouring bit is set as well, so the expected "In Air: 1" shows that the line masks its
  // own bit instead of printing the byte.
  kPedStateFlags155.Write(ped, kPedInAir | 0x01);
  kPlayerInfoNeverTired.Write(sim::PlayerInfo(0), 1);
  kPedStamina.Write(ped, 150.0f);
  kPedStaminaMax.Write(ped, 300.0f);
  ExpectLines({
      {FormatInfoHealth, "Health: 87.5"},
      {FormatInfoArmour, "Armor: 25"},
      {FormatInfoWeapon, "Weapon: Uzi"},
      {FormatInfoAmmo, "Ammo: 120"},
      {FormatInfoAmmoInClip, "Ammo in Clip: 30"},
      {FormatInfoControlFlags, "Control Flags: 0xFFFFFF80"},
      {FormatInfoInCar, "Not in car"},
      {FormatInfoWantedLevel, "Wanted Level: 2"},
      {FormatInfoMaxWantedLevel, "Max Wanted Level: 4"},
      {FormatInfoInAir, "In Air: 1"},
      {FormatInfoNeverTired, "Never Tired: 1"},
      {FormatInfoStamina, "Stamina: 150 /300"},
      {FormatInfoCarExists, "Car not found"},
      {FormatInfoRemoteCarExists, "Remote car not found"},
  });
  kPadDisabledControls.Write(kPads.Addr(), 0x12);
  // 0xF7 has all bits set except 0x08, so "In Air: 0" proves that the other seven are ignored.
  kPedStateFlags155.Write(ped, 0xF7);
  ExpectLines({{FormatInfoControlFlags, "Control Flags: 0x12"}, {FormatInfoInAir, "In Air: 0"}});
}

TEST_F(InfoFormattersTest, WithoutAPlayerEveryLineStillSaysSomething) {
  const HostAddr ped = sim::PlayerPed();
  // A car with the player's ped in it does exist here. The vehicle lines must still say "Not in
  // car", since they find the car through the player, who is taken away on the next line.
  PlayerCar();
  sim::SetPlayerPed(0);
  ExpectLines({
      {FormatInfoHealth, "Health: no player"},
      {FormatInfoArmour, "Armor: no player"},
      {FormatInfoWeapon, "Weapon: no player"},
      {FormatInfoAmmo, "Ammo: no player"},
      {FormatInfoAmmoInClip, "Ammo in Clip: no player"},
      {FormatInfoWantedLevel, "Wanted Level: no player"},
      {FormatInfoInAir, "In Air: no player"},
      {FormatInfoStamina, "Stamina: no player"},
      {FormatInfoInCar, "Not in car"},
      {FormatInfoCarExists, "Car not found"},
      {FormatInfoCarHealth, "Not in car"},
      {FormatInfoCarSpeed, "Not in car"},
      {FormatInfoWheelSurface, "Not in Car", 0, "LF"},
      {FormatInfoPlayerPedPointer, "Player Ped: 0x0"},
      {FormatInfoPlayerCarPointer, "Player Car: 0x0"},
  });
  // The ped is back but his wanted pointer is null, which must read as level 0 and not as "no
  // player".
  sim::SetPlayerPed(ped);
  kPedWanted.Write(ped, 0);  // a player without a wanted record
  EXPECT_EQ(Format(FormatInfoWantedLevel), "Wanted Level: 0");
}

TEST_F(InfoFormattersTest, VehicleLinesReadTheCarThePlayerSitsIn) {
  ExpectLines({{FormatInfoCarHealth, "Not in car"}, {FormatInfoModelMax, "Not in car"}});
  const HostAddr car = PlayerCar();
  kVehicleHealth.Write(car, 650.0f);
  kVehicleGear.Write(car, 3);
  kVehicleGasPedal.Write(car, 0.5f);
  kVehicleBrakePedal.Write(car, 1.0f);
  kVehicleSteering.Write(car, 0.25f);
  kVehicleSteeringRatio.Write(car, 0.75f);
  // The speed line shows the length of the vector: sqrt(3² + 0² + (-4)²) = 5.
  kit::Write(kEntityMoveSpeed.Addr(car), sim::Vec3{3.0f, 0.0f, -4.0f});
  const auto contact = [car](uint32_t wheel) { return kVehicleWheelContacts.At(car, wheel, kWheelContactSize); };
  // The numbers 1 and 34 have names, TARMAC and CONCRETE_BEACH. From 35 up the line falls back to
  // "SURFACE_" and the number. Wheel 0 is left unwritten and reads DEFAULT twice.
  kWheelContactSurfaceA.Write(contact(1), 1);
  kWheelContactSurfaceB.Write(contact(1), 34);
  kWheelContactSurfaceA.Write(contact(2), 35);  // past the named kinds
  kWheelContactSurfaceB.Write(contact(2), 255);
  // This one value appears twice in the distance line, rounded to two decimals: 0.456 gives "0.46
  // 0.46".
  kit::Write<float>(kVehicleWheelDistances.At(car, 3), 0.456f);
  kit::Write<float>(kVehicleWheelSpeeds.At(car, 0), -1.5f);
  // Wheels are numbered LF 0, RF 1, LR 2 and RR 3. The name printed is the one passed in, not one
  // worked out from the index, so index and name must agree. An index outside 0 to 3, such as 4 or
  // -1, gives "No wheel" and must not reach the wheel arrays.
  ExpectLines({
      {FormatInfoInCar, "In car"},
      {FormatInfoCarExists, "Car Exists"},
      {FormatInfoCarHealth, "Car HP: 650"},
      {FormatInfoCarGear, "Car Gear: 3"},
      {FormatInfoCarFlipped, "Car Upright"},
      {FormatInfoModelMin, "Min -1 -2.5 -1"},
      {FormatInfoModelMax, "Max 1 2.5 1"},
      {FormatInfoGasPedal, "Car Gas Pedal: 0.5"},
      {FormatInfoBrakePedal, "Car Brake Pedal: 1"},
      {FormatInfoSteering, "Car Steering: 0.250"},
      {FormatInfoSteeringRatio, "Car Steering Ratio: 0.75"},
      {FormatInfoCarSpeed, "Car Speed: 5.000"},
      {FormatInfoWheelSurface, "LF Surface: DEFAULT DEFAULT", 0, "LF"},
      {FormatInfoWheelSurface, "RF Surface: TARMAC CONCRETE_BEACH", 1, "RF"},
      {FormatInfoWheelSurface, "LR Surface: SURFACE_35 SURFACE_255", 2, "LR"},
      {FormatInfoWheelDistance, "RR Distance: 0.46 0.46", 3, "RR"},
      {FormatInfoWheelSpeed, "LF Speed: -1.50", 0, "LF"},
      {FormatInfoWheelSpeed, "No wheel 4", 4, "??"},
      {FormatInfoWheelSpeed, "No wheel -1", -1, "??"},
      {FormatInfoPlayerCarPointer, "Player Car: 0x" + [car] {
         char hex[16];
         std::snprintf(hex, sizeof hex, "%X", car);
         return std::string(hex);
       }()},
  });
  // The offset 8 skips two floats to the third part of the up vector, its height. At -1 the car's
  // roof points at the ground.
  kit::Write<float>(kEntityMatrix.Addr(car) + kMatrixUp + 8, -1.0f);
  EXPECT_EQ(Format(FormatInfoCarFlipped), "Car Flipped");
}

TEST_F(InfoFormattersTest, WheelLinesAreForCarsOnly) {
  // A boat has health like other vehicles but no wheel records to read, so the wheel lines treat
  // its driver as someone without a car.
  const HostAddr boat = PlayerCar(140);
  ExpectLines({
      {FormatInfoCarHealth, "Car HP: 1000"},
      {FormatInfoWheelSurface, "Not in Car", 0, "LF"},
      {FormatInfoWheelDistance, "Not in Car", 1, "RF"},
      {FormatInfoWheelSpeed, "Not in Car", 2, "LR"},
  });
  // The ped's vehicle pointer stays set after getting out: the lines follow whether he sits in it.
  kVehicleDriver.Write(boat, 0);
  // "Car Exists" follows the ped's pointer, which is still set, while the health line also asks
  // who the driver is.
  ExpectLines({{FormatInfoCarExists, "Car Exists"}, {FormatInfoCarHealth, "Not in car"}});
  sim::SetRemoteVehicle(sim::CreateVehicle(100, sim::kPlayerStart));
  EXPECT_EQ(Format(FormatInfoRemoteCarExists), "Remote Car Exists");
}

TEST_F(InfoFormattersTest, LinesNeverPassSixtyThreeCharacters) {
  PlayerCar();
  // The label alone is longer than the limit, so the text must be cut at 63 characters plus the
  // terminator.
  const std::string label(100, 'L');
  char out[80];
  std::memset(out, '#', sizeof out);
  FormatInfoWheelSpeed(0, label.c_str(), 0, 0, out);
  EXPECT_EQ(std::strlen(out), 63u);
  // The 16 bytes past the 64 that a formatter may use still hold their '#', so the cut text did
  // not spill over.
  EXPECT_EQ(std::string(out + 64, 16), std::string(16, '#'));
}

TEST_F(InfoFormattersTest, DebugLinesShowTimesAddressesAndMissions) {
  RunFrames(3);
  // Written after the frames have run, so that no frame comes between this write and the line that
  // reads it.
  kTimeInMilliseconds.Write(123456);
  char ped[32], info[32];
  std::snprintf(ped, sizeof ped, "Player Ped: 0x%X", sim::PlayerPed());
  std::snprintf(info, sizeof info, "Player Info: 0x%X", sim::PlayerInfo(0));
  ExpectLines({
      {FormatInfoGameTimer, "Game Timer: 123456"},
      {FormatInfoTimestep, "Timestep: 0.0333333"},
      {FormatInfoCameraPointer, "Root Cam: 0x6FACF8"},
      {FormatInfoPlayerInfoPointer, info},
      {FormatInfoPlayerPedPointer, ped},
      {FormatInfoPlayerCarPointer, "Player Car: 0x0"},
      {FormatInfoPlayerId, "Player ID: 0"},
      {FormatInfoMissionRunning, "Not on mission"},
      {FormatInfoMissionFlag, "0"},
  });
  // Loading a mission changes both lines: the first to its sentence, the second to a bare 1.
  kScriptLoadMission(3);
  ExpectLines({{FormatInfoMissionRunning, "Mission Script Running"}, {FormatInfoMissionFlag, "1"}});
  kScriptFailMission();
  RunFrames(1);  // the mission's record ends when the host's scripts next run
  EXPECT_EQ(Format(FormatInfoMissionRunning), "Not on mission");
}

TEST_F(InfoFormattersTest, WorldLinesShowClockWeatherPoolsCameraAndBlips) {
  struct Clock {
    uint8_t hours, minutes;
    uint16_t seconds;
    const char* expected;
  };
  // The cases cover padding to two digits (7:5:9 gives "07:05:09") and hour 0, which prints as
  // "00" and not as 12.
  for (const Clock& c : {Clock{7, 5, 9, "07:05:09"}, Clock{12, 30, 45, "12:30:45"}, Clock{0, 10, 59, "00:10:59"}}) {
    kClockHours.Write(c.hours);
    kClockMinutes.Write(c.minutes);
    kClockSeconds.Write(c.seconds);
    EXPECT_EQ(Format(FormatInfoClock), c.expected);
  }
  // The game blends from its old weather to the new one: the readout names the one the blend is nearer.
  const struct {
    int16_t old, next;
    float blend;
    const char* expected;
  } weathers[] = {{0, 0, 0.0f, "SUNNY"},      {3, 3, 0.0f, "FOGGY"},   {4, 4, 0.0f, "Weather 4"},
                  {-1, -1, 0.0f, "Weather -1"}, {0, 2, 0.3f, "SUNNY"}, {0, 2, 0.7f, "RAINY"}};
  // With the blend at 0.3 from weather 0 to 2 the old name, SUNNY, is shown; at 0.7 it is RAINY.
  // Numbers without a name, 4 and -1, print as "Weather" and the number.
  for (const auto& w : weathers) {
    kWeatherOld.Write(w.old);
    kWeatherNew.Write(w.next);
    kWeatherBlend.Write(w.blend);
    EXPECT_EQ(Format(FormatInfoWeather), w.expected);
  }
  kMsPerGameMinute.Write(60000);
  EXPECT_EQ(Format(FormatInfoMsPerMinute), "60000ms per Min");

  // The one ped is the player himself. The second number is the pool's capacity.
  ExpectLines({{FormatInfoPedCount, "Peds: 1 /140"},
               {FormatInfoCarCount, "Cars: 0 /110"},
               {FormatInfoObjectCount, "Objects: 0 /450"},
               {FormatInfoBuildingCount, "Buildings: 0 /5500"}});
  const HostAddr first = sim::CreateVehicle(100, sim::kPlayerStart);
  sim::CreateVehicle(101, sim::kPlayerStart);
  sim::CreateVehicle(102, sim::kPlayerStart);
  // Three vehicles made and one removed must count as 2: the line reports live vehicles, not how
  // many were ever created.
  sim::RemoveEntity(first);
  EXPECT_EQ(Format(FormatInfoCarCount), "Cars: 2 /110");

  const HostAddr camera = kTheCamera.Addr();
  kCameraActiveSubCamera.Write(camera, 1);
  // The field of view is written to sub-camera 1, the active one set above, so the formatter has
  // to follow that index. The water distance belongs to the camera itself.
  kSubCameraFov.Write(kCameraSubCameras.At(camera, 1, kSubCameraSize), 55.5f);
  kCameraWaterDistance.Write(camera, 12.25f);
  ExpectLines({{FormatInfoCameraFov, "FOV: 55.5"}, {FormatInfoWaterDistance, "Distance To Water: 12.25"}});
}

// The readout counts the host's whole blip table and nothing past its end.
TEST_F(InfoFormattersTest, BlipCountWalksTheHostsTableOnly) {
  const HostAddr blips = kRadarBlips.Addr();
  EXPECT_EQ(Format(FormatInfoBlipCount), "Blips: 0 /32");
  // Slots 0, 5 and 31 lie inside the 32-entry table; 32 is the first past its end and 174 is far
  // beyond. The count must be 3, not 5.
  for (uint32_t i : {0u, 5u, 31u, 32u, 174u}) kRadarBlipTrace.Write(blips + i * kRadarBlipSize, 1);
  EXPECT_EQ(Format(FormatInfoBlipCount), "Blips: 3 /32");
}

}  // namespace
