#include "core/print_guard.h"

#include <string>

#include "core/log.h"
#include "kit/code_writer.h"
#include "kit/fault_guard.h"
#include "kit/host_font.h"

float g_fGuardedPrintX = 0.0f;
float g_fGuardedPrintY = 0.0f;
uint8_t g_bPrintingQueuedText = 0;

namespace {

void (*g_pfnTextPhase)() = nullptr;

struct PrintCall {
  const char16_t* text;
};

void PrintAtGuardedPosition(void* context) {
  kFontDrawText(g_fGuardedPrintX, g_fGuardedPrintY, static_cast<PrintCall*>(context)->text);
}

// Handles every fault of the print: the text is logged and not drawn, and the game goes on.
void PrintStringFaultFilter(const char16_t* text) { LogPrintStringCrash(text); }

}  // namespace

void SetPrintTextPhase(void (*phase)()) { g_pfnTextPhase = phase; }

void GuardedPrintString(float x, float y, const char16_t* text) {
  g_fGuardedPrintX = x;
  g_fGuardedPrintY = y;
  // Text-phase effects may move the print by rewriting the two position globals.
  if (!g_bPrintingQueuedText && g_pfnTextPhase != nullptr) g_pfnTextPhase();
  PrintCall call{text};
  if (!kit::CallGuarded(PrintAtGuardedPosition, &call)) PrintStringFaultFilter(text);
}

void LogPrintStringCrash(const char16_t* text) {
  // Narrowed as the host's texts are everywhere in the module: the low byte of every 16-bit unit.
  std::string narrow;
  for (const char16_t* p = text; p && *p; ++p) narrow += static_cast<char>(*p & 0xFF);
  AppendToLog("Crash prevented in CFont::PrintString (" + narrow + ")");
}

void InstallPrintStringGuards() {
  for (int i = 0; i < kDrawTextCallSiteCount; ++i) kit::InstallCall(DrawTextCallSite(i), &GuardedPrintString);
}
