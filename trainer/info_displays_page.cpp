// "Options" > "Info Displays": the HUD's own displays, the entity labels and the 32 information lines.
#include <cstdio>

#include "menu/held_rows.h"
#include "menu/menu_engine.h"
#include "trainer/entity_labels.h"
#include "trainer/info_displays.h"
#include "trainer/info_formatters.h"
#include "trainer/menu_pages.h"

// Every display starts switched off. The pages below hand out pointers to these globals, so a row
// edits the value in place and there is no separate apply step.
uint8_t g_bSpeedometer = 0;
uint8_t g_bCoordsDisplay = 0;
uint8_t g_bDeathCounter = 0;
float g_fDeathCounterX = 0.3f;
float g_fDeathCounterY = 0.3f;
float g_fDeathCounterSizeX = 1.2f;
float g_fDeathCounterSizeY = 1.2f;
uint8_t g_bFramerateDisplay = 0;
uint8_t g_bSlowFramerateDisplay = 0;
uint8_t g_bInfoDisplay = 0;
float g_fInfoDisplayX = 0.7f;
float g_fInfoDisplayY = 0.45f;
float g_fInfoDisplaySize = 1.5f;

namespace {

// A row's text and the switch it flips. The address of a global is a constant, which lets the
// tables below be constexpr.
struct LabelToggle {
  const char* text;
  uint8_t* option;
};

// The order here is the order on the menu. The first row is the switch for the labels as a whole,
// and the others sit on the same level below it.
constexpr LabelToggle kPedLabelRows[] = {
    {"Enabled", &g_bPedWallhack},
    {"Mission Only", &g_bPedWH_MissionOnly},
    {"Alive Only", &g_bPedWH_AliveOnly},
    {"Ped Type", &g_bPedWH_PedType},
    {"Health", &g_bPedWH_HP},
    {"Armor", &g_bPedWH_AR},
    {"Weapon", &g_bPedWH_Wep},
    {"Model Name", &g_bPedWH_ModelName},
    {"Model Index", &g_bPedWH_Model},
    {"Ammo", &g_bPedWH_Ammo},
    {"Proofs", &g_bPedWH_Proofs},
    {"Unheadshottable", &g_bPedWH_Crits},
    {"Accuracy", &g_bPedWH_Accuracy},
    {"In Vehicle", &g_bPedWH_InVeh},
    {"Distance from Player", &g_bPedWH_DistPly},
    {"Distance from Camera", &g_bPedWH_DistCam},
    {"Status", &g_bPedWH_Status},
    {"State", &g_bPedWH_State},
    {"Objective", &g_bPedWH_Objective},
    {"Pointer", &g_bPedWH_Ptr},
};

// LabelToggleRows recognises the g_bCarWallhack entry by its address and gives it a held row, so
// that entry must keep pointing at the global itself.
constexpr LabelToggle kCarLabelRows[] = {
    {"Enabled", &g_bCarWallhack},
    {"Mission Only", &g_bCarWH_MissionOnly},
    {"Working Only", &g_bCarWH_AliveOnly},
    {"Car Type", &g_bCarWH_CarType},
    {"Model Name", &g_bCarWH_ModelName},
    {"Model Index", &g_bCarWH_Model},
    {"Lock State", &g_bCarWH_DoorLock},
    {"HP", &g_bCarWH_HP},
    {"Proofs", &g_bCarWH_Proofs},
    {"Can be Damaged", &g_bCarWH_CanVisibleDamage},
    {"Colors", &g_bCarWH_Colors},
    {"Gear", &g_bCarWH_Gear},
    {"Distance from Player", &g_bCarWH_DistPly},
    {"Distance from Camera", &g_bCarWH_DistCam},
    {"Status", &g_bCarWH_Status},
    {"Pointer", &g_bCarWH_Ptr},
};

// There is no "Enabled" entry here or in the building table, because ModelLabelPage draws that row
// from its own parameter.
constexpr LabelToggle kObjectLabelRows[] = {
    {"Model Name", &g_bObjWH_Model},
    {"Model Index", &g_bObjWH_ModelIndex},
    {"Proofs", &g_bObjWH_Proofs},
    {"Distance from Player", &g_bObjWH_DistPly},
    {"Distance from Camera", &g_bObjWH_DistCam},
    {"Dynamic", &g_bObjWH_Dynamic},
    {"Status", &g_bObjWH_Status},
    {"Pointer", &g_bObjWH_Ptr},
};

constexpr LabelToggle kBuildingLabelRows[] = {
    {"Model Name", &g_bBuildingWH_Model},
    {"Model Index", &g_bBuildingWH_ModelIndex},
    {"Distance from Player", &g_bBuildingWH_DistPly},
    {"Distance from Camera", &g_bBuildingWH_DistCam},
    {"Pointer", &g_bBuildingWH_Ptr},
};

// One thing an information line can show: the menu text, the function that writes the line, and
// the two arguments for it. The defaults serve the formatters that ignore both arguments.
struct InfoSource {
  const char* label;
  InfoFormatter formatter;
  int a1 = 0;
  const char* a2 = nullptr;
};

constexpr InfoSource kPlayerSources[] = {
    {"Health", FormatInfoHealth},
    {"Armor", FormatInfoArmour},
    {"Weapon", FormatInfoWeapon},
    {"Ammo", FormatInfoAmmo},
    {"Ammo in Clip", FormatInfoAmmoInClip},
    {"Control Flags", FormatInfoControlFlags},
    {"In Car", FormatInfoInCar},
    {"Wanted Level", FormatInfoWantedLevel},
    {"Max Wanted Level", FormatInfoMaxWantedLevel},
    {"In Air", FormatInfoInAir},
    {"Never Tired", FormatInfoNeverTired},
    {"Stamina", FormatInfoStamina},
};

// In the wheel entries a1 is the wheel's index, 0 to 3, and a2 is the name printed in the line.
// The two must agree: {1, "RF"} reads the second wheel's record and starts the line with "RF".
constexpr InfoSource kCarSources[] = {
    {"Exists", FormatInfoCarExists},
    {"Remote Exists", FormatInfoRemoteCarExists},
    {"HP", FormatInfoCarHealth},
    {"Gear", FormatInfoCarGear},
    {"Upside Down", FormatInfoCarFlipped},
    {"Model Dimensions Min", FormatInfoModelMin},
    {"Model Dimensions Max", FormatInfoModelMax},
    {"Gas Pedal", FormatInfoGasPedal},
    {"Brake Pedal", FormatInfoBrakePedal},
    {"Steering Amount", FormatInfoSteering},
    {"Steering Ratio", FormatInfoSteeringRatio},
    {"Speed", FormatInfoCarSpeed},
    {"LF Wheel Surface", FormatInfoWheelSurface, 0, "LF"},
    {"RF Wheel Surface", FormatInfoWheelSurface, 1, "RF"},
    {"LR Wheel Surface", FormatInfoWheelSurface, 2, "LR"},
    {"RR Wheel Surface", FormatInfoWheelSurface, 3, "RR"},
    {"LF Wheel Dist from Ground", FormatInfoWheelDistance, 0, "LF"},
    {"RF Wheel Dist from Ground", FormatInfoWheelDistance, 1, "RF"},
    {"LR Wheel Dist from Ground", FormatInfoWheelDistance, 2, "LR"},
    {"RR Wheel Dist from Ground", FormatInfoWheelDistance, 3, "RR"},
    {"LF Wheel Speed", FormatInfoWheelSpeed, 0, "LF"},
    {"RF Wheel Speed", FormatInfoWheelSpeed, 1, "RF"},
    {"LR Wheel Speed", FormatInfoWheelSpeed, 2, "LR"},
    {"RR Wheel Speed", FormatInfoWheelSpeed, 3, "RR"},
};

constexpr InfoSource kDebugSources[] = {
    {"Game Timer", FormatInfoGameTimer},
    {"Timestep", FormatInfoTimestep},
    {"Camera Pointer", FormatInfoCameraPointer},
    {"Player Info Pointer", FormatInfoPlayerInfoPointer},
    {"Player Ped Pointer", FormatInfoPlayerPedPointer},
    {"Player Car Pointer", FormatInfoPlayerCarPointer},
    {"Player ID", FormatInfoPlayerId},
    {"Mission Script Running", FormatInfoMissionRunning},
    {"Mission Flag", FormatInfoMissionFlag},
};

constexpr InfoSource kWorldSources[] = {
    {"Full Time", FormatInfoClock},
    {"Milliseconds Per Minute", FormatInfoMsPerMinute},
    {"Weather", FormatInfoWeather},
    {"Ped Count", FormatInfoPedCount},
    {"Car Count", FormatInfoCarCount},
    {"Object Count", FormatInfoObjectCount},
    {"Building Count", FormatInfoBuildingCount},
    {"Camera FOV", FormatInfoCameraFov},
    {"Blip Count", FormatInfoBlipCount},
    {"Distance To Water", FormatInfoWaterDistance},
};

// The source tables differ in length (12, 24, 9 and 10 entries), so a group keeps a pointer and a
// count to let one loop walk them all.
struct SourceGroup {
  const char* name;
  const InfoSource* sources;
  int count;
};

// The count is deduced from the array, so adding a source to a table needs no change here.
template <int N>
constexpr SourceGroup Group(const char* name, const InfoSource (&sources)[N]) {
  return {name, sources, N};
}

constexpr SourceGroup kSourceGroups[] = {
    Group("Player", kPlayerSources),
    Group("Car", kCarSources),
    Group("Debug", kDebugSources),
    Group("World", kWorldSources),
};

// Texts of the typed numbers; the ranges start as "25" and keep what was typed.
char g_szObjWallhackRangeText[32] = "25";
// Like the object range text, this is not refreshed from the number, whereas the texts below are
// rewritten while their page is closed.
char g_szBuildingWallhackRangeText[32] = "25";
// One text for each number in TimesWastedCounterPage, in the same order: x, y, x size, y size.
// They live outside the function so that a half-typed number outlasts one build of the page.
char g_aszDeathCounterText[4][32];
// In the order of the numbers in InfoDisplayPage: x, y, size. The length 128 is repeated there as
// a literal, so both must change together.
char g_aszInfoDisplayText[3][128];

// Draws a whole table at one level. It does not end the level, so the caller can add rows before
// its own MenuEndLevel.
template <int N>
void LabelToggleRows(int level, const LabelToggle (&rows)[N]) {
  for (const LabelToggle& row : rows) {
    // The car labels' switch is held by "Car Wallhack": its row reads and sets the player's own.
    if (row.option == &g_bCarWallhack) HeldToggleRow(level, row.text, GlobalHold<g_bCarWallhack, SetCarWallhack>());
    else MenuToggleRow(level, row.text, row.option, nullptr);
  }
}

// The row's label shows the current model text, and its page edits that same buffer in place.
void ModelRow(char* model) {
  char label[96];
  FormatMenuLabel(label, sizeof label, "Model: %s", model);
  if (!MenuSubmenuRow(4, label, nullptr)) return;
  MenuTypedTextRow(5, model);
  MenuEndLevel(5);
}

// The label comes from the number, not from the typed text. The text must point at a buffer of at
// least 32 bytes, the size passed on below.
void RangeRow(char* text, float* range) {
  char label[64];
  FormatMenuLabel(label, sizeof label, "Range: %g", *range);
  if (MenuSubmenuRow(4, label, nullptr)) MenuFloatInputRow(5, text, 32, range);
}

// The object and building labels: both filters, then the lines.
template <int N>
void ModelLabelPage(uint8_t* enabled, uint8_t* specificModel, char* model, uint8_t* rangeOn, char* rangeText,
                    float* range, const LabelToggle (&lines)[N]) {
  // The rows are drawn whether the labels are enabled or not, so the filters can be set up before
  // switching them on.
  MenuToggleRow(4, "Enabled", enabled, nullptr);
  MenuToggleRow(4, "Specific Model", specificModel, nullptr);
  ModelRow(model);
  MenuToggleRow(4, "Range", rangeOn, nullptr);
  RangeRow(rangeText, range);
  LabelToggleRows(4, lines);
  MenuEndLevel(4);
}

// Ped and car pages end level 4 here; the object and building pages leave that to ModelLabelPage.
// Ending it again after those calls would close the level twice.
void WallhackPage() {
  if (MenuSubmenuRow(3, "Ped Wallhack", nullptr)) {
    LabelToggleRows(4, kPedLabelRows);
    MenuEndLevel(4);
  }
  if (MenuSubmenuRow(3, "Car Wallhack", nullptr)) {
    LabelToggleRows(4, kCarLabelRows);
    MenuEndLevel(4);
  }
  if (MenuSubmenuRow(3, "Object Wallhack", nullptr))
    ModelLabelPage(&g_bObjectWallhack, &g_bObjWallhackSpecificModel, g_szObjWallhackModel, &g_bObjWH_RangeOn,
                   g_szObjWallhackRangeText, &g_fObjWH_Range, kObjectLabelRows);
  if (MenuSubmenuRow(3, "Building Wallhack", nullptr))
    ModelLabelPage(&g_bBuildingWallhack, &g_bBuildingWallhackSpecificModel, g_szBuildingWallhackModel,
                   &g_bBuildingWH_RangeOn, g_szBuildingWallhackRangeText, &g_fBuildingWH_Range, kBuildingLabelRows);
  MenuEndLevel(3);
}

void TimesWastedCounterPage() {
  struct Number {
    // Used as the format of the row's label, so it must hold exactly one floating-point
    // conversion.
    const char* format;
    float* value;
  };
  const Number numbers[] = {{"X Position: %g", &g_fDeathCounterX},
                            {"Y Position: %g", &g_fDeathCounterY},
                            {"X Size: %g", &g_fDeathCounterSizeX},
                            {"Y Size: %g", &g_fDeathCounterSizeY}};
  MenuToggleRow(3, "Times Wasted Counter", &g_bDeathCounter, nullptr);
  for (int i = 0; i < 4; ++i) {
    char* text = g_aszDeathCounterText[i];
    char label[64];
    // The label prints with %g and the text with %f: a value of 0.3 reads "X Position: 0.3" on the
    // row and opens as "0.300000" for editing.
    FormatMenuLabel(label, sizeof label, numbers[i].format, *numbers[i].value);
    // Not entered, the text follows the value, so the page opens on the current one.
    if (MenuSubmenuRow(3, label, nullptr)) MenuFloatInputRow(4, text, 32, numbers[i].value);
    else std::snprintf(text, 32, "%f", *numbers[i].value);
  }
  MenuEndLevel(3);
}

// The page of one display slot: a row that empties it, then the sources grouped by kind. The slot
// number indexes g_InfoDisplaySlots from 0.
void InfoSlotPage(int slot) {
  if (MenuSubmenuRow(4, "Remove", nullptr)) {
    // All three fields are cleared together, so no formatter or label of the old source stays
    // behind. A null label is what makes the slot's row read "None".
    CInfoDisplaySlot& info = g_InfoDisplaySlots[slot];
    info.formatter = nullptr;
    info.used = 0;
    info.label = nullptr;
    // "Remove" is a submenu row used as an action: it has no rows of its own, so the depth is
    // stepped back at once to return to the slot's page.
    g_nMenuDepth -= 1;
  }
  for (const SourceGroup& group : kSourceGroups) {
    // A closed group draws only its name; the rows of its sources are made just while it is open.
    if (!MenuSubmenuRow(4, group.name, nullptr)) continue;
    for (int i = 0; i < group.count; ++i) {
      const InfoSource& source = group.sources[i];
      // The arguments go along with the formatter, since one formatter serves all four wheels and
      // could not tell them apart otherwise.
      MenuInfoSourceRow(slot, 5, source.label, source.formatter, source.a1, source.a2, 0, 0);
    }
    MenuEndLevel(5);
  }
  MenuEndLevel(4);
}

void InfoDisplayPage() {
  struct Number {
    const char* name;
    float* value;
  };
  const Number numbers[] = {{"X Position", &g_fInfoDisplayX}, {"Y Position", &g_fInfoDisplayY}, {"Size", &g_fInfoDisplaySize}};
  MenuToggleRow(3, "Enabled", &g_bInfoDisplay, nullptr);
  // The bound must match both the numbers above and the first dimension of g_aszInfoDisplayText.
  for (int i = 0; i < 3; ++i) {
    char* text = g_aszInfoDisplayText[i];
    char label[64];
    FormatMenuLabel(label, sizeof label, "%s: %g%s", numbers[i].name, *numbers[i].value, GetBlinkingEllipsis());
    // While the page is open the text belongs to the typing. While it is closed the text is
    // rewritten from the value, so 0.7 opens as "0.7".
    if (MenuSubmenuRow(3, label, nullptr)) MenuFloatInputRow(4, text, 128, numbers[i].value);
    else std::snprintf(text, 128, "%g", *numbers[i].value);
  }
  for (int slot = 0; slot < kInfoDisplaySlots; ++slot) {
    const CInfoDisplaySlot& info = g_InfoDisplaySlots[slot];
    char label[96];
    // Slots count from 0 and the menu from 1, so an empty slot 0 reads "Display #1: None".
    FormatMenuLabel(label, sizeof label, "Display #%d: %s", slot + 1, info.label != nullptr ? info.label : "None");
    if (MenuSubmenuRow(3, label, nullptr)) InfoSlotPage(slot);
  }
  MenuEndLevel(3);
}

}  // namespace

// Draws the level 2 rows. A page function runs only while its row is open; it draws level 3 and
// ends it itself, which leaves only level 2 to end here.
void BuildInfoDisplaysPage() {
  MenuToggleRow(2, "Speedometer", &g_bSpeedometer, nullptr);
  MenuToggleRow(2, "Coordinates Display", &g_bCoordsDisplay, nullptr);
  MenuToggleRow(2, "Framerate Display", &g_bFramerateDisplay, nullptr);
  MenuToggleRow(2, "Slow Framerate Display", &g_bSlowFramerateDisplay, nullptr);
  if (MenuSubmenuRow(2, "Wallhack", nullptr)) WallhackPage();
  if (MenuSubmenuRow(2, "Times Wasted Counter", nullptr)) TimesWastedCounterPage();
  if (MenuSubmenuRow(2, "Info Display", nullptr)) InfoDisplayPage();
  MenuEndLevel(2);
}
