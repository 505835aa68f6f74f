#pragma once
// The game's own audio as far as the module meets it: the music service's radio, the two fade volumes and what plays
// besides (samples, a mission's audio, the police radio), as tests and the runner see them.
#include <cstdint>
#include <vector>

namespace sim {

// The fade volumes' full value (a choice of the simulated host's).
inline constexpr uint8_t kFullFadeVolume = 127;

struct GameAudio {
  // 0 silences the effects (samples) or the music (the radio); the camera's fade-in raises both to full again.
  uint8_t effectsFadeVolume = kFullFadeVolume, musicFadeVolume = kFullFadeVolume;
  int samples = 0;             // queued and playing samples
  bool missionAudio = false;   // a mission's audio
  bool policeRadio = false;    // the police radio's chatter
  std::vector<uint32_t> timerResets;  // the times the audio's timers were reset to, in call order
  // The music service took "just got in" with a mission's station waiting and the player in no vehicle: the game
  // reads the missing vehicle's model there and crashes (a host fault).
  int missingVehicleReads = 0;
};
GameAudio& Audio();

// Something of the game plays: a few samples, a mission's audio, the police radio (the runner's `sounds play`).
void PlayGameSounds();
// What the player hears: samples under a raised effects fade, the radio under a raised music fade.
bool EffectsAudible();
bool MusicAudible();
// The game's scripts send SET_RADIO_CHANNEL (1054, the runner's `radiochannel N`): a station below 11 waits, with its
// track position, for the player's next "just got in"; any other changes nothing. A reset of the audio's timers (the
// menu's new game) and a load drop it.
void SetRadioChannelByScript(int32_t station, int32_t trackPosition = 0);
// The game's scripts change the music mode (the runner's `musicmode`), through the audio's mode change.
void ChangeMusicMode();

}  // namespace sim
