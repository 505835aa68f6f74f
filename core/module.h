#pragma once
// The module itself: the version it announces, the game folder it runs in, its own library.
#include "kit/platform.h"

// The version the module announces (menu title, chaos banner, "About") and when that version was built.
inline constexpr char kModuleVersion[] = "23.08.10.1";
inline constexpr char kModuleBuildDate[] = "Thu Aug 10 21:04:55 2023";

// The current directory taken at the first frame; every settings path is built from it.
extern char g_szGameDirectory[260];

// The module's own library, found from an address inside it.
kit::LibraryHandle GetOwnModuleHandle();
