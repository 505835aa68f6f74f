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
#include "sim/sim.h"
#include "sim/world.h"
#include "tests/support/event_order.h"
#include "tests/support/sim_fixture.h"

namespace {

constexpr int32_t kMissionStation = 6;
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
// in; a station of 10 or more is not the scripts' to set; a load gives the music manager back with nothing waiting.
TEST_F(GameAudioTest, AMissionsStationWaitsForTheNextCar) {
  sim::SetRadioChannelByScript(10);
  EXPECT_FALSE(MissionStationWaits());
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
  kit::WriteBytes(kRadioAllowedEntry, {0xB0, 0x01, 0xC3});
  RunFrames(1);
  kCodePause.Write(0);
  EXPECT_EQ(sim::Audio().missingVehicleReads, 1);
  const std::vector<sim::FaultCount> faults = sim::HostFaults();
  EXPECT_TRUE(std::ranges::any_of(faults, [](const sim::FaultCount& f) {
    return std::string(f.name).find("missing vehicle") != std::string::npos;
  }));
  kit::WriteBytes(kRadioAllowedEntry, kRadioAllowedEntryOwn);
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
