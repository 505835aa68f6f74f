#pragma once
#include <filesystem>

// The block-compressed textures of the chasing character's models, under dir/jesus/.
bool WriteCharacterTextures(const std::filesystem::path& dir);
