#pragma once
// The simulated audio device, as tests see it: what the module started, which streams live and where they are.
#include <cstdint>
#include <string>

namespace sim {

struct AudioStreamState {
  std::string path;  // as the module gave it
  uint32_t flags = 0;
  bool playing = false;
  bool paused = false;
  float volume = 1.0f;
  uint64_t position = 0;  // bytes of 16-bit samples, as the library counts them
  uint64_t length = 0;
  uint32_t bytesPerSecond = 0;
};
// False when no stream has that handle (never made, freed, or freed itself at its end).
bool FindAudioStream(uint32_t handle, AudioStreamState& out);
int LiveAudioStreams();

struct AudioStart {
  int calls = 0;  // BASS_Init calls
  bool started = false;
  int device = 0;
  uint32_t frequency = 0;
  uint32_t flags = 0;
};
AudioStart AudioStartState();
// With no device, starting the audio fails (and so does every stream creation after it).
void SetAudioDeviceAvailable(bool available);

}  // namespace sim
