#pragma once
// The sample 3D models and the plain textures they name, written through assimp's exporter.
#include <filesystem>

bool WriteSampleModels(const std::filesystem::path& dir);
