#pragma once
// File access for the module. Paths in the module mix "\\" and "/" and are either absolute (built from the
// game folder) or relative to the current directory; names match without regard to case when the exact
// name is missing, as the game's file system does.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace kit {

// The platform form of a module path: separators turned into the platform's, each missing component
// looked up without regard to case. A path whose components do not exist keeps the given spelling.
std::filesystem::path ResolvePath(std::string_view path);

// fopen over ResolvePath; nullptr on failure.
std::FILE* OpenFile(std::string_view path, const char* mode);

bool FileExists(std::string_view path);
bool DirectoryExists(std::string_view path);
// Creates one folder (not its parents); true when it exists afterwards.
bool CreateDirectory(std::string_view path);

// The process's current directory in the platform's form.
std::string GetCurrentDirectory();

}  // namespace kit
