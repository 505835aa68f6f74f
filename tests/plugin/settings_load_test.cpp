// The start-up load: the main settings file, the weapon keys and the trainer settings file read at the first
// frame, in their order, and a hand-edited file that must neither end the game nor take options out of bounds.
#include "core/keybinds.h"
#include "plugin/settings_load.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/input.h"
#include "core/patches.h"
#include "core/settings.h"
#include "effects/text_hook.h"
#include "kit/host_memory.h"
#include "kit/host_patches.h"
#include "kit/host_radio.h"
#include "kit/host_records.h"
#include "kit/virtual_keys.h"
#include "menu/custom_hotkeys.h"
#include "menu/menu_engine.h"
#include "movement/flying_handling.h"
#include "movement/iv_controls.h"
#include "plugin/hook_bodies.h"
#include "plugin/hud.h"
#include "sim/draw_log.h"
#include "sim/sim.h"
#include "tests/support/sim_fixture.h"
#include "trainer/autosave.h"
#include "trainer/entity_labels.h"
#include "trainer/free_camera.h"
#include "trainer/menu_actions.h"
#include "trainer/movement_options.h"
#include "trainer/patch_toggles.h"
#include "trainer/player_options.h"
#include "trainer/spawning.h"
#include "trainer/trainer_settings_globals.h"

namespace {

using SettingsLoadTest = testing_support::SimTest;

std::string Section(const char* name, const std::vector<std::string>& lines) {
  std::string text = std::string("[") + name + "]\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// One key of each kind from every group of the Options section, and the option it lands in.
struct OptionCase {
  const char* line;
  std::function<double()> option;
  double expected;
};

const std::vector<OptionCase>& OptionCases() {
  static const std::vector<OptionCase> cases = {
      {"FlyingHandling=1", [] { return g_Flying.bFlyingHandling; }, 1},
      {"FlyingHandling_FlightModel=3", [] { return g_Flying.nFlightModel; }, 3},
      {"FlyingHandling_AffectBoats=0", [] { return g_Flying.bFlyingAffectBoats; }, 0},
      {"Sprocketjaw=1", [] { return g_bSprocketjaw; }, 1},
      {"SaveMenuOnMissionPass=1", [] { return g_bAutosaveEnabled; }, 1},
      {"IVControls_Walk=0", [] { return g_IVControls.Walk; }, 0},
      {"IVControls_IVWeakHeliControls=1", [] { return g_IVControls.IVWeakHeliControls; }, 1},
      {"DeathCounter=1", [] { return g_bDeathCounter; }, 1},
      {"DeathCounterSizeY=2.5", [] { return g_fDeathCounterSizeY; }, 2.5},
      {"PedAccuracy=85", [] { return g_nPedAccuracy; }, 85},
      {"WarpIntoCar=0", [] { return g_bWarpIntoCar; }, 0},
      {"CarWarpScale=4.5", [] { return g_fCarWarpScale; }, 4.5},
      {"SpeedBoostSetting=7", [] { return g_nSpeedBoostSetting; }, 7},
      {"AdvFastCornerMult=0.25", [] { return g_fAdvFastCornerMult; }, 0.25},
      {"BurstSpinnyY=0", [] { return g_bBurstSpinnyY; }, 0},
      {"Hydraulics=1", [] { return g_bHydraulics; }, 1},
      {"MobileRadioStation=4", [] { return MobileRadioStation; }, 4},
      {"Speedometer=1", [] { return g_bSpeedometer; }, 1},
      {"CoordsDisplay=1", [] { return g_bCoordsDisplay; }, 1},
      {"NoWastedBullets=1", [] { return g_bNoWastedBullets; }, 1},
      {"RightYInvert=1", [] { return g_bRightYInvert; }, 1},
      {"CamFOVConstant=90", [] { return CamFOVConstant; }, 90},
      {"CamFOVMult=1.5", [] { return CamFOVMult; }, 1.5},
      {"FrameLimiter=60", [] { return kScreenFrameLimit.Read(kScreenRecord); }, 60},
      {"PedWH_HP=0", [] { return g_bPedWH_HP; }, 0},
      {"CarWallhack=1", [] { return g_bCarWallhack; }, 1},
      {"ObjWH_Range=40.5", [] { return g_fObjWH_Range; }, 40.5},
      {"BuildingWH_RangeOn=0", [] { return g_bBuildingWH_RangeOn; }, 0},
      {"PedWallhack=1", [] { return g_bPedWallhack; }, 1},
      {"PedWH_Objective=1", [] { return g_bPedWH_Objective; }, 1},
      {"CarWH_HP=0", [] { return g_bCarWH_HP; }, 0},
      {"BuildingWH_Ptr=1", [] { return g_bBuildingWH_Ptr; }, 1},
      {"BuildingWH_Range=12.5", [] { return g_fBuildingWH_Range; }, 12.5},
      {"Mirrored=1", [] { return g_bMirrorScreen; }, 1},
      {"NoTraction=1", [] { return g_bNoTrafficTraction; }, 1},
      {"CamScaleY=2", [] { return g_vCameraScale.y; }, 2},
      {"RecoilMultMaxY=20", [] { return g_nRecoilMultMaxY; }, 20},
      {"FreeCamSpeedIncrease=0", [] { return g_bFreeCamSpeedIncrease; }, 0},
      {"FreeCamSpeedStatic=3.25", [] { return g_fFreeCamSpeedStatic; }, 3.25},
      {"size_x=0.5", [] { return g_fMenuWidth; }, 0.5},
      {"size_y=12", [] { return g_nMenuHeight; }, 12},
      {"pos_y=0.25", [] { return g_fMenuY; }, 0.25},
      {"AirbreakSpeedSetting=350", [] { return g_nAirbreakSpeed; }, 350},
      {"CheckShortcutFocus=0", [] { return g_bCheckMenuKeysFocus; }, 0},
      {"TrainerAspectOverrideValue=1.5", [] { return g_fTrainerAspectValue; }, 1.5},
      {"CarQualitySetting=2", [] { return g_nCarQualitySetting; }, 2},
  };
  return cases;
}

TEST_F(SettingsLoadTest, EveryGroupOfTheOptionsSectionReachesItsOption) {
  std::vector<std::string> lines;
  for (const OptionCase& c : OptionCases()) lines.push_back(c.line);
  WriteGameFile("Trennic.ini", Section("Options", lines));
  RunFrames(1);
  for (const OptionCase& c : OptionCases()) EXPECT_DOUBLE_EQ(c.option(), c.expected) << c.line;
}

TEST_F(SettingsLoadTest, MissingEmptyAndNonNumericValuesKeepEveryDefault) {
  // Every Options key, empty or without a number at its start.
  std::vector<std::string> lines;
  int i = 0;
  for (const char* key : OptionKeyNames()) lines.push_back(std::string(key) + (i++ % 2 ? "=" : "=abc"));
  WriteGameFile("Trennic.ini", Section("Options", lines) + Section("Keybinds", {"MenuToggle=", "FreeCamUp=x"}));
  const int32_t frameLimit = kScreenFrameLimit.Read(kScreenRecord);
  RunFrames(1);
  EXPECT_EQ(g_Flying.nFlightModel, 1);
  EXPECT_EQ(g_Flying.bFlyingAffectCars, 1);
  EXPECT_EQ(g_IVControls.CycleWeapon, 1);
  EXPECT_EQ(g_nPedAccuracy, 60);
  EXPECT_FLOAT_EQ(g_fBurstSpinnySpeed, 2.5f);
  EXPECT_EQ(CamFOVConstant, 45);
  EXPECT_EQ(g_nRecoilMultMinY, 8);
  EXPECT_EQ(g_nMenuHeight, 9);
  EXPECT_FLOAT_EQ(g_fMenuWidth, 0.239f);
  EXPECT_FLOAT_EQ(g_fTextSize, 0.97f);
  EXPECT_EQ(g_bKeybinds, 1);
  EXPECT_EQ(g_bSpecialGodMode, 0);
  EXPECT_EQ(g_bNoPhysicalWater, 0);
  EXPECT_EQ(g_bPedWH_PedType, 1);
  EXPECT_FLOAT_EQ(g_fBuildingWH_Range, 25.0f);
  EXPECT_EQ(g_bMobileRadio, 0);
  EXPECT_EQ(g_bNoRadarTexture, 0);
  EXPECT_FLOAT_EQ(g_fDeathCounterX, 0.3f);
  EXPECT_EQ(g_bPedWH_HP, 1);
  EXPECT_FLOAT_EQ(g_fObjWH_Range, 25.0f);
  EXPECT_EQ(kScreenFrameLimit.Read(kScreenRecord), frameLimit) << "without a number the host keeps its own";
  EXPECT_EQ(g_nKeyMenuToggle, 118);
  EXPECT_EQ(g_nKeyFreeCamUp, 81);
}

// The file is edited by hand: huge, negative and out-of-range numbers, long and binary values.
TEST_F(SettingsLoadTest, AHostileFileLoadsWithinBoundsAndTheMenuStillDraws) {
  const std::string longValue(400, '7');
  WriteGameFile("Trennic.ini",
                Section("Options", {"size_y=99999999999", "FlyingHandling_FlightModel=77", "size_x=1e39",
                                    "TextSize=nan", "pos_x=-inf", "RainbowSpeed=" + longValue,
                                    "PedAccuracy=-2147483649", "FlyingHandling_VCHeliLine=" + longValue,
                                    "FlyingHandling_SAPlaneLine=\x01\x02\xff", "FrameLimiter=-5",
                                    std::string("AlwaysGodMode=1\0garbage", 24)}) +
                    Section("Keybinds", {"MenuToggle=0x76", "MenuUp=-1", "MenuDn=99999", "MenuEnter=" + longValue}) +
                    "[Options\r\nno section end\r\n=\r\n");
  RunFrames(1);
  EXPECT_EQ(g_nMenuHeight, 1000);
  EXPECT_EQ(g_Flying.nFlightModel, 77) << "loaded as it stands: the flight model's driver wraps it";
  EXPECT_EQ(g_nRainbowSpeed, 2147483647);
  EXPECT_EQ(g_nPedAccuracy, -2147483647 - 1);
  EXPECT_EQ(g_Flying.pVCHeliLine, nullptr);
  EXPECT_EQ(g_Flying.pSAPlaneLine, nullptr);
  EXPECT_EQ(g_bAlwaysGodMode, 1);
  EXPECT_EQ(g_nKeyMenuToggle, 0) << "the number is read in decimal";
  EXPECT_EQ(g_nKeyMenuUp, -1);

  // No key opens the menu now: open it by hand and let it draw its non-finite layout.
  g_bMenuOpen = 1;
  RunFrames(3);
  EXPECT_EQ(g_bMenuOpen, 1);
}

TEST_F(SettingsLoadTest, ANegativeMenuHeightStopsAtItsBound) {
  WriteGameFile("Trennic.ini", Section("Options", {"size_y=-99999"}));
  RunFrames(1);
  EXPECT_EQ(g_nMenuHeight, -1);
}

// Each toggle key runs its toggle once: the option is on and what it applies is applied, the patch toggles' bytes
// in the host's code among it; 0 leaves it off.
TEST_F(SettingsLoadTest, ToggleKeysSwitchTheirOptionOnOnce) {
  WriteGameFile("Trennic.ini",
                Section("Options", {"InstantVehExit=1", "SpecialGodMode=1", "AlwaysGodMode=0", "MobileRadio=1",
                                    "NoWaterPhysics=2", "NoWaterVisual=1", "NoHPGain=1", "NoDepthLimit=1",
                                    "NoRadarTexture=0", "CarQualityOverride=1", "PedQualityOverride=0"}));
  RunFrames(1);
  const auto at = [](HostAddr address) { return *kit::HostPtr<const uint8_t>(address); };
  EXPECT_EQ(g_bInstantVehicleExit, 1);
  EXPECT_EQ(at(kVehicleExitBranch), 0x90);
  EXPECT_EQ(g_bSpecialGodMode, 1);
  EXPECT_EQ(g_bAlwaysGodMode, 0);
  EXPECT_EQ(g_bMobileRadio, 1);
  EXPECT_EQ(at(kRadioPlayerInCar.addr), 0xE9);
  EXPECT_EQ(g_bNoPhysicalWater, 1);
  EXPECT_EQ(at(kWaterLevelQueryA), 0xB0) << "the water query finds no water";
  EXPECT_EQ(g_bNoVisualWater, 1);
  EXPECT_EQ(at(kWaterRenderEntry), 0xC3);
  EXPECT_EQ(g_bNoHealthGain, 1);
  EXPECT_EQ(g_bNoDepthLimit, 1);
  EXPECT_EQ(at(kDepthLimitEntries[0]), 0xC3);
  EXPECT_EQ(g_bNoRadarTexture, 0);
  EXPECT_NE(at(kRadarTextureCode), 0x90) << "the radar code is the host's own";
  EXPECT_EQ(g_bVehicleQualityOverride, 1);
  EXPECT_EQ(g_bPedQualityOverride, 0);
}

// F9 from the file, held as the game starts, opens the menu as soon as the keyboard is first read, and F7 no
// longer does; the file's weapon keys come with it.
TEST_F(SettingsLoadTest, KeybindsAreLoadedBeforeTheFirstMenuFrame) {
  WriteGameFile("Trennic.ini", Section("Keybinds", {"MenuToggle=120", "FreeCamUp=33", "AirbreakToggle=0"}));
  WriteGameFile("NumberWeaponSelect.ini", Section("NumberWeaponSelect", {"weaponSlot1=112", "weaponSlot13=90"}));
  sim::KeyDown(kVkF9);
  RunFrames(2);
  sim::KeyUp(kVkF9);
  EXPECT_EQ(g_bMenuOpen, 1);
  PressKey(kVkF7, 2);
  EXPECT_EQ(g_bMenuOpen, 1);
  EXPECT_EQ(g_nKeyFreeCamUp, 33);
  EXPECT_EQ(g_nKeyAirbreakToggle, 0);
  EXPECT_EQ(g_anWeaponSlotKeys[0], 112);
  EXPECT_EQ(g_anWeaponSlotKeys[1], 50);
  EXPECT_EQ(g_anWeaponSlotKeys[12], 90);

  // "Load hotkeys from .ini" reads the section again, all but the free camera's keys.
  WriteGameFile("Trennic.ini", Section("Keybinds", {"MenuToggle=121", "FreeCamUp=34"}));
  LoadKeybinds();
  EXPECT_EQ(g_nKeyMenuToggle, 121);
  EXPECT_EQ(g_nKeyFreeCamUp, 33);
}

// Without the main settings file its steps are skipped, the weapon keys too; the other files still load.
TEST_F(SettingsLoadTest, WithoutTheMainFileTheOtherFilesStillLoad) {
  WriteGameFile("NumberWeaponSelect.ini", Section("NumberWeaponSelect", {"weaponSlot1=112"}));
  WriteGameFile("Velmora/TrainerSettings.ini", Section("TrainerSettings", {"Height=5"}));
  WriteGameFile("Velmora/CustomHotkeys.ini", Section("CustomHotkeys", {"Hotkey3Key1=75", "Hotkey3MenuAmount=1"}));
  RunFrames(1);
  EXPECT_EQ(g_anWeaponSlotKeys[0], 49);
  EXPECT_EQ(g_nMenuHeight, 5);
  EXPECT_EQ(g_aCustomHotkeys[2].Key1, 75);
}

TEST_F(SettingsLoadTest, TheTrainerSettingsFileWinsOverTheOptionsSection) {
  WriteGameFile("Trennic.ini", Section("Options", {"size_y=12", "MMBSpeedSetting=30", "TextSize=1.5"}));
  WriteGameFile("Velmora/TrainerSettings.ini", Section("TrainerSettings", {"Height=9", "MMBSpeed=20"}));
  RunFrames(1);
  EXPECT_EQ(g_nMenuHeight, 9);
  EXPECT_EQ(g_nMMBSpeed, 20);
  EXPECT_FLOAT_EQ(g_fTextSize, 1.5f) << "a key the trainer settings file does not hold stays as the Options had it";
}

// A hand-edited layout that would lose the menu with no way back in the game (no menu at an aspect ratio of
// 0, no background at a width that is not a number, no labels at an infinite text scale, off the screen) is
// held to the rules of the menu's rows: finite, the aspect ratio above 0, positions and sizes within the
// screen. A value that breaks them is not taken; the one before the load stays.
TEST_F(SettingsLoadTest, AHandEditedLayoutThatWouldLoseTheMenuIsNotTaken) {
  const auto aspect = [] { return static_cast<double>(g_fTrainerAspectValue); };
  const auto width = [] { return static_cast<double>(g_fMenuWidth); };
  const auto x = [] { return static_cast<double>(g_fMenuX); };
  const auto y = [] { return static_cast<double>(g_fMenuY); };
  const auto text = [] { return static_cast<double>(g_fTextSize); };
  const auto scroll = [] { return g_dScrollInterval; };
  const struct {
    const char* file;  // the trainer settings file, or the Options of the main file
    const char* line;
    std::function<double()> value;
    double expected;  // the built-in value when the line is refused
  } cases[] = {
      {"Velmora/TrainerSettings.ini", "TrainerAspectValue=0", aspect, 1.0},
      {"Velmora/TrainerSettings.ini", "TrainerAspectValue=-1.5", aspect, 1.0},
      {"Velmora/TrainerSettings.ini", "TrainerAspectValue=inf", aspect, 1.0},
      {"Velmora/TrainerSettings.ini", "TrainerAspectValue=1e30", aspect, 1.0},
      {"Velmora/TrainerSettings.ini", "TrainerAspectValue=1.6", aspect, 1.6},
      {"Velmora/TrainerSettings.ini", "Width=nan", width, 0.239},
      {"Velmora/TrainerSettings.ini", "Width=0", width, 0.239},
      {"Velmora/TrainerSettings.ini", "Width=-0.3", width, 0.239},
      {"Velmora/TrainerSettings.ini", "Width=4", width, 0.239},
      {"Velmora/TrainerSettings.ini", "Width=0.4", width, 0.4},
      {"Velmora/TrainerSettings.ini", "TextSize=inf", text, 0.97},
      {"Velmora/TrainerSettings.ini", "TextSize=0", text, 0.97},
      {"Velmora/TrainerSettings.ini", "TextSize=1e30", text, 0.97},
      {"Velmora/TrainerSettings.ini", "TextSize=1.5", text, 1.5},
      {"Velmora/TrainerSettings.ini", "XPos=-5", x, 0.032},
      {"Velmora/TrainerSettings.ini", "XPos=-nan", x, 0.032},
      {"Velmora/TrainerSettings.ini", "XPos=0.5", x, 0.5},
      {"Velmora/TrainerSettings.ini", "YPos=1e30", y, 0.032},
      {"Velmora/TrainerSettings.ini", "YPos=1.5", y, 0.032},
      {"Velmora/TrainerSettings.ini", "YPos=0.6", y, 0.6},
      {"Velmora/TrainerSettings.ini", "ScrollInterval=nan", scroll, 0.025},
      {"Velmora/TrainerSettings.ini", "ScrollInterval=-1", scroll, 0.025},
      {"Velmora/TrainerSettings.ini", "ScrollInterval=0.1", scroll, 0.1},
      {"Trennic.ini", "TrainerAspectOverrideValue=0", aspect, 1.0},
      {"Trennic.ini", "size_x=nan", width, 0.239},
      {"Trennic.ini", "pos_x=-5", x, 0.032},
      {"Trennic.ini", "pos_y=1e30", y, 0.032},
      {"Trennic.ini", "TextSize=inf", text, 0.97},
  };
  RunFrames(1);  // the first frame takes the game folder
  for (const auto& c : cases) {
    g_fTrainerAspectValue = 1.0f;
    g_fMenuWidth = 0.239f;
    g_fMenuX = g_fMenuY = 0.032f;
    g_fTextSize = 0.97f;
    g_dScrollInterval = 0.025;
    std::filesystem::remove(GameDir() / "Trennic.ini");
    std::filesystem::remove(GameDir() / "Velmora/TrainerSettings.ini");
    const bool trainerFile = std::string(c.file) == "Velmora/TrainerSettings.ini";
    WriteGameFile(c.file, Section(trainerFile ? "TrainerSettings" : "Options", {c.line}));
    LoadAllSettings();
    EXPECT_NEAR(c.value(), c.expected, 1e-6) << c.file << ": " << c.line;
  }
}

// The worst of them at once: the menu still opens on the screen, with its background and its labels.
TEST_F(SettingsLoadTest, TheMenuOfABrokenLayoutFileStillOpensOnTheScreen) {
  sim::Configure({640, 480, 30});
  WriteGameFile("Velmora/TrainerSettings.ini",
                Section("TrainerSettings", {"TrainerAspectOverride=1", "TrainerAspectValue=0", "Width=nan",
                                            "TextSize=inf", "XPos=-5", "YPos=1e30"}));
  RunFrames(1);
  PressKey(118);  // F7, the menu toggle
  RunFrames(2);
  bool title = false;
  for (const sim::DrawEntry& e : sim::DrawLog()) {
    if (e.kind != sim::DrawKind::kText || e.text.rfind(u"Trennic MENU", 0) != 0) continue;
    title = true;
    EXPECT_GT(e.right - e.left, 20.0f);
    EXPECT_GE(e.left, 0.0f);
    EXPECT_LE(e.right, 640.0f);
    EXPECT_GE(e.top, 0.0f);
    EXPECT_LE(e.bottom, 480.0f);
  }
  EXPECT_TRUE(title);
}

}  // namespace
