// Pages that come with their own features. Until then their top-level rows open empty levels, ended like any
// other so the counter shows 1/0 and the navigation keys find no row; each body moves to the page's own file
// when it lands.
#include "menu/menu_engine.h"
#include "menu/menu_pages.h"

// Until the "Options" page lands its first five sub-pages are empty, so "Info Displays" already sits where it
// belongs.
void BuildOptionsPage() {
  const char* const pending[][2] = {{"Helpful", nullptr},
                                    {"Fun", nullptr},
                                    {"Gameplay Fresheners", "Options to make missions harder and/or more fun"},
                                    {"Camera Options", nullptr},
                                    {"Game Tweaks", "New changes to gameplay, controls, UI & graphics"}};
  for (const auto& [text, hint] : pending)
    if (MenuSubmenuRow(1, text, hint)) MenuEndLevel(2);
  if (MenuSubmenuRow(1, "Info Displays", "Show coords, stats, game data, timers, etc.")) BuildInfoDisplaysPage();
  MenuEndLevel(1);
}
void BuildAutosavePage(int) {}
