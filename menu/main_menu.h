#pragma once
// The main menu tree and the hotkeys that work with the menu open or closed.

// The page handed to RunMenuFrame while the main menu is shown.
void BuildMainMenuPage();
void ProcessGlobalHotkeys();
