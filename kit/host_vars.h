#pragma once
// Host variables reached through the version-selected table (1.0 addresses).
#include "kit/host_memory.h"

// The host's clocks. While the game is paused (either pause byte below) game time stands: the millisecond clock
// does not move and the time step is 0. The pause-mode clock and the frame counter run on.
// The frame's game time, 50 to a second.
inline constexpr HostVar<float> kTimeStep{0x8E2CB4, "TimeStep", kDocumented, 0x8E2D68, 0x8F2EA8};
// How fast game time runs against real time (1.0 normal); the host's time step follows it.
inline constexpr HostVar<float> kTimeScale{0x8F2C20, "TimeScale", kDocumented, 0x8F2CD4, 0x902E14};
inline constexpr HostVar<uint32_t> kTimeInMilliseconds{0x885B48, "TimeInMilliseconds", kGiven, 0x885AF8, 0x895C38};
inline constexpr HostVar<uint32_t> kTimeInMillisecondsPauseMode{0x5F7614, "TimeInMillisecondsPauseMode", kDocumented,
                                                                0x5F73FC, 0x6043F4};
inline constexpr HostVar<uint32_t> kFrameCounter{0x9412EC, "FrameCounter", kDocumented, 0x9414A4, 0x9515E4};
// The game's pause: the player's (1 while he holds the game) and the code's (1 while a script, or the module's own
// minigames, hold the world). The front-end menu's open byte (kFrontEndMenuOpen) is the third part of it.
inline constexpr HostVar<uint8_t> kUserPause{0x95CD7C, "UserPause", kGiven, 0x95CF34, 0x96D074};
inline constexpr HostVar<uint8_t> kCodePause{0x95CDB1, "CodePause", kGiven, 0x95CF69, 0x96D0A9};
// The front-end menu's start-up request: the menu's own process opens the menu at it, with the game paused (1.0 only).
inline constexpr HostVar<uint8_t> kFrontEndStartUpRequested{0x95CCF4, "FrontEndStartUpRequested", kDocumented};
// Non-zero while the host is busy with something chaos must not interrupt: the replay's mode, 0 while it records,
// not 0 while it plays back (its world then is the replay's).
inline constexpr HostVar<uint8_t> kHostBusyFlag{0x95CD5B, "HostBusyFlag", kGiven};
// 1 from the moment a cutscene starts loading until it is deleted: the game then runs neither its menu nor its replay
// (1.0 only).
inline constexpr HostVar<uint8_t> kCutsceneProcessing{0x95CD9F, "CutsceneProcessing", kDocumented};
// Host objects that live at a version-selected address: use Addr().
inline constexpr HostObject kTheCamera{0x6FACF8, "TheCamera", kGiven};
// The field of view the frame is drawn with (degrees), which `kCameraSetFov` sets; the camera's process sets it from
// the active sub-camera's own each frame.
inline constexpr HostVar<float> kDrawnFov{0x5FBC6C, "DrawnFov", kDocumented, 0x5FBA54, 0x608A4C};
inline constexpr HostObject kTheText{0x941520, "TheText", kGiven};
// The text table: its entries, 12 bytes each, the first word pointing at the entry's wide text, and their count.
inline constexpr HostField<HostAddr> kTextTableEntries{0x00, kGiven};
inline constexpr HostField<int32_t> kTextTableCount{0x04, kGiven};
inline constexpr uint32_t kTextEntrySize = 12;
inline constexpr HostField<HostAddr> kTextEntryText{0x00, kGiven};
// The entry's key, 8 characters with its terminator (only the simulated host's lookup reads it).
inline constexpr HostField<char> kTextEntryKey{0x04, kDocumented, "TextEntryKey"};
inline constexpr uint32_t kTextEntryKeySize = 8;
static_assert(kTextEntryKey.offset + kTextEntryKeySize == kTextEntrySize);

// The game's two pad records, 0xFC bytes each (1.0; not known for the other versions). Nothing follows them that
// is a pad: a third index reaches other data.
inline constexpr HostObject kPads{0x6F0360, "Pads", kDocumented};
inline constexpr uint32_t kPadSize = 0xFC, kPadRecordCount = 2;
// The game clock.
inline constexpr HostVar<uint8_t> kClockHours{0x95CDA6, "ClockHours", kGiven};
inline constexpr HostVar<uint8_t> kClockMinutes{0x95CDC8, "ClockMinutes", kGiven};
// The weather (0 to 3 are its named kinds): the game blends from the old kind to the new one as the blend goes
// from 0 to 1 (the one showing: GetWeatherType, core/host_helpers.h); and the kind forced on it.
inline constexpr HostVar<int16_t> kWeatherOld{0x95CCEC, "WeatherOld", kDocumented, 0x95CEA4, 0x96CFE4};
inline constexpr HostVar<int16_t> kWeatherNew{0x95CC70, "WeatherNew", kDocumented, 0x95CE28, 0x96CF68};
inline constexpr HostVar<int16_t> kWeatherForced{0x95CC80, "WeatherForced", kDocumented, 0x95CE38, 0x96CF78};
inline constexpr HostVar<float> kWeatherBlend{0x8F2520, "WeatherBlend", kDocumented, 0x8F25D4, 0x902714};
// The real milliseconds a game minute lasts (1000).
inline constexpr HostVar<int32_t> kMsPerGameMinute{0x8F2C64, "MsPerGameMinute", kDocumented, 0x8F2D18, 0x902E58};
// The host draws its HUD while this is 1.
inline constexpr HostVar<uint8_t> kShowHud{0x95CD89, "ShowHud", kGiven};
// The mission-attempt statistic.
inline constexpr HostVar<int32_t> kStatMissionAttempts{0x9430E8, "StatValue", kGiven};
// The radar's blip records, 0x30 bytes each the host's table holds 32.
inline constexpr HostObject kRadarBlips{0x6ED5E0, "RadarBlips", kGiven};
inline constexpr uint32_t kRadarBlipSize = 0x30;
// The record's generation: a new blip in the record changes it, so a blip is still the one added while it is the
// same. How the handle carries it is not known: the word is compared, never the handle decoded.
inline constexpr HostField<uint16_t> kRadarBlipGeneration{0x20, kDocumented};
inline constexpr HostField<uint8_t> kRadarBlipActive{0x23, kGiven};  // in use: a blip command takes the next free one
inline constexpr HostField<int16_t> kRadarBlipKind{0x28, kGiven};  // the size 360 sets; 15: the effects' large blips
inline constexpr uint32_t kRadarBlipCount = 32;
inline constexpr HostField<int16_t> kRadarBlipTrace{0x2A, kGiven};  // non-zero while the blip shows
// The radar's zoom for the frame.
inline constexpr HostVar<float> kRadarZoom{0x8E281C, "RadarZoom", kGiven};
inline constexpr HostVar<uint16_t> kClockSeconds{0x95CC7C, "ClockSeconds", kDocumented, 0x95CE34, 0x96CF74};
// Non-zero while the player is on a mission.
inline constexpr HostVar<int32_t> kOnMissionFlag{0x8F1B64, "OnMissionFlag", kGiven};
// The game's one mission space: a mission record runs from it while the first byte is set (a mission loaded over
// it would overwrite the code that record runs); the second asks that mission to fail, and its record ends when
// the scripts next run.
inline constexpr HostVar<uint8_t> kAlreadyRunningAMissionScript{0x95CDB3, "AlreadyRunningAMissionScript", kDocumented};
inline constexpr HostVar<uint8_t> kFailCurrentMission{0x95CD41, "FailCurrentMission", kDocumented};
// The vehicle the host's ped pad handler acts from (0: none).
inline constexpr HostVar<HostAddr> kPadActionVehicle{0x8F6494, "PadActionVehicle", kGiven};
// The highest wanted level the host lets the player reach (SetMaxWantedLevel sets it).
inline constexpr HostVar<int32_t> kMaxWantedLevel{0x5F7714, "MaxWantedLevel", kDocumented, 0x5F74FC, 0x6044F4};
// The model distances the model-quality overrides set.
inline constexpr HostVar<float> kLodDistanceA{0x885B30, "LodDistanceA", kGiven};
inline constexpr HostVar<float> kLodDistanceB{0x885B28, "LodDistanceB", kGiven};
inline constexpr HostVar<float> kLodDistanceC{0x8F2BD8, "LodDistanceC", kGiven};
inline constexpr HostVar<float> kLodDistanceD{0x8E2A84, "LodDistanceD", kGiven};
inline constexpr HostVar<float> kLodDistanceE{0x8F2BD4, "LodDistanceE", kGiven};
inline constexpr HostVar<float> kLodDistanceF{0x8E2A8C, "LodDistanceF", kGiven};
// The car colours: red, green, blue and alpha an entry, indexed by a vehicle's colour bytes.
inline constexpr HostObject kCarColourTable{0x86BA88, "CarColourTable", kDocumented, 0x86BA38, 0x87BB78};
inline constexpr uint32_t kCarColourSize = 4, kCarColourCount = 256;
// The HUD's help box (1.0): its display time and its state, both 0 showing none. The likeliest words of the game's
// for the hints; which values the state takes is not known.
inline constexpr HostVar<float> kHintStateA{0x8E2C28, "HintStateA", kDocumented};
inline constexpr HostVar<int32_t> kHintStateB{0x880E1C, "HintStateB", kDocumented};
// The player's deaths, as the host counts them for its statistics.
inline constexpr HostVar<int32_t> kGameStatCounter{0x8E2BDC, "GameStatCounter", kGiven};
// The player's kills, as the host counts them.
inline constexpr HostVar<int32_t> kKillCounter{0x8F1B7C, "KillCounter", kGiven};
// 0 blocks the host's replays.
inline constexpr HostVar<uint8_t> kReplaysEnabled{0x617CAC, "ReplaysEnabled", kGiven};
