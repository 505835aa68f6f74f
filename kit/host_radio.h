#pragma once
// The host's radio (1.0 addresses).
#include "kit/code_writer.h"
#include "kit/host_calls.h"

inline constexpr HostObject kMusicManager{0x8F3964, "MusicManager", kGiven};
inline constexpr HostMethod<void(HostAddr musicManager)> kRadioReset{0x57E100, "RadioReset", kGiven};
// Tunes the radio to the station in the music manager's byte +3.
inline constexpr HostMethod<void(HostAddr musicManager)> kRadioRetune{0x57E130, "RadioRetune", kGiven};
inline constexpr HostField<uint8_t> kMusicManagerStation{0x03, kGiven};
// The music manager's check whether the player sits in a car, asked at every service of the radio (after the frame's
// process, and inside the scripts' pass and the island change before the module's step). "Mobile Radio" replaces it
// whole while it plays; the game's first instruction there is given: sub esp, 8. What follows is read from the game.
inline constexpr HostMethod<bool(HostAddr musicManager)> kRadioPlayerInCar{0x57E4B0, "RadioPlayerInCar", kGiven};
inline constexpr uint8_t kRadioPlayerInCarStart[] = {0x83, 0xEC, 0x08};
// The check's last answer: the service's "before" at its next run. The first run it answers yes after no ("just got
// in") the service asks its station choice; a music mode change and a pause make "before" no, and so does a 0 written
// here, so that the station is asked again.
inline constexpr HostField<uint8_t> kMusicManagerPlayerInCar{0x0A, kDocumented};
// A mission's station (SET_RADIO_CHANNEL, 1054) waiting for that moment: there the game writes it into the player's
// vehicle, read with no check (a police car takes the police radio, 10, instead), and clears the flag; a load and
// every reset of the audio's timers clear it too.
inline constexpr HostField<uint8_t> kMusicManagerStationSetByScript{0x94F, kDocumented};
inline constexpr HostField<uint8_t> kMusicManagerScriptStation{0x950, kDocumented};
// 1: the player turned the radio off (a word of its own, not in the music manager).
inline constexpr HostVar<uint8_t> kRadioOffFlag{0x650B89, "RadioOffFlag", kDocumented, 0x650B89, 0x660B91};
// The radio's pending retune: frames to wait and the stations to step by.
inline constexpr HostVar<int32_t> kRadioRetuneTimer{0x650B84, "RadioRetuneTimer", kGiven};
inline constexpr HostVar<int32_t> kRadioStationStep{0x650B80, "RadioStationStep", kGiven};
// The audio engine's front-end sound report (sound 159: the radio's click); its first argument is this host int.
inline constexpr HostMethod<void(HostAddr engine, int32_t argument, int32_t sound, float volume)> kAudioReportFrontendSound{
    0x57C840, "AudioReportFrontendSound", kGiven};
inline constexpr HostVar<int32_t> kFrontendSoundArgument{0x885734, "FrontendSoundArgument", kGiven};
// The host's choice of the station to play (answered in AL), replaced whole by a jump at its entry: the module's
// routine returns to the host's caller. Its first instruction is assumed: movzx eax, byte [MusicManager + 3].
inline constexpr HostJumpSite<ThisCall<uint8_t(HostAddr musicManager)>> kRadioStationSite{
    0x57E530, "RadioStationSite", kGiven, 0, {0x0F, 0xB6, 0x05, 0x67, 0x39, 0x8F, 0x00}, kSimChoice};
