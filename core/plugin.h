#pragma once
// The plug-in object and the frame work it drives.
#include <cstdint>

// The current directory taken at the first frame; every settings path is built from it.
extern char g_szGameDirectory[260];
extern uint8_t g_bFirstFrame;
