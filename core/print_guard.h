#pragma once
// The guard around the host's text printing: every call site of the host's string printer calls the guarded
// printer instead, which gives the chaos engine its text phase and traps any fault of the print.
#include <cstdint>

// The pixel position of the host print in progress; text-phase effects may move it.
extern float g_fGuardedPrintX;
extern float g_fGuardedPrintY;
// 1 only while a queued text is being printed (queued texts never run the text phase).
extern uint8_t g_bPrintingQueuedText;

// What runs before each guarded print outside the module's own queued texts: chaos's text phase, which sets it at
// load.
void SetPrintTextPhase(void (*phase)());
void GuardedPrintString(float x, float y, const char16_t* text);
void LogPrintStringCrash(const char16_t* text);
// Redirects the host's text-printing call sites to the guarded printer (once, at the first frame).
void InstallPrintStringGuards();
