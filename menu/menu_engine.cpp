#include "menu/menu_engine.h"

uint8_t g_bMenuOpen = 0;
int g_nMenuDepth = 0;
int g_anMenuSelection[kMenuLevels] = {};
std::string g_aMenuSelectedText[kMenuLevels];
const char* g_pMenuHint = nullptr;

// The engine's bodies come with the menu engine; the input driver already calls them in order.
void ProcessMenuKeys() {}
void ApplyMenuKeyRepeat() {}
void RunMenuFrame(void (*)()) {}
void BuildKeybindCreatorPage() {}
