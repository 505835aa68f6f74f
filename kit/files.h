#pragma once
// File access for the module. Paths in the module mix "\\" and "/" and are either absolute (built from the
// game folder) or relative to the current directory; names match without regard to case when the exact
// name is missing, as the game's file system does.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace kit {

// A module path in the platform's form, as it stands: its 8-bit text is in the system's ANSI code page on Windows
// (as the game folder and the settings files hold it), bytes on Linux; "\\" is a separator on both.
std::filesystem::path NativePath(std::string_view path);
// NativePath with each missing component looked up without regard to case. A path whose components do not exist
// keeps the given spelling.
std::filesystem::path ResolvePath(std::string_view path);

// fopen over ResolvePath; nullptr on failure.
std::FILE* OpenFile(std::string_view path, const char* mode);

bool FileExists(std::string_view path);
// Whether something stands at the path that is neither a file nor a folder: a pipe, a device or a socket,
// whose reading may never end.
bool IsSpecialFile(std::string_view path);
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

// The process's current directory as 8-bit text: in the ANSI code page on Windows, so that the paths built from
// it reach the same folder through the system's narrow calls and through NativePath.
std::string GetCurrentDirectory();

}  // namespace kit
