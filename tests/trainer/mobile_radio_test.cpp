// Mobile radio and a mission's station. SET_RADIO_CHANNEL (1054) leaves a station waiting for the player's next car;
// the game's radio hands it over the first service its "player in a car" check answers yes after no ("just got in"),
// reading his vehicle with no check. Under mobile radio that service comes on foot too: when it goes on, and after
// every pause, cutscene end or music mode change; and the game services its radio also inside the scripts' pass and
// at the island change right after it, before the module's step. The module's check never lets it find the station
// waiting with no vehicle, wherever it is asked, and the radio asks its station again where the module changes it.
#include <gtest/gtest.h>

#include <string>

#include "kit/host_radio.h"
#include "kit/host_records.h"
#include "sim/cutscenes.h"
#include "sim/game_audio.h"
#include "sim/script_pass.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"
#include "trainer/options_page.h"
#include "trainer/patch_toggles.h"

namespace {

constexpr int32_t kMissionStation = 6;
constexpr int16_t kCarModel = 92;  // its own station: 92 mod 9, 2
constexpr int16_t kPoliceCarModel = 96;
constexpr uint8_t kPoliceRadio = 10;
constexpr int32_t kOptionStation = 4;
constexpr uint8_t kEffectStation = 5;
constexpr sim::Vec3 kNearby{820.0f, -930.0f, 35.75f};

bool MissionStationWaits() { return kMusicManagerStationSetByScript.Read(kMusicManager.Addr()) != 0; }

class MobileRadioTest : public testing_support::EffectTest {
 public:
  using EffectTest::RunFrames;

  HostAddr PlayerInNewCar(int16_t model = kCarModel) {
    const HostAddr car = sim::CreateVehicle(model, kNearby);
    sim::SetDriver(car, sim::PlayerPed());
    return car;
  }
  // A press of pad 0's Start, as the player opens or shuts the pause menu with it.
  void PressStart() {
    sim::SetPadConnected(0, true);
    TapPad(sim::kPadStart);
  }
};

// A way the radio comes to its "just got in" on foot under the patch.
struct JustGotIn {
  const char* name;
  bool optionFirst;  // the option's patch already plays the radio on foot when the mission's station comes
  void (*way)(MobileRadioTest& t);
};

class JustGotInOnFoot : public MobileRadioTest, public ::testing::WithParamInterface<JustGotIn> {};

const JustGotIn kWays[] = {
    {"OptionSwitchedOn", false,
     [](MobileRadioTest& t) {
       ToggleMobileRadio();
       t.RunFrames(2);
     }},
    {"EffectStarted", false,
     [](MobileRadioTest& t) {
       t.Start("Mobile Radio");
       t.RunFrames(2);
     }},
    {"PauseMenuShut", true,
     [](MobileRadioTest& t) {
       t.PressStart();
       ASSERT_NE(kFrontEndMenuOpen.Read(kFrontEndMenu), 0);
       t.RunFrames(3);
       t.PressStart();
       ASSERT_EQ(kFrontEndMenuOpen.Read(kFrontEndMenu), 0);
       t.RunFrames(1);
     }},
    {"CutsceneEnded", true,
     [](MobileRadioTest& t) {
       sim::PlayMissionCutscene(false);
       t.RunFrames(sim::kCutsceneLoadFrames + sim::kCutscenePlayFrames + 3);
       ASSERT_EQ(sim::Cutscenes().played, 1);
     }},
    {"MusicModeChanged", true,
     [](MobileRadioTest& t) {
       sim::ChangeMusicMode();
       t.RunFrames(1);
     }},
};

// On foot the mission's station is dropped (music only): no read of a missing vehicle, and his next car plays its own.
TEST_P(JustGotInOnFoot, NoReadOfAMissingVehicleAndTheNextCarPlaysItsOwnStation) {
  const JustGotIn& c = GetParam();
  RunFrames(2);
  ASSERT_EQ(sim::Log().radioStation, 11) << "on foot nothing plays";
  if (c.optionFirst) {
    MobileRadioStation = 4;
    ToggleMobileRadio();
    RunFrames(2);
    ASSERT_EQ(sim::Log().radioStation, 4);
  }
  sim::SetRadioChannelByScript(kMissionStation);
  RunFrames(1);
  c.way(*this);
  EXPECT_EQ(sim::Audio().missingVehicleReads, 0);
  EXPECT_TRUE(IsRadioEverywhere());
  EXPECT_FALSE(MissionStationWaits());

  const HostAddr car = PlayerInNewCar();
  sim::ChangeMusicMode();  // under the patch the radio asks again only at its next "just got in"
  RunFrames(1);
  EXPECT_EQ(sim::Log().radioStation, 2);
  EXPECT_EQ(kVehicleRadioStation.Read(car), 2);
}

INSTANTIATE_TEST_SUITE_P(MobileRadio, JustGotInOnFoot, ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<JustGotIn>& info) { return std::string(info.param.name); });

// In his car the station goes into that car, as the game would put it there: he may leave it later in the very frame
// of a music mode change, after the game step, and the radio then finds nothing waiting.
TEST_F(MobileRadioTest, AMissionsStationGoesIntoTheCarHeSitsIn) {
  const HostAddr car = PlayerInNewCar();
  ToggleMobileRadio();
  RunFrames(2);
  ASSERT_EQ(sim::Log().radioStation, 2);
  sim::SetRadioChannelByScript(kMissionStation);
  sim::ChangeMusicMode();
  PressKey('F');
  ASSERT_EQ(sim::VehicleSatIn(sim::PlayerPed()), 0u) << "out of the door in that frame";
  EXPECT_EQ(sim::Audio().missingVehicleReads, 0);
  EXPECT_FALSE(MissionStationWaits());
  EXPECT_EQ(kVehicleRadioStation.Read(car), kMissionStation);
}

// A mission ends a cutscene (a music mode change), sends 1054 and changes the level, all in one scripts' pass, with
// mobile radio playing: the game services its radio at the level change, before the module's step, and at once after
// the pass when the player crossed to another island. On foot the module's check answers "not in a car" while the
// station waits, the step drops it, and the radio plays the module's station by the frame's end; in his car the game
// takes the station there, as it would without mobile radio (a police car the police radio).
struct ScriptPass {
  const char* name;
  bool effect;  // the "Mobile Radio" effect, else the option with its own station
  bool island;  // the island change after the pass, else LOAD_COLLISION_WITH_SCREEN inside it
  int16_t car;  // -1 on foot
  uint8_t plays;
};

class ServicedBeforeTheStep : public MobileRadioTest, public ::testing::WithParamInterface<ScriptPass> {};

const ScriptPass kPasses[] = {
    {"OnFootOptionLevelLoad", false, false, -1, kOptionStation},
    {"OnFootOptionIslandChange", false, true, -1, kOptionStation},
    {"OnFootEffectLevelLoad", true, false, -1, kEffectStation},
    {"OnFootEffectIslandChange", true, true, -1, kEffectStation},
    {"InHisCarEffectLevelLoad", true, false, kCarModel, kMissionStation},
    {"InAPoliceCarOptionIslandChange", false, true, kPoliceCarModel, kPoliceRadio},
};

TEST_P(ServicedBeforeTheStep, NoReadOfAMissingVehicleAndTheRadioPlaysOn) {
  const ScriptPass& c = GetParam();
  const HostAddr car = c.car >= 0 ? PlayerInNewCar(c.car) : 0;
  MobileRadioStation = kOptionStation;
  if (c.effect) Start("Mobile Radio");
  else ToggleMobileRadio();
  RunFrames(2);
  ASSERT_EQ(sim::CurrentLevel(), 1);
  sim::RunInNextScriptPass(sim::ChangeMusicMode);
  sim::RunInNextScriptPass([] { sim::SetRadioChannelByScript(kMissionStation); });
  if (c.island) sim::ChangeIslandNextFrame(2);
  else sim::RunInNextScriptPass([] { sim::LoadCollisionWithScreen(2); });
  RunFrames(1);
  EXPECT_EQ(sim::CurrentLevel(), 2);
  EXPECT_EQ(sim::Audio().missingVehicleReads, 0);
  EXPECT_FALSE(MissionStationWaits());
  EXPECT_EQ(sim::Log().radioStation, c.plays);
  if (car != 0) {
    EXPECT_EQ(kVehicleRadioStation.Read(car), c.plays);
  }
}

INSTANTIATE_TEST_SUITE_P(MobileRadio, ServicedBeforeTheStep, ::testing::ValuesIn(kPasses),
                         [](const ::testing::TestParamInfo<ScriptPass>& info) { return std::string(info.param.name); });

// The radio asks its station again, in the very frame, where the module changes what it should play: a mission's
// station the step put into his car, and mobile radio ended (the option off, the effect run out), where the game's own
// check and choice take over. Each in a car whose station differs from what played.
struct AskAgain {
  const char* name;
  int16_t car;
  void (*on)(MobileRadioTest& t, CChaosEffect*& run);
  void (*change)(MobileRadioTest& t, CChaosEffect* run);
  uint8_t before, after;
};

const AskAgain kAskAgain[] = {
    {"AMissionsStationPutIntoHisCar", kCarModel, [](MobileRadioTest&, CChaosEffect*&) { ToggleMobileRadio(); },
     [](MobileRadioTest&, CChaosEffect*) { sim::RunInNextScriptPass([] { sim::SetRadioChannelByScript(kMissionStation); }); },
     2, kMissionStation},
    {"TheOptionSwitchedOff", kPoliceCarModel, [](MobileRadioTest&, CChaosEffect*&) { ToggleMobileRadio(); },
     [](MobileRadioTest&, CChaosEffect*) { ToggleMobileRadio(); }, kOptionStation, kPoliceRadio},
    {"TheEffectRunOut", kPoliceCarModel, [](MobileRadioTest& t, CChaosEffect*& run) { run = t.Start("Mobile Radio"); },
     [](MobileRadioTest& t, CChaosEffect* run) { t.RunOut(run); }, kEffectStation, kPoliceRadio},
};

class AsksAgain : public MobileRadioTest, public ::testing::WithParamInterface<AskAgain> {};

TEST_P(AsksAgain, TheStationChangesAtOnce) {
  const AskAgain& c = GetParam();
  PlayerInNewCar(c.car);
  MobileRadioStation = kOptionStation;
  CChaosEffect* run = nullptr;
  c.on(*this, run);
  sim::ChangeMusicMode();  // in his car the radio asks only at its next "just got in"
  RunFrames(1);
  ASSERT_EQ(sim::Log().radioStation, c.before);
  c.change(*this, run);
  RunFrames(1);
  EXPECT_EQ(sim::Log().radioStation, c.after);
  EXPECT_EQ(sim::Audio().missingVehicleReads, 0);
}

INSTANTIATE_TEST_SUITE_P(MobileRadio, AsksAgain, ::testing::ValuesIn(kAskAgain),
                         [](const ::testing::TestParamInfo<AskAgain>& info) { return std::string(info.param.name); });

}  // namespace
