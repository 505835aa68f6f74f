// "Mission Loader" (level 1): any mission by its number, from the list or typed.
#include <iterator>

#include "core/script_commands.h"
#include "menu/menu_engine.h"
#include "trainer/menu_actions.h"
#include "trainer/menu_pages.h"

int g_nMissionId = 0;
char g_szMissionIdText[16] = "0";

namespace {

char g_szMissionLabel[64];

// The host's missions in its own order: a row's index is its mission number.
constexpr const char* kMissionNames[] = {
    "Intro", "Wasted", "Arrested", "Diablo Destruction", "Mafia Massacre", "Rumpo Rampage", "Casino Calamity",
    "Patriot Playground", "A Ride in the Park", "Gripped!", "Multistorey Mayhem", "Paramedic", "Fire Fighter",
    "Vigilante", "Taxi", "The Crook", "The Thieves", "The Wife", "Her Lover", "Luigi's Girls",
    "Don't Spank Ma Bitch Up", "Drive Misty For Me", "Pump Action Pimp", "The Fuzz Ball", "Mike Lips Last Lunch",
    "Farewell 'Chunky' Lee Chong", "Van Heist", "Cipriani's Chaffueur", "Dead Skunk in the Trunk", "The Getaway",
    "Taking Out The Laundry", "The Pick-Up", "Salvatore's Called a Meeting", "Triads and Tribulations",
    "Blow Fish", "Chaperone", "Cutting The Grass", "Bomb Da Base: Act I", "Bomb Da Base: Act II",
    "Last Requests", "Turismo", "I Scream, You Scream", "Trial By Fire", "Big 'N Veiny", "Sayonara Salvatore",
    "Under Surveillance", "Paparazzi Purge", "Payday For Ray", "Two-Faced Tanner", "Kanbu Bust-out",
    "Grand Theft Auto", "Deal Steal", "Shima", "Smack Down", "Silence The Sneak", "Arms Shortage",
    "Evidence Dash", "Gone Fishing", "Plaster Blaster", "Marked Man", "Liberator", "Waka-Gashira Wipeout",
    "A Drop In The Ocean", "Bling-Bling Scramble", "Uzi Rider", "Gangcar Round-Up", "Kingdom Come",
    "Grand Theft Aero", "Escort Service", "Decoy", "Love's Disappearance", "Bait", "Espresso-2-Go!", "S.A.M.",
    "Uzi Money", "Toyminator", "Rigged to Blow", "Bullion Run", "Rumble", "The Exchange",
};
constexpr int kNamedMissions = static_cast<int>(std::size(kMissionNames));
static_assert(kNamedMissions == 80);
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
  if (EditTextWithKeyboard(g_szMissionIdText, sizeof g_szMissionIdText, kTextTypeInteger, false) &&
      g_szMissionIdText[0] != '\0')
    g_nMissionId = TypedInt(g_szMissionIdText);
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
