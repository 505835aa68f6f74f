// The alternative control scheme: the pad words each binding writes in each situation, the walk's ramp, the four
// host queries it answers, the key map's load and save, and the host's own pad while the scheme is off.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/host_helpers.h"
#include "kit/host_radio.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_weapon_info.h"
#include "movement/iv_controls.h"
#include "sim/ped_routines.h"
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

// The scheme's camera key presses the button the pad's mode reads as the camera's: Select in modes 0, 2 and 3, the
// D-pad's up in mode 1; the other stays free.
TEST_F(IVControlsTest, TheCameraKeyPressesTheButtonThePadsModeReads) {
  constexpr int kV = 'V';
  constexpr uint32_t kSelect = 0x1A, kDpadUp = 0x10;
  struct Case {
    int16_t mode;
    uint32_t pressed, free;
  } const cases[] = {{0, kSelect, kDpadUp}, {1, kDpadUp, kSelect}, {2, kSelect, kDpadUp}, {3, kSelect, kDpadUp}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    sim::SetPadMode(c.mode);
    sim::KeyDown(kV);
    sim::RunFrames(2);
    EXPECT_EQ(PadWord(c.pressed), 255);
    EXPECT_EQ(PadWord(c.free), 0);
    sim::KeyUp(kV);
    sim::RunFrames(2);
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
  // What the host's callers got: the two axes as words, the horn as the game's bool.
  const auto frontBack = [] { return int{sim::Log().hydraulicsFB}; };
  const auto leftRight = [] { return int{sim::Log().hydraulicsLR}; };
  const auto horn = [] { return int{sim::Log().horn}; };
  struct Case {
    int vk;
    int (*answer)();
    int expected;
  };
  for (const Case& c : {Case{kNumpad8, frontBack, -128}, Case{kNumpad2, frontBack, 128}, Case{kNumpad4, leftRight, -128},
                        Case{'G', horn, 1}}) {
    sim::KeyDown(c.vk);
    RunFrames(2);
    EXPECT_EQ(c.answer(), c.expected) << c.vk;
    sim::KeyUp(c.vk);
    RunFrames(2);
    EXPECT_EQ(c.answer(), 0) << c.vk;
  }
  // The radio-down button on its wheel notch, for the frame of the notch.
  sim::MoveMouseWheel(-1);
  RunFrames(1);
  EXPECT_TRUE(sim::Log().radioDown);
  RunFrames(1);
  EXPECT_FALSE(sim::Log().radioDown);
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
  kit::XInputGamepad steer{};
  steer.thumbLX = -128 * 256;  // the controller's stick hard left: the steering word at -128
  sim::SetPadConnected(0, true);
  sim::SetPadState(0, steer);
  RunFrames(1);
  EXPECT_EQ(sim::Log().hydraulicsFB, -128) << "the host's own query";
}

// The host's radio-off flag is a word of its own; the music manager's byte +7 asks it for the next station instead.
TEST_F(IVControlsTest, ARadioOffKeyTurnsTheStationOff) {
  Situation(90);
  const uint8_t nextStationAsked = kit::Read<uint8_t>(kMusicManager.Addr() + 0x07);
  sim::KeyDown('X');
  RunFrames(2);
  sim::KeyUp('X');
  EXPECT_EQ(kVehicleRadioStation.Read(GetControlledVehicle()), 11);
  EXPECT_EQ(kRadioOffFlag.Read(), 1);
  EXPECT_EQ(kit::Read<uint8_t>(kMusicManager.Addr() + 0x07), nextStationAsked);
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

// A hand-edited key map: a value that is no key code of an int (beyond its range, or no number at all) keeps the
// default binding; a number with text behind it is that number.
TEST_F(IVControlsTest, AKeyMapValueBeyondAnIntKeepsTheDefault) {
  struct Case {
    const char* value;
    int32_t binding;
  } const cases[] = {{"99999999999", 83},        {"-99999999999", 83}, {"99999999999999999999999", 83}, {"S", 83},
                     {"2147483647", 2147483647}, {"69 ; E", 69},       {"-2147483648", -2147483647 - 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    WriteGameFile("Trennic.ini", std::string("[IVControls]\r\nmoveDown=") + c.value + "\r\n");
    g_IVControls = CIVControlsSettings{};
    IVControls::LoadKeys((GameDir() / "Trennic.ini").string().c_str());
    EXPECT_EQ(g_IVControls.Keys[IVControls::kMoveDown], c.binding);
  }
}

}  // namespace

namespace {

using IVControls::kRadarZoomKey;

class IVControlsPageTest : public testing_support::MenuTest {};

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

namespace {

// The camera looks along +x from beside the car: through the host's pad handler the ped faces that way (heading
// 3/2 pi, the host's 0 facing +y), the fire word launches the rocket in hand along it, and afterwards the ped's
// matrix is his own again and the pointer clear. Without the full drive-by the look keys stand instead.
TEST_F(IVControlsTest, FullDrivebyFiresWhereTheCameraLooks) {
  const HostAddr car = Situation(90);
  const HostAddr ped = sim::PlayerPed();
  constexpr int32_t kRocketLauncher = 8;
  const HostAddr weapon = kPedWeaponSlots.At(ped, 8, kPedWeaponSlotSize);
  kWeaponSlotType.Write(weapon, kRocketLauncher);
  kWeaponSlotClipAmmo.Write(weapon, 1);
  kWeaponSlotTotalAmmo.Write(weapon, 5);
  kPedCurrentWeaponSlot.Write(ped, 8);
  sim::FixCamera({kBeside.x - 10.0f, kBeside.y, kBeside.z + 1.0f}, {kBeside.x + 10.0f, kBeside.y, kBeside.z + 1.0f});

  const size_t handled = sim::PedRoutines().padHandlings.size(), fired = sim::Log().projectiles.size();
  EXPECT_EQ(WordWithKey(kQ, 0x0A), 255) << "the look left without the full drive-by";
  EXPECT_EQ(sim::PedRoutines().padHandlings.size(), handled);

  g_IVControls.FullDriveby = 1;
  const CMatrix4 before = kit::Read<CMatrix4>(GetEntityMatrix(ped));
  EXPECT_EQ(WordWithKey(kQ, 0x0A), 0) << "no look left with the full drive-by";
  sim::KeyDown(1);  // the left mouse button: "drivebyShoot"
  RunFrames(2);
  sim::KeyUp(1);
  ASSERT_GT(sim::PedRoutines().padHandlings.size(), handled);
  const auto& handling = sim::PedRoutines().padHandlings.back();
  EXPECT_EQ(handling.ped, ped);
  EXPECT_EQ(handling.vehicle, car);
  EXPECT_NEAR(handling.forward.x, 1.0f, 1e-4f);
  EXPECT_NEAR(handling.heading, 1.5f * 3.14159265f, 1e-4f);
  EXPECT_NEAR(kPedHeading.Read(ped), 1.5f * 3.14159265f, 1e-4f) << "the headings stay the camera's";
  EXPECT_NEAR(kPedHeadingCurrent.Read(ped), 1.5f * 3.14159265f, 1e-4f);
  EXPECT_EQ(kPadActionVehicle.Read(), 0u) << "cleared after the call";
  const CMatrix4 after = kit::Read<CMatrix4>(GetEntityMatrix(ped));
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0) << "the ped's matrix restored";
  ASSERT_EQ(sim::Log().projectiles.size(), fired + 1);
  EXPECT_NEAR(sim::Log().projectiles.back().direction.x, 1.0f, 1e-4f) << "the rocket flies where the camera looks";
  EXPECT_EQ(kWeaponSlotClipAmmo.Read(weapon), 0);
  sim::CameraFollowsPlayer();
}

// The game's own drive-by, in its world step after the module's: the Uzi in hand fires to the side the camera
// looked to in the last frame (left of the ped's heading for Q, right for E) while the fire button is held and its
// timer has passed, then waits 70 ms; looking no way aside fills the clip again. The full drive-by presses no look
// word, so the game's drive-by never fires with it: the module's own shots come through the pad handler, and the
// Uzi's clip is filled again every frame.
TEST_F(IVControlsTest, TheGameFiresItsDriveByToTheSideLooked) {
  enum Side { kNoShot, kLeftShot, kRightShot };
  struct Case {
    const char* name;
    uint8_t fullDriveby;
    int32_t weapon;
    std::vector<int> lookKeys;
    bool timerPassed;
    Side side;
    int32_t clipAfter;  // -1: the shots fired taken from 5
  };
  constexpr int32_t kPistol = 2, kUzi = 3, kStartClip = 5, kUziClip = 25;
  const Case cases[] = {
      {"Uzi looking left", 0, kUzi, {kQ}, true, kLeftShot, -1},
      {"Uzi looking right", 0, kUzi, {kE}, true, kRightShot, -1},
      {"Uzi looking ahead", 0, kUzi, {}, true, kNoShot, kUziClip},
      {"Uzi looking behind", 0, kUzi, {kQ, kE}, true, kNoShot, kUziClip},
      {"pistol looking left", 0, kPistol, {kQ}, true, kNoShot, kStartClip},
      {"Uzi, timer not passed", 0, kUzi, {kQ}, false, kNoShot, kStartClip},
      {"full drive-by, Uzi", 1, kUzi, {kQ}, true, kNoShot, kUziClip},
      {"full drive-by, Uzi, timer not passed", 1, kUzi, {kQ}, false, kNoShot, kUziClip},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_IVControls = CIVControlsSettings{};
    g_IVControls.Enabled = 1;
    g_IVControls.FullDriveby = c.fullDriveby;
    const HostAddr car = Situation(90);
    const HostAddr ped = sim::PlayerPed();
    const HostAddr weapon = kPedWeaponSlots.At(ped, static_cast<uint32_t>(c.weapon), kPedWeaponSlotSize);
    kWeaponSlotType.Write(weapon, c.weapon);
    kWeaponSlotTotalAmmo.Write(weapon, 100);
    kPedCurrentWeaponSlot.Write(ped, static_cast<uint8_t>(c.weapon));
    kPedHeadingCurrent.Write(ped, 0.0f);  // facing +y: left is -x
    sim::SetEntityHeading(car, 0.0f);
    // The look keys first, until the camera has taken the look; then the clip and the timer, and fire.
    for (const int key : c.lookKeys) sim::KeyDown(key);
    RunFrames(3);
    kWeaponSlotClipAmmo.Write(weapon, kStartClip);
    kWeaponSlotTime.Write(weapon, c.timerPassed ? 0 : kTimeInMilliseconds.Read() + 100000);
    const size_t shotsBefore = sim::Log().driveByShots.size();
    sim::KeyDown(1);  // the left mouse button: "drivebyShoot"
    RunFrames(8);
    sim::KeyUp(1);
    for (const int key : c.lookKeys) sim::KeyUp(key);

    const std::vector<sim::HostLog::DriveByShot> shots(sim::Log().driveByShots.begin() + shotsBefore,
                                                       sim::Log().driveByShots.end());
    if (c.side == kNoShot) {
      EXPECT_TRUE(shots.empty());
    } else {
      ASSERT_GE(shots.size(), 2u) << "a round every 100 ms while held";
      const sim::HostLog::DriveByShot& shot = shots.front();
      EXPECT_EQ(shot.ped, ped);
      EXPECT_EQ(shot.vehicle, car);
      EXPECT_EQ(shot.side, c.side == kLeftShot ? sim::DriveByLook::kLeft : sim::DriveByLook::kRight);
      EXPECT_NEAR(shot.direction.x, c.side == kLeftShot ? -1.0f : 1.0f, 1e-5f);
      EXPECT_NEAR(shot.direction.y, 0.0f, 1e-5f);
      EXPECT_EQ(kWeaponSlotTime.Read(weapon), shots.back().time + 70);
      for (size_t i = 1; i < shots.size(); ++i) EXPECT_GT(shots[i].time, shots[i - 1].time + 70);
    }
    const int32_t clip = c.clipAfter >= 0 ? c.clipAfter : kStartClip - static_cast<int32_t>(shots.size());
    EXPECT_EQ(kWeaponSlotClipAmmo.Read(weapon), clip);
    Leave(car);
    kWeaponSlotType.Write(weapon, 0);
    RunFrames(2);
  }
}

// "Next Radio Station" on the wheel: the retune waits 30 frames, the pending step goes one station on (wrapping
// past the first, never onto the stations from 9), with the click; on foot the wheel steps no station.
TEST_F(IVControlsTest, TheWheelStepsTheRadioWithItsClick) {
  struct Case {
    uint8_t station;
    int32_t step, expected;
  };
  const HostAddr car = Situation(90);
  for (const Case& c : {Case{3, 0, -1}, Case{0, 0, 8}, Case{1, -1, 7}, Case{5, 5, 3}, Case{8, 0, -1}}) {
    kVehicleRadioStation.Write(car, c.station);
    kRadioStationStep.Write(c.step);
    kRadioRetuneTimer.Write(0);
    sim::Log().frontendSounds.clear();
    sim::MoveMouseWheel(1);
    RunFrames(1);
    EXPECT_EQ(kRadioStationStep.Read(), c.expected) << int{c.station} << " " << c.step;
    EXPECT_EQ(kRadioRetuneTimer.Read(), 30);
    EXPECT_EQ(sim::Log().frontendSounds, std::vector<int32_t>{159});
    RunFrames(1);
  }
  Leave(car);
  kRadioRetuneTimer.Write(0);
  sim::MoveMouseWheel(1);
  RunFrames(1);
  EXPECT_EQ(kRadioRetuneTimer.Read(), 0);
}

class IVControlsReloadTest : public IVControlsTest {
 protected:
  // The weapon of the type in the ped's slot 2, in hand and chosen (on foot the game puts the chosen one back in
  // hand), with the rounds given.
  HostAddr Arm(int32_t type, int32_t inClip, int32_t total) {
    const HostAddr ped = sim::PlayerPed();
    const HostAddr weapon = kPedWeaponSlots.At(ped, 2, kPedWeaponSlotSize);
    kPedCurrentWeaponSlot.Write(ped, 2);
    kPedChosenWeaponSlot.Write(ped, 2);
    kWeaponSlotType.Write(weapon, type);
    kWeaponSlotState.Write(weapon, 0);
    kWeaponSlotClipAmmo.Write(weapon, inClip);
    kWeaponSlotTotalAmmo.Write(weapon, total);
    return weapon;
  }
  // R held over two frames, then released long enough for the next press to be a new one.
  void PressReload() {
    sim::KeyDown('R');
    RunFrames(2);
    sim::KeyUp('R');
    RunFrames(2);
  }
};

TEST_F(IVControlsReloadTest, StartsOnlyWithRoomInTheClipAndRoundsToSpare) {
  constexpr int32_t kBat = 1, kPistol = 2;
  struct Case {
    int32_t type, inClip, total;
    bool reloads;
  };
  for (const Case& c : {Case{kPistol, 12, 100, false}, Case{kPistol, 3, 3, false}, Case{kBat, 0, 1, false},
                        Case{kPistol, 3, 100, true}}) {
    const HostAddr weapon = Arm(c.type, c.inClip, c.total);
    PressReload();
    EXPECT_EQ(kWeaponSlotState.Read(weapon) == 2, c.reloads) << c.type << " " << c.inClip << "/" << c.total;
  }
}

// The reload lasts the weapon's reload time (a quarter of it with the fast-reload reward); the host then fills the
// clip from the rounds there are.
TEST_F(IVControlsReloadTest, LastsTheWeaponsReloadTime) {
  const HostAddr player = GetPlayerInfo(kPlayerInFocus.Read());
  for (const uint8_t fast : {0, 1}) {
    kPlayerInfoFastReload.Write(player, fast);
    const HostAddr weapon = Arm(2, 3, 100);
    const uint32_t start = GetGameTimeMs();
    PressReload();
    ASSERT_EQ(kWeaponSlotState.Read(weapon), 2);
    const uint32_t reloadTime = fast ? 250u : 1000u;  // the pistol's 1000 ms
    EXPECT_GE(kWeaponSlotTime.Read(weapon), start + reloadTime) << int{fast};
    EXPECT_LE(kWeaponSlotTime.Read(weapon), start + reloadTime + 70u) << "pressed within two frames";
    for (int frame = 0; frame < 200 && kWeaponSlotState.Read(weapon) == 2; ++frame) RunFrames(1);
    EXPECT_EQ(kWeaponSlotClipAmmo.Read(weapon), 12);
    EXPECT_LE(GetGameTimeMs(), kWeaponSlotTime.Read(weapon) + 70u);
  }
  kPlayerInfoFastReload.Write(player, 0);
}

// The Uzi's and the AK47's animation groups (49, 50) play their reload animations (57, 58) on the ped's clump;
// the pistol's plays none and leaves the ped's bits alone.
TEST_F(IVControlsReloadTest, TwoAnimationGroupsPlayTheirReloadAnimation) {
  const HostAddr ped = sim::PlayerPed();
  const std::string clump = std::to_string(kEntityClump.Read(ped));
  ASSERT_NE(kEntityClump.Read(ped), 0u);
  struct Case {
    int32_t type;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {2, {}},
      {3, {"PlayAnimation " + clump + " 0 57 8", "PedAnimStepB", "PedAnimStepA"}},
      {5, {"PlayAnimation " + clump + " 0 58 8", "PedAnimStepB", "PedAnimStepA"}},
  };
  for (const Case& c : cases) {
    sim::PedRoutines().animationCalls.clear();
    kPedFlags154.Write(ped, 0xFF);
    kPedTime4D8.Write(ped, 0);
    Arm(c.type, 1, 100);
    PressReload();
    EXPECT_EQ(sim::PedRoutines().animationCalls, c.calls) << c.type;
    EXPECT_EQ(kPedFlags154.Read(ped), c.calls.empty() ? 0xFF : 0xF3) << c.type;
    EXPECT_EQ(kPedTime4D8.Read(ped) != 0, !c.calls.empty()) << c.type;
  }
}

}  // namespace
