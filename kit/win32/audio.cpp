// Audio on Windows: the BASS library from the game folder, loaded on first use. Without it every call
// answers failure, and the module is silent.
#include <windows.h>

#include "kit/audio.h"

namespace kit {
namespace {

// Holds the library handle, null when loading failed. Nothing frees it, so the library stays
// loaded until the process ends.
struct Bass {
  HMODULE library = nullptr;
  template <class Fn>
  Fn Get(const char* name) const {
    // A null library and a missing export both give null, which CallBass turns into the failure
    // value.
    return library ? reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(library, name))) : nullptr;
  }
};

const Bass& B() {
  // Initialised once, even with several threads calling at the same time. A failed load is kept
  // too: it is not tried again until the game restarts.
  static const Bass bass{::LoadLibraryA("bass.dll")};
  return bass;
}

// BASS's own types: BOOL and DWORD are 32-bit, QWORD 64-bit; every call is stdcall.
template <class R, class... A>
R CallBass(const char* name, R failure, A... args) {
  using Fn = R(WINAPI*)(A...);
  // The argument types make up the function's signature. A stdcall callee removes its own
  // arguments, so a wrong width would leave the stack unbalanced; that is why the wrappers cast to
  // the exact BASS types.
  const Fn fn = B().Get<Fn>(name);
  return fn ? fn(args...) : failure;
}

}  // namespace

bool BASS_Init(int device, uint32_t frequency, uint32_t flags, void* window, const void* classId) {
  return CallBass<BOOL>("BASS_Init", FALSE, device, static_cast<DWORD>(frequency), static_cast<DWORD>(flags),
                        static_cast<HWND>(window), classId) != FALSE;
}
// Answers 0, which is no stream, on failure. `inMemory` widens to a 4-byte BOOL, while offset and
// length stay 8 bytes each.
AudioStream BASS_StreamCreateFile(bool inMemory, const void* file, uint64_t offset, uint64_t length, uint32_t flags) {
  return CallBass<DWORD>("BASS_StreamCreateFile", 0, static_cast<BOOL>(inMemory), file, offset, length,
                         static_cast<DWORD>(flags));
}
bool BASS_StreamFree(AudioStream s) { return CallBass<BOOL>("BASS_StreamFree", FALSE, static_cast<DWORD>(s)) != FALSE; }
bool BASS_ChannelPlay(AudioStream s, bool restart) {
  return CallBass<BOOL>("BASS_ChannelPlay", FALSE, static_cast<DWORD>(s), static_cast<BOOL>(restart)) != FALSE;
}
bool BASS_ChannelPause(AudioStream s) { return CallBass<BOOL>("BASS_ChannelPause", FALSE, static_cast<DWORD>(s)) != FALSE; }
bool BASS_ChannelStop(AudioStream s) { return CallBass<BOOL>("BASS_ChannelStop", FALSE, static_cast<DWORD>(s)) != FALSE; }
bool BASS_ChannelSetAttribute(AudioStream s, uint32_t attribute, float value) {
  return CallBass<BOOL>("BASS_ChannelSetAttribute", FALSE, static_cast<DWORD>(s), static_cast<DWORD>(attribute), value) != FALSE;
}
// Without the library this answers kAudioNoPosition rather than 0, which could be taken for a real
// length.
uint64_t BASS_ChannelGetLength(AudioStream s, uint32_t mode) {
  return CallBass<uint64_t>("BASS_ChannelGetLength", kAudioNoPosition, static_cast<DWORD>(s), static_cast<DWORD>(mode));
}
uint64_t BASS_ChannelGetPosition(AudioStream s, uint32_t mode) {
  return CallBass<uint64_t>("BASS_ChannelGetPosition", kAudioNoPosition, static_cast<DWORD>(s), static_cast<DWORD>(mode));
}
bool BASS_ChannelSetPosition(AudioStream s, uint64_t position, uint32_t mode) {
  return CallBass<BOOL>("BASS_ChannelSetPosition", FALSE, static_cast<DWORD>(s), position, static_cast<DWORD>(mode)) != FALSE;
}
// The failure value is negative because 0.0 is a valid time, that of position 0.
double BASS_ChannelBytes2Seconds(AudioStream s, uint64_t position) {
  return CallBass<double>("BASS_ChannelBytes2Seconds", -1.0, static_cast<DWORD>(s), position);
}
uint64_t BASS_ChannelSeconds2Bytes(AudioStream s, double seconds) {
  return CallBass<uint64_t>("BASS_ChannelSeconds2Bytes", kAudioNoPosition, static_cast<DWORD>(s), seconds);
}

}  // namespace kit
