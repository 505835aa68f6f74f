#pragma once
// The main menu tree and the hotkeys that work with the menu open or closed. The rows, their levels and their
// order are what stored hotkey paths refer to: a row added in front of another moves every path through it.
#include <cstdint>

// The page handed to RunMenuFrame while the main menu is shown.
void BuildMainMenuPage();
void BuildMainMenu();
// Run by the input driver every frame after the menu keys, menu open or not.
void ProcessGlobalHotkeys();
