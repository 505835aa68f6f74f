// The rows of "Trainer Settings" under its settings page: the text font, remote cars, and the loads and saves.
#include <algorithm>

#include "core/keybinds.h"
#include "core/queues.h"
#include "core/settings.h"
#include "menu/custom_hotkeys.h"
#include "menu/menu_engine.h"
#include "trainer/menu_pages.h"
#include "trainer/trainer_settings_globals.h"

namespace {
constexpr int kLastTextFont = 3;
}  // namespace

void BuildTrainerSettingsRows() {
  char label[64];
  FormatMenuLabel(label, sizeof label, "Text Font < %d  >", g_nTextFont);
  if (MenuValueRow(1, label, nullptr)) g_nTextFont = std::clamp(g_nTextFont + GetMenuValueDelta(), 0, kLastTextFont);
  MenuToggleRow(1, "Affect Remote Cars", &g_bAffectRemoteCars, nullptr);
  MenuActionRow(1, "Load trainer settings from .ini", LoadTrainerSettings, nullptr);
  MenuActionRow(1, "Load hotkeys from .ini", LoadKeybinds, nullptr);
  MenuActionRow(1, "Load custom hotkeys from .ini", LoadCustomHotkeys, nullptr);
  MenuActionRow(1, "Save trainer settings to .ini", SaveTrainerSettings, "TRAINER SETTINGS to ini. TRAINER SETTINGS.");
  MenuEndLevel(1);
}
