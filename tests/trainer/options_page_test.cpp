// "Options" and its sub-pages as a player drives them: rows shown, switched, stepped and typed into.
#include <string>
#include <vector>

#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "core/settings.h"
#include "kit/host_radio.h"
#include "kit/host_records.h"
#include "kit/virtual_keys.h"
#include "menu/custom_hotkeys.h"
#include "menu/menu_engine.h"
#include "plugin/hook_bodies.h"
#include "sim/world.h"
#include "tests/menu/menu_test_support.h"
#include "trainer/menu_actions.h"
#include "trainer/movement_options.h"
#include "trainer/options_page.h"
#include "trainer/patch_toggles.h"
#include "trainer/player_options.h"

namespace {

using testing_support::kVkBack;
using testing_support::kVkDown;
using testing_support::kVkEnter;
using testing_support::kVkLeft;
using testing_support::kVkRight;
using testing_support::kVkUp;

constexpr int kOptions = 3;  // the top level's "Options"
enum SubPage { kHelpful, kFun, kFreshen, kCamera, kTweaks, kInfo };

class OptionsPageTest : public testing_support::MenuTest {
 protected:
  void OpenOptions(std::vector<int> path) {
    CloseMenuAtTop();
    OpenMenu();
    path.insert(path.begin(), kOptions);
    Enter(path);
    RunFrames(1);
  }
  // Closed, and the next opening starts at the top level's first row.
  static void CloseMenuAtTop() {
    g_bMenuOpen = 0;
    g_nMenuDepth = 0;
    for (int level = 0; level < kMenuLevels; ++level) g_anMenuSelection[level] = g_anMenuScroll[level] = 0;
  }
  static HostAddr PlayerInfo() { return GetPlayerInfo(GetLocalPlayerIndex()); }
};

// Each sub-page opens on its first row and Back leaves it for the next.
TEST_F(OptionsPageTest, EverySubPageOpensAndCloses) {
  const char* const firstRows[] = {"Special God Mode ~r~Off", "Cars Never Locked ~r~Off", "No Health Gain ~r~Off",
                                   "Custom Cameras", "Model Quality", "Speedometer ~r~Off"};
  OpenOptions({});
  for (const char* sub : {"Helpful", "Fun", "Gameplay Fresheners", "Camera Options", "Game Tweaks", "Info Displays"})
    EXPECT_TRUE(Shows(sub)) << sub;
  for (int page = kHelpful; page <= kInfo; ++page) {
    SCOPED_TRACE(page);
    Tap(kVkEnter);
    RunFrames(1);
    EXPECT_TRUE(Shows(firstRows[page]));
    Tap(kVkBack);
    Tap(kVkDown);
  }
}

// Rows activated where they stand: the option they name is switched, or their action done.
TEST_F(OptionsPageTest, RowsSwitchTheirOptions) {
  struct Case {
    const char* name;
    std::vector<int> path;  // under "Options", the last step is the row
    uint8_t* option;
  } const cases[] = {
      {"Health Loop", {kHelpful, 2}, &g_bHealthLoop},
      {"Unlimited Ammo", {kHelpful, 6}, &g_bUnlimitedAmmo},
      {"No Wasted Bullets", {kHelpful, 21}, &g_bNoWastedBullets},
      {"Invert Right Stick Y", {kHelpful, 26}, &g_bRightYInvert},
      {"Disable Hints", {kHelpful, 30}, &g_bDisableHints},
      {"Mirror Controls", {kFun, 4}, &g_bMirrorControls},
      {"Remove Godmode from Entities", {kFun, 10}, &g_bNoGodEntities},
      {"Gravity Field", {kFun, 20}, &g_bGravityField},
      {"One Hit KO", {kFreshen, 1}, &g_bOneHitKO},
      {"One Bullet Mags", {kFreshen, 3}, &g_bOneBulletMags},
      {"Constant FOV Override", {kCamera, 2, 1}, &CamFOVConstantOn},
      {"Vehicle Quality Override", {kTweaks, 0, 1}, &g_bVehicleQualityOverride},
      {"Recoil", {kTweaks, 4, 0}, &g_bRecoil},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenOptions(c.path);
    EXPECT_EQ(*c.option, 1);
  }
  // The player's own record.
  OpenOptions({kHelpful, 8});
  EXPECT_EQ(kPlayerInfoNeverTired.Read(PlayerInfo()), 1);
  Tap(kVkEnter);
  EXPECT_EQ(kPlayerInfoNeverTired.Read(PlayerInfo()), 0);
}

TEST_F(OptionsPageTest, NumberRowsStopAtTheirLimits) {
  OpenOptions({kCamera, 2});  // Camera FOV
  CamFOVConstant = 2;
  Tap(kVkLeft, 3);
  EXPECT_EQ(CamFOVConstant, 1);
  CamFOVConstant = 178;
  Tap(kVkRight, 3);
  EXPECT_EQ(CamFOVConstant, 179);
  EXPECT_TRUE(Shows("Constant FOV < 179  >"));
  Tap(kVkDown, 2);
  CamFOVMult = 0.03f;
  Tap(kVkLeft, 5);
  EXPECT_FLOAT_EQ(CamFOVMult, 0.01f);

  Tap(kVkBack);
  Tap(kVkBack);
  Tap(kVkDown, 1);  // Game Tweaks > Model Quality > Vehicle Quality
  Enter({0, 0});
  g_nCarQualitySetting = 2;
  Tap(kVkRight);
  EXPECT_EQ(g_nCarQualitySetting, 0);
  RunFrames(1);  // the row shows its value as the frame starts
  EXPECT_TRUE(Shows("Vehicle Quality < All High  >"));
  Tap(kVkLeft);
  EXPECT_EQ(g_nCarQualitySetting, 2);
}

// Left from the first station stays on it; right from the last shows numbers. Stepping retunes only with
// mobile radio on.
TEST_F(OptionsPageTest, MobileRadioStationStepsAndRetunes) {
  OpenOptions({kHelpful});
  Tap(kVkDown, 4);
  MobileRadioStation = 0;
  Tap(kVkLeft);
  EXPECT_EQ(MobileRadioStation, 0);
  EXPECT_TRUE(Shows("Mobile Radio Station < Head Radio  >"));
  EXPECT_EQ(sim::Log().radioRetunes, 0);
  MobileRadioStation = 10;
  Tap(kVkRight);
  RunFrames(1);
  EXPECT_TRUE(Shows("Mobile Radio Station < 11  >"));
  g_bMobileRadio = 1;
  Tap(kVkRight);
  EXPECT_EQ(sim::Log().radioRetunes, 1);
  EXPECT_EQ(kMusicManagerStation.Read(kMusicManager.Addr()), 12);
  g_bMobileRadio = 0;
}

TEST_F(OptionsPageTest, AddMoneyAddsTheTypedAmountAtEachPress) {
  const int32_t before = kPlayerInfoMoney.Read(PlayerInfo());
  OpenOptions({kHelpful, 27});  // Add Money
  Type("500");
  RunFrames(1);
  EXPECT_TRUE(Shows("Add: $500"));
  Tap(kVkEnter);
  Tap(kVkEnter);
  RunFrames(1);
  EXPECT_EQ(kPlayerInfoMoney.Read(PlayerInfo()), before + 1000);
  EXPECT_TRUE(Shows("Add: $500")) << "the cursor stays on the row";
  Tap(kVkDown);
  Tap(kVkEnter);
  EXPECT_EQ(kPlayerInfoMoney.Read(PlayerInfo()), before + 500);
}

// Entering a key row shows "???" on that row only, the page staying put; the next key is stored.
TEST_F(OptionsPageTest, WeaponKeyRowTakesTheNextKey) {
  OpenOptions({kHelpful, 20, 6});  // Select Weapons with Standalone Keys > Pistol
  EXPECT_TRUE(Shows("Pistol: ???"));
  EXPECT_TRUE(Shows("Uzi: " + std::string(GetKeyName(g_anWeaponSlotKeys[3]))));
  EXPECT_EQ(g_anMenuSelection[4], 6);
  Tap('J');
  EXPECT_EQ(g_anWeaponSlotKeys[2], 'J');
  RunFrames(1);
  EXPECT_TRUE(Shows("Pistol: " + std::string(GetKeyName('J'))));
  EXPECT_EQ(g_nMenuDepth, 3);
}

// Typed text sets the multiplier only while it reads as a number.
TEST_F(OptionsPageTest, TrafficMultiplierTakesOnlyNumbers) {
  OpenOptions({kFun});
  Tap(kVkDown, 5);
  Type("5");
  EXPECT_FLOAT_EQ(g_fTrafficMultiplier, 15.0f);
  PressKey(kVkPeriod);  // "15." is no number yet
  RunFrames(1);
  EXPECT_FLOAT_EQ(g_fTrafficMultiplier, 15.0f);
  Type("5");
  EXPECT_FLOAT_EQ(g_fTrafficMultiplier, 15.5f);
}

TEST_F(OptionsPageTest, CheatRowsRunTheHostsCheats) {
  OpenOptions({kFun, 12, 0});  // Cheats > Weapon
  Tap(kVkUp);                  // wraps to the last
  Tap(kVkEnter);
  EXPECT_EQ(sim::Log().cheats, (std::vector<std::string>{"CheatWeapon", "CheatNastyLimbs"}));
}

}  // namespace
