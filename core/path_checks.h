#pragma once
// Paths that come from files a player may download or share (placed objects, texture names inside models,
// effect names that make sound file names) are checked before anything is opened. On Windows a network path
// (\\host\share\...) makes the system sign in to that host with the user's credentials, and a device (\\.\,
// \\?\, CON, NUL, COM1, ...) or a pipe can block the game thread. Relative and local absolute paths pass.
#include <string_view>

// Whether the text names a network share or a device: it starts with two separators (\\host\share, \\.\,
// \\?\, //host), or one of its components is a device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, CONIN$,
// CONOUT$), whatever its case, extension or trailing blanks and dots.
bool IsNetworkOrDevicePath(std::string_view path);

// True when the path must not be opened: a network or device path, or something that stands there and is
// neither a file nor a folder (a pipe). The first refusal of each path writes one line to the general log.
// Safe from any thread (the models' loading tasks ask too).
bool RefuseNetworkOrDevicePath(std::string_view path);
