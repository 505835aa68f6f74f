// Pages that come with their own features. Until then their top-level rows open empty levels, ended like any
// other so the counter shows 1/0 and the navigation keys find no row; each body moves to the page's own file
// when it lands.
#include "menu/menu_engine.h"
#include "menu/menu_pages.h"

void BuildAutosavePage(int level) {
  if (MenuSubmenuRow(level, "Autosave", nullptr)) MenuEndLevel(level + 1);
}
