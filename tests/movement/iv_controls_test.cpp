// The alternative control scheme: the pad words each binding writes in each situation, the walk's ramp, the four
// host queries it answers, the key map's load and save, and the host's own pad while the scheme is off.
#include <gtest/gtest.h>

#include <string>

#include "core/host_helpers.h"
#include "kit/host_records.h"
#include "movement/iv_controls.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "tests/menu/menu_test_support.h"
#include "tests/support/sim_fixture.h"

namespace {

using namespace IVControls;

constexpr sim::Vec3 kBeside{815.0f, -935.0f, 35.75f};
constexpr int kW = 'W', kA = 'A', kS = 'S', kE = 'E', kQ = 'Q', kSpace = 0x20, kNumpad2 = 0x62, kNumpad4 = 0x64,
              kNumpad8 = 0x68, kLeftShift = 0xA0;

class IVControlsTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    RunFrames(1);
    g_IVControls.Enabled = 1;
  }
  void TearDown() override {
    g_IVControls = CIVControlsSettings{};
    SimTest::TearDown();
  }
  static int16_t PadWord(uint32_t offset) { return kit::Read<int16_t>(GetLocalPlayerPad() + offset); }
  // The key held over two frames: the module's key snapshot sees it from the second.
  static int16_t WordWithKey(int vk, uint32_t offset) {
    sim::KeyDown(vk);
    sim::RunFrames(2);
    const int16_t word = PadWord(offset);
    sim::KeyUp(vk);
    sim::RunFrames(2);
    return word;
  }
  // The player at the wheel of a new vehicle of the model (0: on foot).
  static HostAddr Situation(int16_t model) {
    if (model == 0) return 0;
    const HostAddr vehicle = sim::CreateVehicle(model, kBeside);
    sim::SetDriver(vehicle, sim::PlayerPed());
    sim::RunFrames(1);
    return vehicle;
  }
  // Back on foot, the vehicle gone.
  static void Leave(HostAddr vehicle) {
    if (vehicle == 0) return;
    kVehicleDriver.Write(vehicle, 0);
    kPedVehicle.Write(sim::PlayerPed(), 0);
    kPedInVehicle.Write(sim::PlayerPed(), 0);
    sim::RemoveEntity(vehicle);
  }
};

struct Row {
  const char* situation;
  int16_t model;
  int vk;
  uint32_t word;
  int16_t expected;
};

// A row per situation and key: the key held, a frame run, the pad word read.
TEST_F(IVControlsTest, EachSituationWritesItsPadWords) {
  const Row rows[] = {
      {"on foot", 0, kW, 0x10, 64},           {"on foot", 0, kW, 0x02, 0},
      {"on foot", 0, kSpace, 0x1C, 255},      {"on foot", 0, kE, 0x08, 255},
      {"on foot", 0, 'C', 0x26, 255},         {"on foot", 0, 'F', 0x1E, 255},
      {"car", 90, kW, 0x20, 255},             {"car", 90, kA, 0x00, -128},
      {"car", 90, kSpace, 0x0C, 255},         {"car", 90, kNumpad8, 0x06, -128},
      {"car", 90, kQ, 0x0A, 255},             {"car", 90, 'G', 0x24, 255},
      {"car", 90, 'F', 0x1E, 255},            {"boat", 140, kS, 0x1C, 255},
      {"boat", 140, kLeftShift, 0x02, -128},  {"bike", 147, kNumpad8, 0x06, 0},
      {"bike", 147, 'D', 0x00, 128},          {"heli", 145, kW, 0x20, 255},
      {"heli", 145, kNumpad8, 0x02, -128},    {"heli", 145, kNumpad4, 0x0A, 255},
      {"heli", 145, kA, 0x00, -128},          {"heli", 145, kSpace, 0x22, 255},
      {"plane", 146, kW, 0x20, 255},          {"plane", 146, kSpace, 0x0C, 255},
      {"plane", 146, kNumpad2, 0x02, 128},    {"plane", 146, kLeftShift, 0x22, 255},
      {"plane", 146, '\t', 0x26, 255},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.situation) + " key " + std::to_string(row.vk));
    g_IVControls = CIVControlsSettings{};
    g_IVControls.Enabled = 1;
    const HostAddr vehicle = Situation(row.model);
    EXPECT_EQ(WordWithKey(row.vk, row.word), row.expected);
    Leave(vehicle);
  }
}

TEST_F(IVControlsTest, WeakHeliControlsDeflectTheStickLess) {
  g_IVControls.IVWeakHeliControls = 1;
  Situation(145);
  EXPECT_EQ(WordWithKey(kNumpad8, 0x02), -96);
  EXPECT_EQ(WordWithKey('D', 0x00), 96);
}

TEST_F(IVControlsTest, TheWalkRampsToASprintAndBack) {
  sim::KeyDown(kW);
  RunFrames(2);
  EXPECT_EQ(PadWord(0x10), 64) << "a walk";
  sim::KeyDown(kLeftShift);
  RunFrames(2);
  EXPECT_EQ(PadWord(0x10), 255) << "a run at once";
  EXPECT_EQ(PadWord(0x20), 0);
  RunFrames(30);
  EXPECT_EQ(PadWord(0x20), 255) << "a sprint after half a second";
  sim::KeyUp(kLeftShift);
  RunFrames(25);
  EXPECT_EQ(PadWord(0x10), 255) << "held for a second";
  RunFrames(15);
  EXPECT_GT(PadWord(0x10), 64);
  EXPECT_LT(PadWord(0x10), 255) << "easing back";
  RunFrames(22);
  EXPECT_EQ(PadWord(0x10), 64) << "a walk again two seconds after";
  sim::KeyUp(kW);
  RunFrames(2);
  EXPECT_EQ(PadWord(0x10), 0);
  EXPECT_EQ(g_IVControls.WalkTimer, 0.0);
  // The walk moves the player (the host's walk axis takes the D-pad).
  const sim::Vec3 from = sim::EntityPosition(sim::PlayerPed());
  sim::KeyDown(kW);
  RunFrames(30);
  sim::KeyUp(kW);
  EXPECT_GT(sim::EntityPosition(sim::PlayerPed()).y - from.y, 0.5f);
}

TEST_F(IVControlsTest, TheReplacedHostQueriesAnswerFromTheBindings) {
  Situation(90);
  struct Case {
    int vk;
    int16_t sim::HostLog::*field;
    int16_t expected;
  };
  for (const Case& c : {Case{kNumpad8, &sim::HostLog::hydraulicsFB, -128}, Case{kNumpad2, &sim::HostLog::hydraulicsFB, 128},
                        Case{kNumpad4, &sim::HostLog::hydraulicsLR, -128}, Case{'G', &sim::HostLog::horn, 1}}) {
    sim::KeyDown(c.vk);
    RunFrames(2);
    EXPECT_EQ(sim::Log().*c.field, c.expected) << c.vk;
    sim::KeyUp(c.vk);
    RunFrames(2);
  }
  // Both of a pair: 0.
  sim::KeyDown(kNumpad8);
  sim::KeyDown(kNumpad2);
  RunFrames(2);
  EXPECT_EQ(sim::Log().hydraulicsFB, 0);
  sim::KeyUp(kNumpad8);
  sim::KeyUp(kNumpad2);
}

TEST_F(IVControlsTest, TheSchemeOffLeavesTheHostsPadAlone) {
  g_IVControls.Enabled = 0;
  sim::KeyDown(kW);
  RunFrames(2);
  EXPECT_EQ(PadWord(0x02), -128) << "the host's keyboard walk";
  EXPECT_EQ(PadWord(0x10), 0);
  sim::KeyUp(kW);
  Situation(90);
  kit::Write<int16_t>(GetLocalPlayerPad() + 0x00, -128);
  RunFrames(1);
  EXPECT_EQ(sim::Log().hydraulicsFB, -128) << "the host's own query";
}

TEST_F(IVControlsTest, ARadioOffKeyTurnsTheStationOff) {
  Situation(90);
  sim::KeyDown('X');
  RunFrames(2);
  sim::KeyUp('X');
  EXPECT_EQ(kVehicleRadioStation.Read(GetControlledVehicle()), 11);
}

// The key map across two runs: bound in the first and saved, read back at the start of the second; the save keeps
// every other section's keys and drops the comments.
TEST_F(IVControlsTest, TheKeyMapSavesAndLoadsBackAcrossRuns) {
  WriteGameFile("Trennic.ini", "; my settings\r\n[Options]\r\nIVControls=1\r\n\r\n[Keybinds]\r\nMenuToggle=118\r\n");
  g_IVControls.Keys[kJump] = 74;
  g_IVControls.Keys[kHeliFwd] = 510;
  IVControls::SaveKeys(&g_IVControls, "Trennic.ini");
  const std::string saved = ReadGameFile("Trennic.ini");
  EXPECT_EQ(saved.find("; my settings"), std::string::npos);
  EXPECT_NE(saved.find("MenuToggle=118"), std::string::npos);
  EXPECT_NE(saved.find("IVControls=1"), std::string::npos);
  EXPECT_NE(saved.find("jump=74"), std::string::npos);
  EXPECT_NE(saved.find("moveUp=87"), std::string::npos);

  g_IVControls = CIVControlsSettings{};
  EXPECT_EQ(g_IVControls.Keys[kJump], 32);
  IVControls::LoadKeys((GameDir() / "Trennic.ini").string().c_str());
  EXPECT_EQ(g_IVControls.Keys[kJump], 74);
  EXPECT_EQ(g_IVControls.Keys[kHeliFwd], 510);
  EXPECT_EQ(g_IVControls.Keys[kMoveUp], 87);
}

}  // namespace

namespace {

using IVControls::kRadarZoomKey;

class IVControlsPageTest : public testing_support::MenuTest {
 protected:
  void TearDown() override {
    g_IVControls = CIVControlsSettings{};
    MenuTest::TearDown();
  }
};

// "Options" > "Game Tweaks" > "IV Style Controls" > "Key Bindings": a binding takes the next key pressed, and
// "Save Keybinds to .ini" writes it into the main settings file and says "Saved".
TEST_F(IVControlsPageTest, ABindingTakesTheNextKeyAndTheSaveWritesIt) {
  using testing_support::kVkBack;
  using testing_support::kVkDown;
  using testing_support::kVkEnter;
  OpenMenu();
  Enter({3, 4, 3});
  EXPECT_TRUE(Shows("IV Walk /Sprint ~g~On"));
  Tap(kVkDown, 6);
  Tap(kVkEnter);  // "Key Bindings"
  EXPECT_TRUE(Shows("-- General --"));
  EXPECT_TRUE(Shows("Radar Zoom: T"));
  Tap(kVkDown);
  Tap(kVkEnter);
  EXPECT_TRUE(Shows("Radar Zoom: ???"));
  Tap('K');
  EXPECT_EQ(g_IVControls.Keys[kRadarZoomKey], 'K');
  RunFrames(1);
  EXPECT_TRUE(Shows("Radar Zoom: K"));
  Tap(kVkBack);
  Tap(kVkDown);
  Tap(kVkEnter);  // "Save Keybinds to .ini"
  RunFrames(1);
  EXPECT_NE(ReadGameFile("Trennic.ini").find("radarZoom=75"), std::string::npos);
  EXPECT_TRUE(Shows("Saved"));
}

}  // namespace
