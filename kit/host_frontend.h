#pragma once
// The host's front-end settings and the audio calls that apply its volumes (fixed 1.0 addresses, used as they
// stand).
#include "kit/host_calls.h"
#include "kit/host_memory.h"

inline constexpr HostWord<uint8_t> kMenuVibration{0x95CD92, "MenuVibration", kGiven};
inline constexpr HostWord<uint8_t> kMenuVSync{0x5F2E58, "MenuVSync", kGiven};
// The value the host last put into effect; it follows MenuVSync when the front end applies it.
inline constexpr HostWord<uint8_t> kMenuVSyncApplied{0x5F2E5C, "MenuVSyncApplied", kGiven};
inline constexpr HostWord<uint8_t> kMenuFrameLimiter{0x5F2E60, "MenuFrameLimiter", kGiven};
inline constexpr HostWord<uint8_t> kMenuSubtitles{0x5F2E54, "MenuSubtitles", kGiven};
inline constexpr HostWord<uint8_t> kMenuSpeakers{0x95CD7E, "MenuSpeakers", kGiven};
inline constexpr HostWord<uint8_t> kMenuControlMethod{0x8F5F7C, "MenuControlMethod", kGiven};
inline constexpr HostWord<uint8_t> kMenuAcoustics{0x5F2F74, "MenuAcoustics", kGiven};
inline constexpr HostWord<int32_t> kMenuBrightness{0x5F2E50, "MenuBrightness", kGiven};
inline constexpr HostWord<float> kMenuDrawDistance{0x8F42C4, "MenuDrawDistance", kGiven};
inline constexpr HostWord<int32_t> kMenuSfxVolume{0x5F2E48, "MenuSfxVolume", kGiven};
inline constexpr HostWord<int32_t> kMenuMusicVolume{0x5F2E4C, "MenuMusicVolume", kGiven};

// The host's audio object (DMAudio); the volume settings take effect only through its methods.
inline constexpr HostObject kAudioEngine{0x95CDBE, "DMAudio", kGiven, 0x95CF76, 0x96D0B6};
inline constexpr HostMethod<void(HostAddr audio, uint8_t volume)> kAudioSetEffectsVolume{0x57C890, "AudioSetEffectsVolume", kGiven};
inline constexpr HostMethod<void(HostAddr audio, uint8_t volume)> kAudioSetMusicVolume{0x57C8C0, "AudioSetMusicVolume", kGiven};
// What the pause menu's new game does to the audio before the game starts again: both fade volumes to 0 (the
// camera's next fade-in raises them), then the timers reset to now, which stops every queued and playing sample,
// the mission audio and the police radio.
inline constexpr HostMethod<void(HostAddr audio, uint8_t volume)> kAudioSetEffectsFadeVolume{
    ByVersion{0x57C8F0, 0x57CC40, 0x57CB40}, "SetEffectsFadeVol", kDocumented};
inline constexpr HostMethod<void(HostAddr audio, uint8_t volume)> kAudioSetMusicFadeVolume{
    ByVersion{0x57C920, 0x57CC70, 0x57CB70}, "SetMusicFadeVol", kDocumented};
inline constexpr HostMethod<void(HostAddr audio, uint32_t time)> kAudioResetTimers{ByVersion{0x57CCD0, 0x57D020, 0x57CF20},
                                                                                  "ResetTimers", kDocumented};
