#pragma once
// The immediate-mode menu engine: menu state shared with the input driver, and the per-frame navigation.
#include <cstdint>
#include <string>

inline constexpr int kMenuLevels = 16;

extern uint8_t g_bMenuOpen;
extern int g_nMenuDepth;
extern int g_anMenuSelection[kMenuLevels];
extern std::string g_aMenuSelectedText[kMenuLevels];
// Hint of the selected row of the current level in this frame; the input driver clears it every frame.
extern const char* g_pMenuHint;

void ProcessMenuKeys();
void ApplyMenuKeyRepeat();
// One frame of the menu with the given page builder.
void RunMenuFrame(void (*page)());
void BuildKeybindCreatorPage();
