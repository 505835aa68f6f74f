#include "menu/main_menu.h"

// Bodies come with the main menu tree.
void BuildMainMenuPage() {}
void ProcessGlobalHotkeys() {}
