// The "Teleports" page as a player uses it: saved slots in Trennic.ini, collectibles, getting out of cars.
#include <cstdlib>
#include <string>
#include <vector>

#include "core/ini_file.h"
#include "kit/host_records.h"
#include "menu/menu_engine.h"
#include "sim/script/script_world.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "tests/menu/menu_test_support.h"
#include "kit/pools.h"
#include "trainer/free_camera.h"
#include "trainer/menu_actions.h"
#include "trainer/spawning.h"
#include "trainer/teleports.h"

namespace {

constexpr int16_t kCarModel = 90;

// Rows of the "Teleports" page (level 1) and below.
const std::vector<int> kSaveSlot0 = {0, 1, 0};
const std::vector<int> kLoadSlot0 = {0, 0, 0};
const std::vector<int> kOutOfCar = {0, 3};
const std::vector<int> kOutOfRemoteCar = {0, 4};

sim::Vec3 PositionOf(HostAddr entity) { return kit::Read<sim::Vec3>(kEntityPosition.Addr(entity)); }
void Place(HostAddr entity, sim::Vec3 p) { kit::Write(kEntityPosition.Addr(entity), p); }

class TeleportsTest : public testing_support::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    OpenMenu();
    ASSERT_TRUE(g_bMenuOpen);
  }

  void ExpectPlayerAt(sim::Vec3 p, const std::string& what) {
    const sim::Vec3 at = PositionOf(sim::PlayerPed());
    EXPECT_FLOAT_EQ(at.x, p.x) << what;
    EXPECT_FLOAT_EQ(at.y, p.y) << what;
    EXPECT_FLOAT_EQ(at.z, p.z) << what;
  }

  std::vector<std::string> MessageTexts() {
    std::vector<std::string> texts;
    for (const auto& m : sim::ShownMessages()) texts.emplace_back(m.text.begin(), m.text.end());
    return texts;
  }
};

// The first save writes the file; loading the slot brings the player back from wherever he went.
TEST_F(TeleportsTest, SavedSlotBringsThePlayerBack) {
  Activate(kSaveSlot0);
  EXPECT_EQ(ReadGameFile("Trennic.ini"), "[Teleports]\r\nTP1X=811.875000\r\nTP1Y=-939.937500\r\nTP1Z=35.750000\r\n");
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Saved"});
  EXPECT_EQ(sim::ShownMessages().back().ms, 1000u);

  Place(sim::PlayerPed(), {-50.5f, 20.25f, 4.0f});
  Activate(kLoadSlot0);
  ExpectPlayerAt(sim::kPlayerStart, "back at the saved point");

  // The last row of each page is slot 256.
  Activate({0, 1, 255});
  Place(sim::PlayerPed(), {0, 0, 0});
  Activate({0, 0, 255});
  ExpectPlayerAt(sim::kPlayerStart, "slot 256");
  CIniFile ini("Trennic.ini", true);
  ASSERT_TRUE(ini.HasSection("Teleports"));
  EXPECT_EQ(ini.GetString("TP256Y", ""), "-939.937500");
}

// Without the file or its section nothing happens; with the section a slot never saved is (0, 0, 0).
TEST_F(TeleportsTest, LoadingWhatWasNeverSaved) {
  struct Case {
    const char* name;
    const char* file;  // nullptr: no file
    sim::Vec3 expected;
  };
  const sim::Vec3 start = sim::kPlayerStart;
  const Case cases[] = {
      {"no file", nullptr, start},
      {"no Teleports section", "[Options]\nMenuToggle=118\n", start},
      {"another slot saved", "[Teleports]\nTP2X=1\nTP2Y=2\nTP2Z=3\n", {0, 0, 0}},
      {"section named in lower case", "[teleports]\nTP1X=1\nTP1Y=2\nTP1Z=3\n", start},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(GameDir() / "Trennic.ini");
    if (c.file) WriteGameFile("Trennic.ini", c.file);
    Place(sim::PlayerPed(), start);
    Activate(kLoadSlot0);
    ExpectPlayerAt(c.expected, c.name);
    EXPECT_EQ(std::filesystem::exists(GameDir() / "Trennic.ini"), c.file != nullptr) << c.name;
  }
}

// In a vehicle the slot is where the vehicle stands (the ped rides along), and loading moves the vehicle
// with the player in it; on foot the player moves, with a car left right beside him. Everything stands on the
// sea floor (0.0), so nothing falls.
TEST_F(TeleportsTest, SlotsWithAndWithoutAVehicle) {
  const sim::Vec3 parked = {300.0f, -200.0f, 1.0f};
  const HostAddr car = sim::CreateVehicle(kCarModel, parked);
  sim::SetDriver(car, sim::PlayerPed());
  Activate(kSaveSlot0);
  CIniFile saved("Trennic.ini", true);
  saved.HasSection("Teleports");
  EXPECT_EQ(saved.GetString("TP1X", ""), "300.000000");
  EXPECT_EQ(saved.GetString("TP1Z", ""), "1.000000");

  WriteGameFile("Trennic.ini", "[Teleports]\nTP1X=300\nTP1Y=-200\nTP1Z=1\nTP2X=-40.5\nTP2Y=60.25\nTP2Z=1\n");
  Activate({0, 0, 1});
  const sim::Vec3 carAt = PositionOf(car);
  EXPECT_FLOAT_EQ(carAt.x, -40.5f);
  EXPECT_FLOAT_EQ(carAt.y, 60.25f);
  EXPECT_FLOAT_EQ(carAt.z, 1.0f);
  EXPECT_EQ(kVehicleDriver.Read(car), sim::PlayerPed()) << "still driving";
  RunFrames(1);
  ExpectPlayerAt({-40.5f, 60.25f, 1.0f}, "riding along");

  // On foot: the ped teleports, and the car standing beside him comes too.
  kVehicleDriver.Write(car, 0);
  Place(car, {-38.5f, 60.25f, 1.0f});
  Activate(kLoadSlot0);
  ExpectPlayerAt(parked, "on foot");
  EXPECT_FLOAT_EQ(PositionOf(car).x, 300.0f) << "the car beside him came along";
}

// A hand-edited file: values that are not positions teleport nowhere (and say so in the log), odd slots
// and the other sections survive a save key for key.
TEST_F(TeleportsTest, HandEditedFileNeverCrashesAndSavingKeepsTheRest) {
  const std::string edited =
      "; my trainer settings\r\n"
      "# keep these\r\n"
      "\r\n"
      "[Options]\r\n"
      "MenuToggle=118\r\n"
      "size_y=9\r\n"
      "Text Size = 0.5\r\n"
      "[Keybinds]\r\n"
      "MenuUp=104\r\n"
      "\r\n"
      "[IVControls]\r\n"
      "Sprint=16\r\n"
      "[Teleports]\r\n"
      "TP1X=abc\r\nTP1Y=1\r\nTP1Z=2\r\n"
      "TP2X=nan\r\nTP2Y=1\r\nTP2Z=2\r\n"
      "TP3X=1\r\nTP3Y=1e39\r\nTP3Z=2\r\n"
      "TP4X= 12.5 m\r\nTP4Y=-3\r\nTP4Z=7.25xyz\r\n"
      "TP5X=100\r\n"
      "TP6X=1\r\nTP6Y=2\r\nTP6Z=-inf\r\n"
      "TP7X=3e38\r\nTP7Y=-3e38\r\nTP7Z=1\r\n"
      "TP8X\r\nTP8Y=5\r\nTP8Z=5\r\n"
      "TP9X=2000\r\nTP9Y=-2000\r\nTP9Z=-2000\r\n"
      "TP10X=2000.5\r\nTP10Y=0\r\nTP10Z=0\r\n"
      "TP11X=0\r\nTP11Y=-2001\r\nTP11Z=0\r\n"
      "TP12X=0\r\nTP12Y=0\r\nTP12Z=1e30\r\n"
      "TP0X=9\r\nTP257X=9\r\nTP-1X=9\r\nTP999999999999Z=9\r\nTPX=9\r\n"
      "[Zebra]\r\n"
      "a=b=c\r\n";
  WriteGameFile("Trennic.ini", edited);
  CIniFile before("Trennic.ini", true);

  struct Case {
    int row;
    bool moves;
    sim::Vec3 to;
  };
  const Case cases[] = {
      {0, false, {}},                       // not a number
      {1, false, {}},                       // nan
      {2, false, {}},                       // beyond the float range
      {3, true, {12.5f, -3.0f, 7.25f}},     // numbers at the start of the text
      {4, true, {100.0f, 0.0f, 0.0f}},      // missing keys read as 0.0
      {5, false, {}},                       // -inf
      {6, false, {}},                       // huge but finite: outside the world
      {7, true, {0.0f, 5.0f, 5.0f}},        // a line without "=" is no key
      {8, true, {2000.0f, -2000.0f, -2000.0f}},  // the world's edges
      {9, false, {}},                       // past its edge in x
      {10, false, {}},                      // in y
      {11, false, {}},                      // and in height
  };
  for (const Case& c : cases) {
    const std::string what = "slot " + std::to_string(c.row + 1);
    Place(sim::PlayerPed(), sim::kPlayerStart);
    Activate({0, 0, c.row});
    ExpectPlayerAt(c.moves ? c.to : sim::kPlayerStart, what);
  }
  const std::string log = ReadGameFile("VelmoraLog.txt");
  for (int slot : {1, 2, 3, 6, 7, 10, 11, 12}) {
    EXPECT_NE(log.find("Teleport " + std::to_string(slot) + " in Trennic.ini is not a position"), std::string::npos)
        << log;
  }

  Place(sim::PlayerPed(), {1.5f, 2.5f, 1.0f});  // standing on the sea floor
  Activate(kSaveSlot0);
  CIniFile after("Trennic.ini", true);
  for (const char* section : {"Options", "Keybinds", "IVControls", "Teleports", "Zebra"}) {
    SCOPED_TRACE(section);
    ASSERT_TRUE(before.HasSection(section));
    ASSERT_TRUE(after.HasSection(section));
  }
  // Every key of the edited file reads the same after the save, but for the slot just saved.
  const std::vector<std::pair<std::string, std::vector<std::string>>> keys = {
      {"Options", {"MenuToggle", "size_y", "Text Size "}},
      {"Keybinds", {"MenuUp"}},
      {"IVControls", {"Sprint"}},
      {"Zebra", {"a"}},
      {"Teleports", {"TP2X", "TP3Y", "TP4X", "TP4Z", "TP5X", "TP6Z", "TP7X", "TP0X", "TP257X", "TP-1X",
                     "TP999999999999Z", "TPX", "TP8Y"}},
  };
  for (const auto& [section, names] : keys) {
    before.HasSection(section);
    after.HasSection(section);
    for (const auto& key : names) {
      EXPECT_NE(before.GetValue(key, "<missing>"), "<missing>") << section << " " << key;
      EXPECT_EQ(after.GetValue(key, "<missing>"), before.GetValue(key, "<missing>")) << section << " " << key;
    }
  }
  after.HasSection("Teleports");
  EXPECT_EQ(after.GetString("TP1X", ""), "1.500000");
  EXPECT_EQ(after.GetString("TP1Y", ""), "2.500000");
  EXPECT_EQ(after.GetString("TP1Z", ""), "1.000000");
  EXPECT_EQ(ReadGameFile("Trennic.ini").find("#"), std::string::npos) << "comments are not kept";
}

// A save that cannot reach the disk says so instead of "Saved"; the old file stays as it was.
TEST_F(TeleportsTest, FailedSaveIsNotReportedAsSaved) {
  std::filesystem::create_directory(GameDir() / "Trennic.ini");
  Activate(kSaveSlot0);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Failed to save Trennic.ini"});
  EXPECT_TRUE(std::filesystem::is_directory(GameDir() / "Trennic.ini"));
}

TEST_F(TeleportsTest, CollectibleTablesHoldTheMapsLocations) {
  EXPECT_EQ(std::size(g_avHiddenPackages), 100u);
  EXPECT_EQ(std::size(g_avRampages), 20u);
  EXPECT_EQ(std::size(g_avStuntJumps), 20u);
  struct Case {
    std::vector<int> path;
    sim::Vec3 to;
  };
  const Case cases[] = {
      {{0, 2, 0, 0}, {1105.25f, -1020.0f, 25.0625f}},        // Hidden Package 1
      {{0, 2, 0, 11}, {1213.063f, -127.0625f, 15.0625f}},    // Hidden Package 12
      {{0, 2, 0, 30}, {932.5625f, -477.25f, -10.75f}},       // Hidden Package 31
      {{0, 2, 0, 99}, {-837.75f, -469.1875f, 10.75f}},       // Hidden Package 100
      {{0, 2, 1, 0}, {957.09f, -427.75f, 14.97f}},           // Rampage 1
      {{0, 2, 1, 19}, {-558.56f, -23.6f, 9.32f}},            // Rampage 20
      {{0, 2, 2, 0}, {991.45f, -483.45f, 14.97f}},           // Stunt Jump 1
      {{0, 2, 2, 12}, {-980.21f, 254.22f, 33.86f}},          // Stunt Jump 13
      {{0, 2, 2, 19}, {-1117.64f, -857.47f, 11.12f}},        // Stunt Jump 20
  };
  for (const Case& c : cases) {
    Activate(c.path);
    ExpectPlayerAt(c.to, "row " + std::to_string(c.path[3] + 1) + " of list " + std::to_string(c.path[2]));
  }
}

TEST_F(TeleportsTest, CollectibleTeleportTakesTheCarAlong) {
  const HostAddr car = sim::CreateVehicle(kCarModel, sim::kPlayerStart);
  sim::SetDriver(car, sim::PlayerPed());
  Activate({0, 2, 1, 0});
  EXPECT_FLOAT_EQ(PositionOf(car).x, 957.09f);
  EXPECT_EQ(kVehicleDriver.Read(car), sim::PlayerPed());
}

// "Out of Car" lifts the player three units out of his seat, or into the air on foot.
TEST_F(TeleportsTest, OutOfCar) {
  const sim::Vec3 start = sim::kPlayerStart;
  const HostAddr car = sim::CreateVehicle(kCarModel, {start.x + 5, start.y, start.z});
  sim::SetDriver(car, sim::PlayerPed());
  RunFrames(1);  // the ped rides with the car
  Activate(kOutOfCar);
  EXPECT_EQ(kVehicleDriver.Read(car), 0u) << "out of the driver's seat";
  ExpectPlayerAt({start.x + 5, start.y, start.z + 3.0f}, "above the car");
  EXPECT_EQ(sim::Script().calls.back().opcode, 866);

  RunFrames(30);  // he drops back onto the car's roof
  const sim::Vec3 standing = PositionOf(sim::PlayerPed());
  EXPECT_FLOAT_EQ(standing.z, start.z + 2.0f) << "on the roof";
  Activate(kOutOfCar);
  ExpectPlayerAt({standing.x, standing.y, standing.z + 3.0f}, "on foot, three more");
}

TEST_F(TeleportsTest, OutOfRemoteCarEndsRemoteControlOnly) {
  Activate(kOutOfRemoteCar);
  EXPECT_EQ(sim::Log().remoteControlEnds, 0) << "no remote car";

  const HostAddr car = sim::CreateVehicle(kCarModel, {0, 0, 0});
  sim::SetRemoteVehicle(car);
  Activate(kOutOfRemoteCar);
  EXPECT_EQ(sim::Log().remoteControlEnds, 1);
  RunFrames(1);  // the game removes the car at its next world step
  EXPECT_EQ(kPlayerInfoRemoteVehicle.Read(sim::PlayerInfo(0)), 0u);
}

// A car the player drives by remote, spawned so and given back through the row: the game counts it as a random car
// and removes it at its next world step, so the module hands it back to the game at no point (no 451), or the
// game's count of random cars would stay one up and its traffic one car thinner for every use.
TEST_F(TeleportsTest, ARemoteCarTakenBackIsCountedOnceAndGoes) {
  g_bWarpIntoCar = 0;
  g_bRemoteIntoCar = 1;
  for (const bool saved : {false, true}) {
    SCOPED_TRACE(saved ? "saved as the saved car" : "spawned");
    const int randomCars = sim::Log().randomCars;
    const HostAddr car = SpawnVehicle(kCarModel, false);
    ASSERT_NE(car, 0u);
    ASSERT_EQ(kPlayerInfoRemoteVehicle.Read(sim::PlayerInfo(0)), car);
    if (saved) SaveCurrentCar();
    const size_t mark = sim::Script().calls.size();
    Activate(kOutOfRemoteCar);
    RunFrames(1);
    if (saved) UnsaveSavedCar();
    EXPECT_FALSE(VehiclePool().Contains(car)) << "removed at the world step";
    EXPECT_EQ(kPlayerInfoRemoteVehicle.Read(sim::PlayerInfo(0)), 0u);
    EXPECT_EQ(sim::Log().randomCars, randomCars) << "counted and uncounted once";
    for (size_t i = mark; i < sim::Script().calls.size(); ++i) EXPECT_NE(sim::Script().calls[i].opcode, 451);
    EXPECT_EQ(SavedCar(), 0u);
  }
}

// Its row comes with the camera options; the action already answers.
TEST_F(TeleportsTest, TeleportToFreeCameraPosition) {
  TeleportToFreeCamera();
  ExpectPlayerAt({0, 0, 0}, "the camera starts at the origin");

  const HostAddr car = sim::CreateVehicle(kCarModel, sim::kPlayerStart);
  sim::SetDriver(car, sim::PlayerPed());
  g_vFreeCamPosition = {10.0f, -20.0f, 30.0f};
  TeleportToFreeCamera();
  EXPECT_FLOAT_EQ(PositionOf(car).z, 30.0f);
  EXPECT_EQ(kVehicleDriver.Read(car), sim::PlayerPed());
}

// Without a player ped nothing is saved, loaded or moved.
TEST_F(TeleportsTest, NoPlayerPed) {
  WriteGameFile("Trennic.ini", "[Teleports]\nTP1X=1\nTP1Y=2\nTP1Z=3\n");
  sim::SetPlayerPed(0);
  for (const auto& path : {kSaveSlot0, kLoadSlot0, kOutOfCar, std::vector<int>{0, 2, 0, 0}}) Activate(path);
  EXPECT_EQ(ReadGameFile("Trennic.ini"), "[Teleports]\nTP1X=1\nTP1Y=2\nTP1Z=3\n");
  EXPECT_TRUE(MessageTexts().empty());
}

}  // namespace
