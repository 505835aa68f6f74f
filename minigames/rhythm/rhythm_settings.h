#pragma once
// The rhythm game's player settings, kept in Pandrel/GH.ini, section [Settings].
#include <cstdint>

inline constexpr const char* kRhythmSettingsFile = "Pandrel/GH.ini";
inline constexpr int kRhythmBindCount = 8;
inline constexpr double kRhythmMinHyperspeed = 0.1, kRhythmMaxHyperspeed = 3.0;  // the menu keeps it there
// The menu takes the volume up without end; a file beyond this was not made by playing.
inline constexpr double kRhythmMaxVolume = 100.0;

extern uint8_t g_bLeftyFlip;    // the five lanes mirrored
extern double g_dMusicVolume;   // the song plays at this times 100 percent
extern double g_dHyperspeed;    // note speed factor, 0.1 to 3.0 from the menu
// Bind1..Bind8: the five fret keys from the left, then three strum keys. 0 unbound, 1..254 a virtual key,
// 512 + n pad button n.
extern int32_t g_anRhythmBinds[kRhythmBindCount];

// Without the file or its section every setting keeps its value; a present section with a key missing resets that
// setting to its default.
void LoadRhythmSettings();
// Writes every setting into a new file over the old one.
void SaveRhythmSettings();
