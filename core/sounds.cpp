/*
 * Plays sound files as streams of the BASS library. PlaySoundFile and CanPlaySoundFile both start
 * the audio through InitSoundOnce, then ask CreateSoundStream for a handle; a direct caller of
 * CreateSoundStream must have the audio started first. The functions that take a handle refuse 0.
 */
#include "core/sounds.h"

#include "core/path_checks.h"

float g_fMasterVolume = 1.0f;
uint8_t g_bSoundInitPending = 1;

int InitSoundOnce() {
  if (!g_bSoundInitPending) return 0;
  g_bSoundInitPending = 0;
  return kit::BASS_Init(-1, 44100, 4, nullptr, nullptr) ? 1 : 0;
}

SoundHandle CreateSoundStream(const char* path) {
  // An effect's sound file is named after the effect, whose name a shared persistent-effects file may give.
  if (path == nullptr || RefuseNetworkOrDevicePath(path)) return 0;
  return kit::BASS_StreamCreateFile(false, path, 0, 0, kit::kAudioStreamPrescan | kit::kAudioStreamAutoFree);
}

bool SetSoundVolume(SoundHandle handle, float percent) {
  // A length query that fails shows that the handle no longer names a stream, as after the stream
  // has freed itself.
  if (handle == 0 || kit::BASS_ChannelGetLength(handle, kit::kAudioPosByte) == kit::kAudioNoPosition) return false;
  return kit::BASS_ChannelSetAttribute(handle, kit::kAudioAttribVolume, percent / 100.0f);
}

bool ControlSound(SoundHandle handle, int operation, bool restart) {
  if (handle == 0) return false;
  switch (operation) {
    case kSoundPlay: return kit::BASS_ChannelPlay(handle, restart);
    case kSoundPause: return kit::BASS_ChannelPause(handle);
    case kSoundStop: return kit::BASS_ChannelStop(handle);
    default: return false;
  }
}

bool StopAndFreeSound(SoundHandle handle) {
  if (handle == 0) return false;
  kit::BASS_ChannelStop(handle);
  return kit::BASS_StreamFree(handle);
}

bool CanPlaySoundFile(const char* path) {
  InitSoundOnce();
  const SoundHandle probe = CreateSoundStream(path);
  if (probe == 0) return false;
  // The probe is never played, so it would not free itself.
  kit::BASS_StreamFree(probe);
  return true;
}

SoundHandle PlaySoundFile(const char* path, int, float volumePercent) {
  InitSoundOnce();
  const SoundHandle handle = CreateSoundStream(path);
  if (handle == 0) return 0;
  // Set before playback begins, so the sound does not start at another level: 80 at master 0.5
  // gives 40, passed on as 0.4.
  SetSoundVolume(handle, volumePercent * g_fMasterVolume);
  kit::BASS_ChannelPlay(handle, true);
  return handle;
}
