#pragma once
// Host variables reached through the version-selected table (1.0 addresses).
#include "kit/host_memory.h"

inline constexpr HostVar<float> kTimeStep{0x8E2CB4, "TimeStep", kSimChoice};
// The most the host's time step grows to in one frame (3.0: 60 ms of game time), whatever the frame took. Chosen
// by the simulated host; where the step itself is not read, the step the module works out from the millisecond
// clock is clamped the same way.
inline constexpr float kMaxTimeStep = 3.0f;
// How fast game time runs against real time (1.0 normal); the host's time step follows it.
inline constexpr HostVar<float> kTimeScale{0x8F7030, "TimeScale", kSimChoice};
inline constexpr HostVar<uint32_t> kTimeInMilliseconds{0x885B48, "TimeInMilliseconds", kGiven};
inline constexpr HostVar<uint8_t> kGamePaused{0x8F5AE4, "GamePaused", kSimChoice};
// Non-zero while the host is busy with something chaos must not interrupt.
inline constexpr HostVar<uint8_t> kHostBusyFlag{0x95CD5B, "HostBusyFlag", kGiven};
// Host objects that live at a version-selected address: use Addr().
inline constexpr HostObject kTheCamera{0x6FACF8, "TheCamera", kGiven};
inline constexpr HostObject kTheText{0x941520, "TheText", kGiven};
// The text table: its entries, 12 bytes each, the first word pointing at the entry's wide text, and their count.
inline constexpr HostField<HostAddr> kTextTableEntries{0x00, kGiven};
inline constexpr HostField<int32_t> kTextTableCount{0x04, kGiven};
inline constexpr uint32_t kTextEntrySize = 12;
inline constexpr HostField<HostAddr> kTextEntryText{0x00, kGiven};
// The entry's key, 8 characters with its terminator (only the simulated host's lookup reads it).
inline constexpr HostField<char> kTextEntryKey{0x04, kSimChoice, "TextEntryKey"};
inline constexpr uint32_t kTextEntryKeySize = 8;

// The four host pad records, 0xFC bytes each.
inline constexpr HostObject kPads{0x6F0360, "Pads", kSimChoice};
inline constexpr uint32_t kPadSize = 0xFC;
// The game clock.
inline constexpr HostVar<uint8_t> kClockHours{0x95CDA6, "ClockHours", kGiven};
inline constexpr HostVar<uint8_t> kClockMinutes{0x95CDC8, "ClockMinutes", kGiven};
// The weather the host shows (0 to 3 are its named kinds) and the real milliseconds a game minute lasts (1000).
inline constexpr HostVar<int16_t> kWeatherType{0x8F7000, "WeatherType", kSimChoice};
inline constexpr HostVar<int32_t> kMsPerGameMinute{0x8F7004, "MsPerGameMinute", kSimChoice};
// The host's two pause bytes: the game's own and the one the player (or the reward picker) sets.
inline constexpr HostVar<uint8_t> kGamePausedFlag{0x95CD7C, "GamePausedFlag", kGiven};
inline constexpr HostVar<uint8_t> kUserPauseFlag{0x95CDB1, "UserPauseFlag", kGiven};
// The host draws its HUD while this is 1.
inline constexpr HostVar<uint8_t> kShowHud{0x95CD89, "ShowHud", kGiven};
// The mission-attempt statistic.
inline constexpr HostVar<int32_t> kStatMissionAttempts{0x9430E8, "StatValue", kGiven};
// The radar's blip records, 0x30 bytes each the host's table holds 32.
inline constexpr HostObject kRadarBlips{0x6ED5E0, "RadarBlips", kGiven};
inline constexpr uint32_t kRadarBlipSize = 0x30;
inline constexpr HostField<uint8_t> kRadarBlipActive{0x23, kGiven};
inline constexpr HostField<int16_t> kRadarBlipKind{0x28, kGiven};  // 15: the large blips effects leave behind
inline constexpr uint32_t kRadarBlipCount = 32;
inline constexpr HostField<int16_t> kRadarBlipTrace{0x2A, kGiven};  // non-zero while the blip shows
// The radar's zoom for the frame.
inline constexpr HostVar<float> kRadarZoom{0x8E281C, "RadarZoom", kGiven};
inline constexpr HostVar<uint16_t> kClockSeconds{0x8F7008, "ClockSeconds", kSimChoice};
// Non-zero while the player is on a mission.
inline constexpr HostVar<int32_t> kOnMissionFlag{0x8F1B64, "OnMissionFlag", kGiven};
// The vehicle the host's ped pad handler acts from (0: none).
inline constexpr HostVar<HostAddr> kPadActionVehicle{0x8F6494, "PadActionVehicle", kGiven};
// The highest wanted level the host lets the player reach.
inline constexpr HostVar<int32_t> kMaxWantedLevel{0x8F700C, "MaxWantedLevel", kSimChoice};
// The model distances the model-quality overrides set.
inline constexpr HostVar<float> kLodDistanceA{0x885B30, "LodDistanceA", kGiven};
inline constexpr HostVar<float> kLodDistanceB{0x885B28, "LodDistanceB", kGiven};
inline constexpr HostVar<float> kLodDistanceC{0x8F2BD8, "LodDistanceC", kGiven};
inline constexpr HostVar<float> kLodDistanceD{0x8E2A84, "LodDistanceD", kGiven};
inline constexpr HostVar<float> kLodDistanceE{0x8F2BD4, "LodDistanceE", kGiven};
inline constexpr HostVar<float> kLodDistanceF{0x8E2A8C, "LodDistanceF", kGiven};
// The car colours: red, green, blue and a fourth byte an entry, indexed by a vehicle's colour bytes.
inline constexpr HostObject kCarColourTable{0x8F7400, "CarColourTable", kSimChoice};
inline constexpr uint32_t kCarColourSize = 4, kCarColourCount = 256;
// The host's hint display; both 0 show none.
inline constexpr HostVar<float> kHintStateA{0x8F7020, "HintStateA", kSimChoice};
inline constexpr HostVar<int32_t> kHintStateB{0x8F7024, "HintStateB", kSimChoice};
// The player's deaths, as the host counts them for its statistics.
inline constexpr HostVar<int32_t> kGameStatCounter{0x8E2BDC, "GameStatCounter", kGiven};
// The player's kills, as the host counts them.
inline constexpr HostVar<int32_t> kKillCounter{0x8F1B7C, "KillCounter", kGiven};
// 0 blocks the host's replays.
inline constexpr HostVar<uint8_t> kReplaysEnabled{0x617CAC, "ReplaysEnabled", kGiven};
