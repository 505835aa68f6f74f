// Mobile radio and a mission's station. SET_RADIO_CHANNEL (1054) leaves a station waiting for the player's next car;
// the game's radio hands it over the first frame its "player in a car" check answers yes after no, reading his vehicle
// with no check. Under mobile radio's patch that frame comes on foot too: when the patch goes on, and after every
// pause, cutscene end or music mode change. The module never lets it find the station waiting with no vehicle.
#include <gtest/gtest.h>

#include <string>

#include "kit/host_radio.h"
#include "kit/host_records.h"
#include "sim/cutscenes.h"
#include "sim/game_audio.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"
#include "trainer/options_page.h"
#include "trainer/patch_toggles.h"

namespace {

constexpr int32_t kMissionStation = 6;
constexpr int16_t kCarModel = 92;  // its own station: 92 mod 9, 2
constexpr sim::Vec3 kNearby{820.0f, -930.0f, 35.75f};

bool MissionStationWaits() { return kMusicManagerStationSetByScript.Read(kMusicManager.Addr()) != 0; }

class MobileRadioTest : public testing_support::EffectTest {
 public:
  using EffectTest::RunFrames;
  using EffectTest::Start;

  HostAddr PlayerInNewCar() {
    const HostAddr car = sim::CreateVehicle(kCarModel, kNearby);
    sim::SetDriver(car, sim::PlayerPed());
    return car;
  }
  // A press of pad 0's Start, as the player opens or shuts the pause menu with it.
  void PressStart() {
    sim::SetPadConnected(0, true);
    sim::SetPadState(0, kit::XInputGamepad{sim::kPadStart, 0, 0, 0, 0, 0, 0});
    RunFrames(1);
    sim::SetPadState(0, kit::XInputGamepad{});
    RunFrames(1);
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

}  // namespace
