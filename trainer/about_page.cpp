// "About" (level 1): the module's version and when it was built.
#include "core/module.h"
#include "menu/menu_engine.h"
#include "trainer/menu_pages.h"

void BuildAboutPage() {
  char label[64];
  FormatMenuLabel(label, sizeof label, "Version %s", kModuleVersion);
  MenuActionRow(1, label, nullptr, nullptr);
  FormatMenuLabel(label, sizeof label, "Built on %s", kModuleBuildDate);
  MenuActionRow(1, label, nullptr, nullptr);
  MenuEndLevel(1);
}
