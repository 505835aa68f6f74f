// The game's audio as the simulated host runs it: the music service asks the radio's station only the first frame its
// "player in a car" check answers yes after no (again after a pause or a music mode change); a mission's station
// (1054) waits for that frame and goes into the player's vehicle there, read with no check; the pause menu's new game
// silences both fade volumes and stops what plays, and the camera's fade-in raises them again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/code_writer.h"
#include "kit/host_patches.h"
#include "kit/host_radio.h"
#include "kit/host_records.h"
#include "kit/host_save.h"
#include "kit/host_vars.h"
#include "kit/script_commands.h"
#include "sim/game_audio.h"
#include "sim/saves.h"
#include "sim/script_pass.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "tests/support/event_order.h"
#include "tests/support/sim_fixture.h"

namespace {

constexpr int32_t kMissionStation = 6;
constexpr uint32_t kScriptTrackPosition = 0x954;  // the music manager's track position of a mission's station
constexpr int16_t kCarModel = 92;  // its own station: 92 mod 9, 2
constexpr sim::Vec3 kNearby{820.0f, -930.0f, 35.75f};

class GameAudioTest : public testing_support::SimTest {
 protected:
  HostAddr PlayerInNewCar() {
    const HostAddr car = sim::CreateVehicle(kCarModel, kNearby);
    sim::SetDriver(car, sim::PlayerPed());
    return car;
  }
  // Frames after which the radio asked its station, of the next n.
  std::vector<int> FramesAsking(int n) {
    std::vector<int> asked;
    for (int frame = 0; frame < n; ++frame) {
      RunFrames(1);
      if (testing_support::CountEvents(sim::Events(), "host RadioStationChoice") != 0) asked.push_back(frame);
    }
    return asked;
  }
  static bool MissionStationWaits() { return kMusicManagerStationSetByScript.Read(kMusicManager.Addr()) != 0; }
};

TEST_F(GameAudioTest, TheRadioAsksItsStationOnlyWhenThePlayerJustGotIn) {
  EXPECT_TRUE(FramesAsking(3).empty()) << "on foot the game's own check answers no";
  EXPECT_EQ(sim::Log().radioStation, 11);
  PlayerInNewCar();
  EXPECT_EQ(FramesAsking(3), std::vector<int>{0});
  EXPECT_EQ(sim::Log().radioStation, 2);
  sim::ChangeMusicMode();
  EXPECT_EQ(FramesAsking(3), std::vector<int>{0}) << "a music mode change";
  kUserPause.Write(1);
  EXPECT_TRUE(FramesAsking(3).empty()) << "the audio stands while paused";
  kUserPause.Write(0);
  EXPECT_EQ(FramesAsking(3), std::vector<int>{0}) << "the frame after a pause";
}

// With the game's own check nothing plays on foot and the station waits for his next car, which takes it when he gets
// in; the stations up to the police radio's 10 are the scripts' to set, 11 and above not; a load gives the music
// manager back with nothing waiting.
TEST_F(GameAudioTest, AMissionsStationWaitsForTheNextCar) {
  sim::SetRadioChannelByScript(11);
  EXPECT_FALSE(MissionStationWaits());
  sim::SetRadioChannelByScript(10);
  EXPECT_TRUE(MissionStationWaits());
  sim::SetRadioChannelByScript(kMissionStation);
  sim::ChangeMusicMode();
  RunFrames(3);
  EXPECT_TRUE(MissionStationWaits());
  EXPECT_EQ(sim::Log().radioStation, 11);
  const HostAddr car = PlayerInNewCar();
  RunFrames(1);
  EXPECT_FALSE(MissionStationWaits());
  EXPECT_EQ(kVehicleRadioStation.Read(car), kMissionStation);
  EXPECT_EQ(sim::Log().radioStation, kMissionStation);

  kSaveGameToSlot(kSaveManager.Addr(), 1);
  sim::SetRadioChannelByScript(kMissionStation);
  ASSERT_TRUE(sim::LoadSave(1));
  EXPECT_FALSE(MissionStationWaits());
}

// The check answering yes on foot (its entry patched to B0 01 C3) with a station waiting: the game reads the missing
// vehicle's model and crashes, a host fault here. The game's process is held (the code pause), so that the module's
// game step, which would drop the station, stands while the audio goes on.
TEST_F(GameAudioTest, JustGotInOnFootWithAStationWaitingReadsAMissingVehicle) {
  ExpectHostFaults();
  sim::SetRadioChannelByScript(kMissionStation);
  RunFrames(1);
  kCodePause.Write(1);
  kit::WriteBytes(kRadioPlayerInCar.addr, {0xB0, 0x01, 0xC3});
  RunFrames(1);
  kCodePause.Write(0);
  EXPECT_EQ(sim::Audio().missingVehicleReads, 1);
  const std::vector<sim::FaultCount> faults = sim::HostFaults();
  EXPECT_TRUE(std::ranges::any_of(faults, [](const sim::FaultCount& f) {
    return std::string(f.name).find("missing vehicle") != std::string::npos;
  }));
  kit::WriteBytes(kRadioPlayerInCar.addr, kRadioPlayerInCarStart);
}

// "Just got in" with a mission's station waiting takes it into the car he got into, which plays it; a police car plays
// the police radio and takes 10: the mission's station is gone there too.
TEST_F(GameAudioTest, TheCarHeGetsIntoTakesTheStationWaiting) {
  const struct {
    const char* car;
    int16_t model;
    uint8_t station;
  } cases[] = {{"his own car", kCarModel, kMissionStation}, {"a police car", 96, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.car);
    sim::SetRadioChannelByScript(kMissionStation);
    const HostAddr car = sim::CreateVehicle(c.model, kNearby);
    sim::SetDriver(car, sim::PlayerPed());
    RunFrames(1);
    EXPECT_FALSE(MissionStationWaits());
    EXPECT_EQ(kVehicleRadioStation.Read(car), c.station);
    EXPECT_EQ(sim::Log().radioStation, c.station);
    sim::GetOutOfVehicle(sim::PlayerPed());
    RunFrames(1);
  }
}

// A load and every reset of the audio's timers (the menu's new game) leave no mission's station waiting, no track
// position with it, and no retune pending.
TEST_F(GameAudioTest, ALoadAndTheTimersResetDropAMissionsStation) {
  const HostAddr manager = kMusicManager.Addr();
  kSaveGameToSlot(kSaveManager.Addr(), 1);
  const struct {
    const char* what;
    void (*reset)();
  } cases[] = {{"a load", [] { ASSERT_TRUE(sim::LoadSave(1)); }}, {"the menu's new game", [] { sim::NewGame(); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sim::SetRadioChannelByScript(kMissionStation, 12345);
    EXPECT_EQ(kit::Read<int32_t>(manager + kScriptTrackPosition), 12345);
    kRadioRetuneTimer.Write(30);
    kRadioStationStep.Write(-2);
    c.reset();
    EXPECT_FALSE(MissionStationWaits());
    EXPECT_EQ(kit::Read<int32_t>(manager + kScriptTrackPosition), 0);
    EXPECT_EQ(kRadioRetuneTimer.Read(), 0);
    EXPECT_EQ(kRadioStationStep.Read(), 0);
    RunFrames(2);
  }
}

// The game services its audio where the level changes before the game step: at a script's LOAD_COLLISION_WITH_SCREEN
// inside the scripts' pass, after the commands queued before it, and at the collision update's island change right
// after the pass. The level he is on already services nothing there.
TEST_F(GameAudioTest, ALevelChangeServicesTheAudioBeforeTheGameStep) {
  PlayerInNewCar();
  RunFrames(2);
  const struct {
    const char* what;
    int level;
    bool island;
    bool serviced;
  } cases[] = {
      {"the scripts load another level", 2, false, true},
      {"he crosses to another island", 3, true, true},
      {"the scripts load the level he is on", 3, false, false},
      {"an island change to the level he is on", 3, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sim::RunInNextScriptPass(sim::ChangeMusicMode);
    if (c.island) sim::ChangeIslandNextFrame(c.level);
    else sim::RunInNextScriptPass([level = c.level] { sim::LoadCollisionWithScreen(level); });
    RunFrames(1);
    EXPECT_EQ(sim::CurrentLevel(), c.level);
    const std::string level = "host level " + std::to_string(c.level);
    EXPECT_EQ(testing_support::CountEvents(sim::Events(), level), c.serviced ? 1 : 0);
    if (c.serviced) {
      EXPECT_TRUE(testing_support::InOrder(
          sim::Events(), {"host ChangeMusicMode", level, "host music: just got in", "site GameProcessSite"}));
    } else {
      EXPECT_TRUE(testing_support::InOrder(
          sim::Events(), {"host ChangeMusicMode", "site GameProcessSite", "host music: just got in"}));
    }
  }
}

TEST_F(GameAudioTest, TheMenusNewGameSilencesTheAudioUntilTheCamerasFadeIn) {
  sim::PlayGameSounds();
  EXPECT_TRUE(sim::EffectsAudible());
  const uint32_t now = kTimeInMilliseconds.Read();
  sim::NewGame();
  const sim::GameAudio& audio = sim::Audio();
  EXPECT_EQ(audio.samples, 0);
  EXPECT_FALSE(audio.missionAudio);
  EXPECT_FALSE(audio.policeRadio);
  EXPECT_EQ(audio.timerResets, std::vector<uint32_t>{now});
  EXPECT_EQ(audio.effectsFadeVolume, 0);
  EXPECT_EQ(audio.musicFadeVolume, 0);
  RunFrames(5);
  sim::PlayGameSounds();
  EXPECT_FALSE(sim::EffectsAudible()) << "faded out until the camera fades in";
  kScriptFrameCmdD(500, kFadeIn);
  EXPECT_TRUE(sim::EffectsAudible());
  EXPECT_EQ(audio.musicFadeVolume, sim::kFullFadeVolume);
}

}  // namespace
