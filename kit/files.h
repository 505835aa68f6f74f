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

// Removes a file; true when it is gone afterwards.
bool RemoveFile(std::string_view path);

// Reads a whole file into `contents`; false (and `contents` empty) when it cannot be opened or read.
bool ReadWholeFile(std::string_view path, std::string& contents);

// Gives `path` the new `contents` without ever leaving it half written: the bytes go to a temporary file
// beside it, are flushed to the disk, and only then take its name. On any failure the old file stays whole,
// the temporary file is removed and the result is false.
bool ReplaceFileContents(std::string_view path, std::string_view contents);

// The process's current directory in the platform's form.
std::string GetCurrentDirectory();

}  // namespace kit
