/*
 * Checks the sound functions against a simulated audio library: the single start, refused files
 * and handles, volume, pausing, seeking and freeing. The fixture copies the sound assets into the
 * simulated game folder. A test then gets a handle from PlaySoundFile, passes it to the control
 * functions and reads the stream's state back from the simulation. RunFrames moves playback on, so
 * positions can be compared to the exact byte. A handle works until its stream is freed, either by
 * StopAndFreeSound or by reaching its end.
 */
#include "core/sounds.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "sim/audio.h"
#include "tests/support/sim_fixture.h"

namespace {

class SoundsTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    // Without the recursive option this copies the files directly inside the folder, but no
    // subfolders.
    std::filesystem::copy(std::filesystem::path(TRENNIC_SOURCE_DIR) / "assets/game/VelmoraAssets",
                          GameDir() / "VelmoraAssets");
  }
  // A dead handle fails the test here, but the caller still goes on with a default state, so later
  // checks may fail as well.
  static sim::AudioStreamState Stream(SoundHandle handle) {
    sim::AudioStreamState state;
    EXPECT_TRUE(sim::FindAudioStream(handle, state)) << handle;
    return state;
  }
};

// turbo.wav: 1 s of 16-bit mono at 22050 Hz, so 44100 bytes a second and 44100 bytes long.
constexpr const char* kTurbo = "VelmoraAssets\\turbo.wav";

TEST_F(SoundsTest, HandleZeroAnswersFalseEverywhere) {
  // Zero is also what PlaySoundFile returns on failure, so its result can be passed on without a
  // check.
  EXPECT_FALSE(SetSoundVolume(0, 100));
  for (int operation : {0, 1, 2, 3, 4})
    for (bool restart : {false, true}) EXPECT_FALSE(ControlSound(0, operation, restart)) << operation;
  EXPECT_FALSE(StopAndFreeSound(0));

  EXPECT_EQ(PlaySoundFile("VelmoraAssets\\nothing.mp3", 0, 100), 0u);
  EXPECT_FALSE(CanPlaySoundFile("VelmoraAssets\\nothing.mp3"));
  // This file exists but holds no sound. Like the missing one it gives 0, and neither leaves a
  // stream behind.
  WriteGameFile("VelmoraAssets/broken.wav", "RIFF but not really a wave file");
  EXPECT_EQ(PlaySoundFile("VelmoraAssets\\broken.wav", 0, 100), 0u);
  EXPECT_EQ(sim::LiveAudioStreams(), 0);
}

// An effect's sound file is named after the effect, and a shared persistent-effects file may name the run: a
// name Windows takes for a device is never opened, even where a file of that name exists.
TEST_F(SoundsTest, ASoundNamedLikeADeviceIsNeverOpened) {
  // The copy is a playable sound, so a refusal can only come from its name. Windows takes CON for
  // a device even with an extension.
  std::filesystem::copy_file(GameDir() / "VelmoraAssets/turbo.wav", GameDir() / "VelmoraAssets/CON.wav");
  EXPECT_FALSE(CanPlaySoundFile("VelmoraAssets\\CON.wav"));
  EXPECT_EQ(PlaySoundFile("VelmoraAssets\\CON.wav", 0, 100), 0u);
  EXPECT_EQ(sim::LiveAudioStreams(), 0);
  EXPECT_NE(PlaySoundFile(kTurbo, 0, 100), 0u) << "the same file under its own name plays";
}

TEST_F(SoundsTest, TheAudioStartsOnceOnTheFirstSound) {
  EXPECT_EQ(sim::AudioStartState().calls, 0);
  EXPECT_TRUE(CanPlaySoundFile(kTurbo));
  EXPECT_EQ(sim::LiveAudioStreams(), 0);  // the probe is freed at once
  const SoundHandle a = PlaySoundFile(kTurbo, 0, 100);
  // The slash and the letter case differ from the copied folder's name, and the file is still
  // found.
  const SoundHandle b = PlaySoundFile("velmoraassets/TRUCK.MP3", 0, 100);
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_NE(a, b);
  const sim::AudioStart start = sim::AudioStartState();
  EXPECT_EQ(start.calls, 1);
  EXPECT_EQ(start.device, -1);
  EXPECT_EQ(start.frequency, 44100u);
  EXPECT_EQ(start.flags, 4u);
  EXPECT_EQ(InitSoundOnce(), 0);
  // The auto-free flag lets a stream release itself at its end, so a handle can go dead without
  // StopAndFreeSound.
  EXPECT_EQ(Stream(a).flags, kit::kAudioStreamPrescan | kit::kAudioStreamAutoFree);
}

TEST_F(SoundsTest, AFailedStartIsNotRetriedAndNoSoundPlays) {
  sim::SetAudioDeviceAvailable(false);
  EXPECT_EQ(PlaySoundFile(kTurbo, 0, 100), 0u);
  // The device is back, yet the next sound still fails: the first failure is remembered, and the
  // three requests make one start call.
  sim::SetAudioDeviceAvailable(true);
  EXPECT_EQ(PlaySoundFile(kTurbo, 0, 100), 0u);
  EXPECT_FALSE(CanPlaySoundFile(kTurbo));
  EXPECT_EQ(sim::AudioStartState().calls, 1);
  EXPECT_EQ(sim::LiveAudioStreams(), 0);
}

TEST_F(SoundsTest, VolumeIsThePercentTimesTheMasterVolume) {
  struct Case {
    float percent, master, attribute;
  } cases[] = {{20, 0.5f, 0.1f}, {100, 1.0f, 1.0f}, {150, 1.0f, 1.5f}, {25, 0.0f, 0.0f}};
  // The attribute is percent / 100 * master: 20 at 0.5 gives 0.1. Nothing caps it, so 150 gives
  // 1.5, and a master volume of 0 still starts a playing stream.
  for (const auto& c : cases) {
    g_fMasterVolume = c.master;
    const SoundHandle h = PlaySoundFile(kTurbo, 0, c.percent);
    const sim::AudioStreamState s = Stream(h);
    EXPECT_FLOAT_EQ(s.volume, c.attribute) << c.percent << " x " << c.master;
    EXPECT_TRUE(s.playing);
    EXPECT_EQ(s.position, 0u);
  }
  // The last row left the master volume at 0, which would make the next volume 0 as well.
  g_fMasterVolume = 1.0f;
  const SoundHandle h = PlaySoundFile(kTurbo, 0, 100);
  EXPECT_TRUE(SetSoundVolume(h, 30));
  EXPECT_FLOAT_EQ(Stream(h).volume, 0.3f);
}

TEST_F(SoundsTest, APlayingStreamMovesWithTheGameClockAndFreesItselfAtItsEnd) {
  const SoundHandle h = PlaySoundFile(kTurbo, 0, 100);
  EXPECT_EQ(kit::BASS_ChannelGetLength(h, kit::kAudioPosByte), 44100u);
  EXPECT_DOUBLE_EQ(kit::BASS_ChannelBytes2Seconds(h, 44100), 1.0);
  RunFrames(15);  // half a second at 30 frames a second
  EXPECT_EQ(kit::BASS_ChannelGetPosition(h, kit::kAudioPosByte), 22050u);

  // Paused, the position stays; played on without restart, it continues from there.
  EXPECT_TRUE(ControlSound(h, kSoundPause, false));
  // Pausing a sound that is already paused reports false.
  EXPECT_FALSE(ControlSound(h, kSoundPause, false));
  RunFrames(30);
  EXPECT_EQ(kit::BASS_ChannelGetPosition(h, kit::kAudioPosByte), 22050u);
  EXPECT_TRUE(ControlSound(h, kSoundPlay, false));
  // Six frames are 0.2 s, or 8820 bytes, counted from the paused position.
  RunFrames(6);
  EXPECT_EQ(kit::BASS_ChannelGetPosition(h, kit::kAudioPosByte), 22050u + 8820u);

  // Seeking by seconds, as the rhythm game resumes.
  EXPECT_EQ(kit::BASS_ChannelSeconds2Bytes(h, 0.25), 11024u);  // whole samples only
  EXPECT_TRUE(kit::BASS_ChannelSetPosition(h, kit::BASS_ChannelSeconds2Bytes(h, 0.2), kit::kAudioPosByte));
  EXPECT_EQ(kit::BASS_ChannelGetPosition(h, kit::kAudioPosByte), 8820u);
  EXPECT_FALSE(kit::BASS_ChannelSetPosition(h, 44101, kit::kAudioPosByte));

  // A frame plays 1470 bytes. From 8820, 23 frames reach 42630, and the 24th reaches 44100,
  // exactly the length.
  RunFrames(23);  // 0.2 + 0.7667 s: not yet at the end
  EXPECT_EQ(sim::LiveAudioStreams(), 1);
  RunFrames(1);
  EXPECT_EQ(sim::LiveAudioStreams(), 0);
  // Once the stream has freed itself, queries return an error value instead of 0, and even a
  // restart cannot revive the handle.
  EXPECT_EQ(kit::BASS_ChannelGetPosition(h, kit::kAudioPosByte), kit::kAudioNoPosition);
  EXPECT_EQ(kit::BASS_ChannelGetLength(h, kit::kAudioPosByte), kit::kAudioNoPosition);
  EXPECT_LT(kit::BASS_ChannelBytes2Seconds(h, 100), 0.0);
  EXPECT_FALSE(SetSoundVolume(h, 50));
  EXPECT_FALSE(ControlSound(h, kSoundPlay, true));
  EXPECT_FALSE(StopAndFreeSound(h));
}

TEST_F(SoundsTest, StoppingKeepsTheStreamUntilItIsFreed) {
  const SoundHandle h = PlaySoundFile("VelmoraAssets/truck.mp3", 0, 100);
  const sim::AudioStreamState s = Stream(h);
  EXPECT_EQ(s.bytesPerSecond, 44100u * 4);
  EXPECT_NEAR(kit::BASS_ChannelBytes2Seconds(h, s.length), 2.0, 0.1);
  RunFrames(30);
  EXPECT_TRUE(ControlSound(h, kSoundStop, false));
  RunFrames(90);  // past its length: a stopped stream does not end
  EXPECT_FALSE(Stream(h).playing);
  // Thirty frames are one second, so the stop left the position at one second's worth of bytes,
  // 176400.
  EXPECT_EQ(Stream(h).position, s.bytesPerSecond);
  // With restart set, playback begins at 0 again instead of continuing from where it stopped.
  EXPECT_TRUE(ControlSound(h, kSoundPlay, true));
  EXPECT_EQ(Stream(h).position, 0u);
  EXPECT_TRUE(StopAndFreeSound(h));
  EXPECT_EQ(sim::LiveAudioStreams(), 0);
  EXPECT_FALSE(StopAndFreeSound(h));
}

}  // namespace
