#pragma once
#include <filesystem>

// Writes pvz/ under `dir` (the game folder's VelmoraAssets): the lawn-defence game's pictures and sounds.
bool WriteLawnDefenceAssets(const std::filesystem::path& dir);
