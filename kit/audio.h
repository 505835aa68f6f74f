#pragma once
// The audio library's calls, as far as the module makes them: one output device, streams from sound files,
// their playback, volume and position. Handles are 32-bit, as the module stores them. The simulated host
// answers these from the files' lengths and its virtual clock and plays nothing aloud.
#include <cstdint>

namespace kit {

using AudioStream = uint32_t;  // 0 is no stream

inline constexpr uint32_t kAudioStreamPrescan = 0x20000;
inline constexpr uint32_t kAudioStreamAutoFree = 0x40000;  // freed by the library when playback ends
inline constexpr uint32_t kAudioAttribVolume = 2;          // 0 silent, 1 full
inline constexpr uint32_t kAudioPosByte = 0;
inline constexpr uint64_t kAudioNoPosition = ~0ull;        // the -1 of a failed length or position query

bool BASS_Init(int device, uint32_t frequency, uint32_t flags, void* window, const void* classId);
// From a file (`inMemory` false, `file` a module path) or a memory block; length 0 means to the end.
AudioStream BASS_StreamCreateFile(bool inMemory, const void* file, uint64_t offset, uint64_t length, uint32_t flags);
bool BASS_StreamFree(AudioStream stream);
bool BASS_ChannelPlay(AudioStream stream, bool restart);
bool BASS_ChannelPause(AudioStream stream);
bool BASS_ChannelStop(AudioStream stream);
bool BASS_ChannelSetAttribute(AudioStream stream, uint32_t attribute, float value);
uint64_t BASS_ChannelGetLength(AudioStream stream, uint32_t mode);
uint64_t BASS_ChannelGetPosition(AudioStream stream, uint32_t mode);
bool BASS_ChannelSetPosition(AudioStream stream, uint64_t position, uint32_t mode);
// Negative for an unknown stream.
double BASS_ChannelBytes2Seconds(AudioStream stream, uint64_t position);
uint64_t BASS_ChannelSeconds2Bytes(AudioStream stream, double seconds);

}  // namespace kit
