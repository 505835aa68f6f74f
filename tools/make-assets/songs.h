#pragma once
// The rhythm game's sample songs: .chart files, audio played from the same notes, and the song list.
#include <filesystem>

// Writes them into `dir` (the game folder's VelmoraAssets/gh/).
bool WriteSampleSongs(const std::filesystem::path& dir);

// The Ogg encoder numbers its stream at random: this gives a written file a fixed number, so that writing the files
// again changes nothing.
bool FixOggSerial(const std::filesystem::path& path);
