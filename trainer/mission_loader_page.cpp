// "Mission Loader" (level 1): any mission by its number, from the list or typed.
#include <iterator>

#include "core/script_commands.h"
#include "menu/menu_engine.h"
#include "trainer/menu_actions.h"
#include "trainer/menu_pages.h"
#include "trainer/mission_names.h"

int g_nMissionId = 0;
char g_szMissionIdText[16] = "0";

namespace {

// Shared by the list rows and the ID row, so its text holds only until the next label is formatted
// into it.
char g_szMissionLabel[64];

// Reaches past the 80 titles in kMissionNames: rows 80 to 255 have no entry there.
constexpr int kMissionRows = 256;

void MissionListPage() {
  MenuNumberedActionRows(2, kMissionRows, kMissionNames, "Mission", g_szMissionLabel, sizeof g_szMissionLabel,
                         StartMissionFromList);
  MenuEndLevel(2);
}

void MissionIdRow() {
  FormatMenuLabel(g_szMissionLabel, sizeof g_szMissionLabel, "Mission ID: %d%s", g_nMissionId,
                  GetBlinkingEllipsis());
  if (!MenuPressRow(1, g_szMissionLabel)) return;
  // Emptied text is not parsed, so the last number stays.
  if (EditTextWithKeyboard(g_szMissionIdText, sizeof g_szMissionIdText, kTextTypeInteger, false) &&
      g_szMissionIdText[0] != '\0')
    g_nMissionId = TypedInt(g_szMissionIdText);
  // Lowering the depth straight after the start, from 2 to 1 for example, keeps the next pass from
  // starting the mission again.
  if (g_nMenuDepth > 1) {
    ScriptStartMission(g_nMissionId);
    g_nMenuDepth -= 1;
  }
}

}  // namespace

void BuildMissionLoaderPage() {
  if (MenuSubmenuRow(1, "Mission List", nullptr)) MissionListPage();
  MissionIdRow();
  MenuActionRow(1, "Cancel Current Mission", ScriptFailMission, nullptr);
  MenuEndLevel(1);
}
