#pragma once
// Sound files through the audio library. A handle of 0 is no sound; every call on it answers false.
#include <cstdint>

#include "kit/audio.h"

using SoundHandle = kit::AudioStream;

extern float g_fMasterVolume;  // factor on every sound the module plays
extern uint8_t g_bSoundInitPending;

// Starts the audio on its first call only (a failed start is not retried); the start's result, 0 later.
int InitSoundOnce();
// A stream on the whole file that frees itself when it has played out.
SoundHandle CreateSoundStream(const char* path);
bool SetSoundVolume(SoundHandle handle, float percent);
enum eSoundControl : int { kSoundPlay = 1, kSoundPause = 2, kSoundStop = 3 };
bool ControlSound(SoundHandle handle, int operation, bool restart);
bool StopAndFreeSound(SoundHandle handle);
// Whether a stream can be made for the file; the probe stream is freed at once.
bool CanPlaySoundFile(const char* path);
// Plays the file from its start at volumePercent x g_fMasterVolume (100 is full at master 1); 0 when it cannot.
SoundHandle PlaySoundFile(const char* path, int unused, float volumePercent);
