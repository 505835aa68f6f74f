// The game's audio: the music manager's service of the radio once a frame after the game's process, the fade volumes
// and the timers' reset, and what plays besides.
#include "kit/host_frontend.h"
#include "kit/host_radio.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "sim/game_audio.h"
#include "sim/state.h"
#include "sim/world.h"

namespace sim {
namespace detail {
namespace {

constexpr int16_t kPoliceCarModel = 96;
constexpr uint8_t kStationCount = 9, kPoliceRadio = 10, kNoRadio = 11;
// SET_RADIO_CHANNEL takes only the stations below this.
constexpr int32_t kScriptStations = 11;
// What `PlayGameSounds` queues.
constexpr int kPlayedSamples = 3;

// The track position SET_RADIO_CHANNEL gives with a mission's station (the game starts the station there when it takes
// it; kept here, not played).
constexpr HostField<int32_t> kMusicManagerScriptTrackPosition{0x954, kDocumented};

bool RadioVehicleCheck(HostAddr, HostAddr vehicle) { return kEntityModelIndex.Read(vehicle) == kPoliceCarModel; }

// On foot nothing plays; a police car plays the police radio, any other vehicle its own station.
uint8_t RadioStationChoice(HostAddr musicManager) {
  RecordEvent("host RadioStationChoice");
  const HostAddr ped = PlayerPed();
  const HostAddr vehicle = ped != 0 ? VehicleSatIn(ped) : 0;
  if (vehicle == 0) return kNoRadio;
  if (RadioVehicleCheck(musicManager, vehicle)) return kPoliceRadio;
  return kVehicleRadioStation.Read(vehicle);
}

bool PlayerInCar(HostAddr) {
  const HostAddr ped = PlayerPed();
  return ped != 0 && VehicleSatIn(ped) != 0;
}

// "Before" made no: the next frame the check answers yes is a "just got in".
void ForgetPlayerInCar() { kMusicManagerPlayerInCar.Write(kMusicManager.Addr(), 0); }

void BindMusicRoutines() {
  kRadioVehicleCheck.Simulate(RadioVehicleCheck);
  kRadioStationChoice.Simulate(RadioStationChoice);
  kRadioPlayerInCar.Simulate(PlayerInCar);
  kAudioSetEffectsFadeVolume.Simulate([](HostAddr, uint8_t volume) { Audio().effectsFadeVolume = volume; });
  kAudioSetMusicFadeVolume.Simulate([](HostAddr, uint8_t volume) { Audio().musicFadeVolume = volume; });
  kAudioResetTimers.Simulate([](HostAddr, uint32_t time) {
    GameAudio& audio = Audio();
    audio.timerResets.push_back(time);
    audio.samples = 0;
    audio.missionAudio = false;
    audio.policeRadio = false;
    ResetMusicAfterReload();
  });
}

const BootStep kBoot{"music routines", &BindMusicRoutines};

}  // namespace

uint8_t RadioStationOfModel(int16_t model) { return static_cast<uint8_t>(model % kStationCount); }

// The game's music service in its game mode: the last answer of the check is "before"; the first service it answers
// yes after no is "just got in", the only place the station is asked. With a mission's station waiting, that branch
// hands it to the player's vehicle first, read with no check: a police car plays the police radio and takes 10 (the
// choice not asked), any other takes the station, which the choice then finds there. While the audio is paused nothing
// is serviced, and the service after it starts from "before" no.
void ServiceMusic() {
  const HostAddr manager = kMusicManager.Addr();
  if (kUserPause.Read() != 0) return ForgetPlayerInCar();
  const bool before = kMusicManagerPlayerInCar.Read(manager) != 0;
  const bool now = kRadioPlayerInCar(manager);
  kMusicManagerPlayerInCar.Write(manager, now ? 1 : 0);
  if (!now) {
    Log().radioStation = kNoRadio;
    return;
  }
  if (before) return;
  RecordEvent("host music: just got in");
  if (kMusicManagerStationSetByScript.Read(manager) != 0) {
    const HostAddr vehicle = kGetPlayerVehicle();
    if (vehicle == 0) {
      ++Audio().missingVehicleReads;
      return;
    }
    kMusicManagerStationSetByScript.Write(manager, 0);
    if (kRadioVehicleCheck(manager, vehicle)) {
      kVehicleRadioStation.Write(vehicle, kPoliceRadio);
      Log().radioStation = kPoliceRadio;
      return;
    }
    kVehicleRadioStation.Write(vehicle, kMusicManagerScriptStation.Read(manager));
  }
  Log().radioStation = kRadioStationChoice(manager);
}

void MusicModeChanged() { ForgetPlayerInCar(); }

// A load and every reset of the audio's timers: no mission's station waiting, no track position, no retune pending.
void ResetMusicAfterReload() {
  const HostAddr manager = kMusicManager.Addr();
  kMusicManagerStationSetByScript.Write(manager, 0);
  kMusicManagerScriptTrackPosition.Write(manager, 0);
  kRadioRetuneTimer.Write(0);
  kRadioStationStep.Write(0);
}

}  // namespace detail

GameAudio& Audio() {
  static GameAudio audio;
  return audio;
}

void PlayGameSounds() {
  GameAudio& audio = Audio();
  audio.samples += detail::kPlayedSamples;
  audio.missionAudio = true;
  audio.policeRadio = true;
}

bool EffectsAudible() {
  const GameAudio& audio = Audio();
  return audio.effectsFadeVolume > 0 && (audio.samples > 0 || audio.missionAudio || audio.policeRadio);
}

bool MusicAudible() { return Audio().musicFadeVolume > 0 && Log().radioStation != detail::kNoRadio; }

void SetRadioChannelByScript(int32_t station, int32_t trackPosition) {
  if (station < 0 || station >= detail::kScriptStations) return;
  const HostAddr manager = kMusicManager.Addr();
  kMusicManagerScriptStation.Write(manager, static_cast<uint8_t>(station));
  detail::kMusicManagerScriptTrackPosition.Write(manager, trackPosition);
  kMusicManagerStationSetByScript.Write(manager, 1);
}

void ChangeMusicMode() {
  RecordEvent("host ChangeMusicMode");
  detail::MusicModeChanged();
}

}  // namespace sim
