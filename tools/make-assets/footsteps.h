#pragma once
#include <filesystem>

// Writes hl1/ and hl2/ under `dir` (the game folder's VelmoraAssets).
bool WriteFootstepSounds(const std::filesystem::path& dir);
