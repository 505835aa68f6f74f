// "UI Options": the timer bar and the running-effects list, with the sample list on screen while it is open.
#include "chaos/chaos_menu.h"
#include "chaos/chaos_menu_rows.h"
#include "chaos/chaos_settings.h"
#include "chaos/scheduler.h"
#include "chaos/timer_bar.h"
#include "core/host_holds.h"
#include "menu/menu_engine.h"
#include "menu/menu_palette.h"

namespace {

// Builds the menu rows for the timer bar and the running-effects list. Rows are made by calling
// the menu functions in display order, and a choice or open submenu is acted on as soon as its row
// function returns true, so no page keeps state of its own. The values live in globals shared with
// the settings file. A submenu's page is built one level deeper and ends its own level, while the
// entry point leaves that to its caller. Presets overwrite the list's look in one go, and the rows
// then fine-tune it.
struct DisplayPreset {
  const char* name;
  const char* hint;
  float x, y, size, textSize, textOffset;
  int32_t justify;
  uint8_t separated, separatedInv, background, goUp;
  int32_t red, green, blue, alpha;
  float rectX, rectY;
};

// The entries are filled by position, so a field moved or inserted in DisplayPreset shifts each
// value after it. The two alternates differ only in x and separatedInv: -0.58 with 1 on the left,
// 0.8 with 0 on the right.
constexpr DisplayPreset kDisplayPresets[] = {
    {"Default", "The default effect display settings", 0.5f, 0.05f, 1, 1, 0, 1, 0, 0, 0, 0, 54, 104, 44, 200, 1, 1},
    {"Alternate - Left", "Seems familiar...", -0.58f, 0.4f, 1, 1, 0, 2, 1, 1, 1, 1, 200, 200, 200, 255, 0.75f, 0.65f},
    {"Alternate - Right", "Seems familiar...", 0.8f, 0.4f, 1, 1, 0, 2, 1, 0, 1, 1, 200, 200, 200, 255, 0.75f, 0.65f},
    {"Classic", "How it originally looked in 2020", 0.98f, 0.4f, 1, 1, 0, 2, 1, 0, 0, 1, 0, 0, 0, 0, 0.01f, 0.01f},
};

// Writes the same sixteen values that ChaosDisplayLook holds, so nothing of an earlier look is
// left over. A value added to that struct needs a line here too, or a preset would leave it as it
// was. The text-effects and hidden-effects switches are not part of a look and keep the player's
// choice.
void ApplyDisplayPreset(const DisplayPreset& p) {
  g_fDisplayPosX = p.x;
  g_fDisplayPosY = p.y;
  g_fDisplaySize = p.size;
  g_fDisplayTextSize = p.textSize;
  g_fDisplayTextOffset = p.textOffset;
  g_nDisplayJustify = p.justify;
  g_bSeparatedDisplay = p.separated;
  g_bSeparatedDisplayInv = p.separatedInv;
  g_bDisplayBackgroundRect = p.background;
  g_bDisplayGoUp = p.goUp;
  g_nDisplayRed = p.red;
  g_nDisplayGreen = p.green;
  g_nDisplayBlue = p.blue;
  g_nDisplayAlpha = p.alpha;
  g_fDisplayRectSizeX = p.rectX;
  g_fDisplayRectSizeY = p.rectY;
}

void BuildTimerBarColorPage(int level) {
  if (MenuChoiceRow(level, "Random", nullptr)) SetBarPalette(true, 0, false);
  if (MenuChoiceRow(level, "Rainbow", nullptr)) SetBarPalette(false, 0, false);
  // The condition is tested first, so without the permission the row is not even created.
  if (g_bRainbowCyclingAllowed && MenuChoiceRow(level, "Rainbow (Cycling)", nullptr)) SetBarPalette(false, 0, true);
  // The flags are numbered from 1 because set 0 is the rainbow. The number comes from the position
  // in the list: "Transgender Flag" is third and passes 3. Reordering the names therefore changes
  // which palette each one selects.
  int set = 1;
  for (const char* flag : {"Lesbian Flag", "Bisexual Flag", "Transgender Flag", "Pansexual Flag", "Asexual Flag",
                           "Nonbinary Flag", "Genderfluid Flag"}) {
    if (MenuChoiceRow(level, flag, nullptr)) SetBarPalette(false, set, false);
    ++set;
  }
  MenuEndLevel(level);
}

void BuildTimerBarPage(int level) {
  if (MenuSubmenuRow(level, "Timer Bar Color", nullptr)) BuildTimerBarColorPage(level + 1);
  FloatSettingRow(level, "Scale", g_fTimerBarSize);
  FloatSettingRow(level, "Position", g_fTimerBarY);
  MenuEndLevel(level);
}

void BuildAlignmentPage(int level) {
  int justify = 0;
  // The list order gives the stored value, so "Right", the third name, stores 2. It has to stay in
  // step with the meaning of g_nDisplayJustify.
  for (const char* alignment : {"Left", "Center", "Right"}) {
    if (MenuChoiceRow(level, alignment, nullptr)) g_nDisplayJustify = justify;
    ++justify;
  }
  MenuEndLevel(level);
}

void BuildEffectTimerBarPage(int level) {
  IntSettingRow(level, "Red", g_nDisplayRed);
  IntSettingRow(level, "Green", g_nDisplayGreen);
  IntSettingRow(level, "Blue", g_nDisplayBlue);
  IntSettingRow(level, "Alpha", g_nDisplayAlpha);
  FloatSettingRow(level, "X Size", g_fDisplayRectSizeX);
  FloatSettingRow(level, "Y Size", g_fDisplayRectSizeY);
  MenuToggleRow(level, "Background", &g_bDisplayBackgroundRect, nullptr);
  MenuEndLevel(level);
}

void BuildPresetsPage(int level) {
  for (const DisplayPreset& preset : kDisplayPresets)
    if (MenuChoiceRow(level, preset.name, preset.hint)) ApplyDisplayPreset(preset);
  MenuEndLevel(level);
}

void BuildEffectsDisplayPage(int level) {
  FloatSettingRow(level, "X Position", g_fDisplayPosX);
  FloatSettingRow(level, "Y Position", g_fDisplayPosY);
  FloatSettingRow(level, "Size", g_fDisplaySize);
  FloatSettingRow(level, "Text Size", g_fDisplayTextSize);
  FloatSettingRow(level, "Text Offset", g_fDisplayTextOffset);
  if (MenuSubmenuRow(level, "Alignment", nullptr)) BuildAlignmentPage(level + 1);
  if (MenuSubmenuRow(level, "Effect Timer Bar", nullptr)) BuildEffectTimerBarPage(level + 1);
  MenuToggleRow(level, "Separated Text and Timer", &g_bSeparatedDisplay, nullptr);
  MenuToggleRow(level, "Alternate Separated Text and Timer", &g_bSeparatedDisplayInv, nullptr);
  MenuToggleRow(level, "Reverse List Order", &g_bDisplayGoUp, "Make effects stack on top of each other");
  MenuToggleRow(level, "Affected by Text Effects", &g_bDisplayButtable, "Sprocketjaw, UwUify, etc.");
  MenuToggleRow(level, "Display Hidden Effects", &g_bDisplayHiddenEffects, "Show effects that are waiting for conditions");
  MenuToggleRow(level, "Display Hidden Effect Timers", &g_bDisplayHiddenEffectTimers, nullptr);
  if (MenuSubmenuRow(level, "Presets", nullptr)) BuildPresetsPage(level + 1);
  MenuEndLevel(level);
}

}  // namespace

void BuildChaosUiPage(int level) {
  // Set again on each build of this page, including when the page is shown inside the setup
  // wizard. Nothing here clears it.
  g_bChaosUiPreview = true;
  if (MenuSubmenuRow(level, "Timer Bar", nullptr)) BuildTimerBarPage(level + 1);
  // While "Familiar Chaos UI" holds the list's look, the rows read and change the player's own, which comes back
  // after; the list keeps the effect's look meanwhile.
  if (MenuSubmenuRow(level, "Effects Display", nullptr))
    ChaosDisplayLookHold().ChangeOwn([level] { BuildEffectsDisplayPage(level + 1); });
}
