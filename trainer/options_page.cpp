// "Options": "Helpful", "Fun", "Gameplay Fresheners", "Camera Options" and "Game Tweaks", then "Info Displays".
#include "trainer/options_page.h"

#include <cstdlib>
#include <iterator>

#include "core/host_helpers.h"
#include "core/host_holds.h"
#include "core/input.h"
#include "core/patches.h"
#include "core/script_commands.h"
#include "core/settings.h"
#include "core/sounds.h"
#include "core/text_chain.h"
#include "core/texture_swap.h"
#include "kit/host_cheats.h"
#include "kit/host_radio.h"
#include "kit/host_records.h"
#include "menu/held_rows.h"
#include "menu/menu_engine.h"
#include "movement/flying_handling.h"
#include "movement/iv_controls.h"
#include "movement/quake_movement.h"
#include "trainer/autosave.h"
#include "trainer/entity_scaling.h"
#include "trainer/free_camera.h"
#include "trainer/menu_actions.h"
#include "trainer/menu_pages.h"
#include "trainer/movement_options.h"
#include "trainer/patch_toggles.h"
#include "trainer/player_options.h"
#include "trainer/teleports.h"
#include "trainer/vehicle_ohko.h"

// Builds the tree of option pages row by row and holds a few of the settings those rows change.
// BuildOptionsPage fetches the local player's record first, because the money rows and the record
// toggles in the pages below it work on that address. Some rows change a variable directly, some
// hand the switch to a function, and the held rows work through a hold that keeps the player's own
// value apart from what effects set. Each page adds its rows at one level and must close that same
// level with MenuEndLevel.
uint8_t CamFOVConstantOn = 0;
// The "Camera FOV" page keeps this within 1 to 179, but only when its row is stepped; a value set
// elsewhere stands until then.
int32_t CamFOVConstant = 45;
uint8_t CamFOVMultOn = 0;
float CamFOVMult = 1.0f;
uint8_t g_bRadarZoomMultiplier = 0;
float g_fRadarZoomMultiplier = 1.0f;
// Index into kRadioStations. It is remembered while the mobile radio is off.
int32_t MobileRadioStation = 0;
uint8_t g_bMirrorScreen = 0;
// Shared by the "Add" and "Remove" rows, so an amount typed on one also shows on the other.
int32_t g_nMoneyAmount = 0;
// Eight characters and the ending zero: the largest amount, 99999999, fits an int32 with room to
// spare.
char g_szMoneyAmountText[9] = "";

namespace {

// The local player's record in the host's player-info array, fetched as "Options" is entered.
HostAddr g_nOptionsPlayerInfo = 0;
// One buffer for most row labels here. It holds a single label at a time, so each row formats its
// own text just before it is added.
char g_szOptionsLabel[128];

// ---- value rows ----

// A value row of an int: the label formatted with the value, and left and right stepping it.
bool IntRow(int level, const char* format, int32_t* value, int32_t step = 1) {
  // Formatted before the step is taken, so a changed value shows from the next draw on.
  FormatMenuLabel(g_szOptionsLabel, sizeof g_szOptionsLabel, format, *value);
  if (!MenuValueRow(level, g_szOptionsLabel, nullptr)) return false;
  const int delta = GetMenuValueDelta();
  // Unbounded rows wrap as the host's ints do instead of overflowing.
  *value = static_cast<int32_t>(static_cast<uint32_t>(*value) + static_cast<uint32_t>(delta * step));
  // True only after a real step, so callers can clamp or store the value on change and leave it
  // alone on every other draw.
  return delta != 0;
}

// Sets no bounds and reports nothing: a caller that needs a limit must clamp the value after the
// call, as CameraFovPage does for the multiplier.
void FloatRow(int level, const char* format, float* value, float step) {
  FormatMenuLabel(g_szOptionsLabel, sizeof g_szOptionsLabel, format, static_cast<double>(*value));
  if (MenuValueRow(level, g_szOptionsLabel, nullptr)) *value += static_cast<float>(GetMenuValueDelta()) * step;
}

// A value row of a float effects may hold: it steps the player's own value.
void HeldFloatRow(int level, const char* format, SharedHostValue<float>& hold, float step) {
  float value = hold.Own();
  FormatMenuLabel(g_szOptionsLabel, sizeof g_szOptionsLabel, format, static_cast<double>(value));
  if (!MenuValueRow(level, g_szOptionsLabel, nullptr)) return;
  const int delta = GetMenuValueDelta();
  // Without this, a draw with no step would still store the value in the hold.
  if (delta == 0) return;
  value += static_cast<float>(delta) * step;
  hold.SetOwn(value);
}

// A toggle of a byte of the local player's record.
void PlayerInfoToggleRow(int level, const char* text, const HostField<uint8_t>& field) {
  // The toggle row needs an address in the trainer's own memory, so the host's byte goes through a
  // local copy. It is written back on each draw, changed or not. g_nOptionsPlayerInfo must already
  // be set.
  uint8_t value = field.Read(g_nOptionsPlayerInfo);
  MenuToggleRow(level, text, &value, nullptr);
  field.Write(g_nOptionsPlayerInfo, value);
}

// ---- "Helpful" ----

constexpr const char* kRadioStations[] = {"Head Radio", "Double Clef", "Jah Radio",    "Rise FM",
                                          "Lips 106",   "Game FM",     "Msx FM",       "Flashback FM",
                                          "Chatterbox", "User Track",  "Police Radio"};

void MobileRadioStationRow() {
  const int32_t station = MobileRadioStation;
  // The test guards the array: there are 11 names, so 0 to 10 show as a name and any other number
  // is shown as digits.
  if (station >= 0 && station < static_cast<int32_t>(std::size(kRadioStations)))
    FormatMenuLabel(g_szOptionsLabel, sizeof g_szOptionsLabel, "Mobile Radio Station < %s  >", kRadioStations[station]);
  else
    FormatMenuLabel(g_szOptionsLabel, sizeof g_szOptionsLabel, "Mobile Radio Station < %d  >", station);
  if (!MenuValueRow(2, g_szOptionsLabel, nullptr)) return;
  const int delta = GetMenuValueDelta();
  MobileRadioStation += delta;
  // A step left from 0 gives -1, which this turns back into 0.
  if (MobileRadioStation < 0) MobileRadioStation += 1;
  // With the radio off, only the number changes. With it on, a real step stores the station as one
  // byte in the host's music manager and then calls the retune routine; doing that without a step
  // would retune on each draw.
  if (delta == 0 || !g_bMobileRadio) return;
  kMusicManagerStation.Write(kMusicManager.Addr(), static_cast<uint8_t>(MobileRadioStation));
  kRadioRetune(kMusicManager.Addr());
}

// Indexed by weapon slot, in step with g_anWeaponSlotKeys: WeaponKeysPage pairs name and key by
// the same index. A missing name would leave a null pointer at the end, so the list must have
// kWeaponSlotCount entries.
constexpr const char* kWeaponSlotNames[kWeaponSlotCount] = {
    "Unarmed", "Baseball Bat", "Pistol", "Uzi", "Shotgun", "AK47", "M16", "Sniper Rifle", "RPG", "Flamethrower",
    "Molotov", "Grenade", "Detonator"};

// Level 4 mirrors level 3 row for row, so the page stands still while a key is captured.
void WeaponKeysPage() {
  // Copied before any row is added, so that both levels show the same cursor and scroll position
  // in this draw.
  g_anMenuSelection[4] = g_anMenuSelection[3];
  g_anMenuScroll[4] = g_anMenuScroll[3];
  // Each of the first two rows is added once per level, which keeps the row numbers of levels 3
  // and 4 equal.
  for (int level : {3, 4}) MenuToggleRow(level, "Enabled", &g_bNumberWeaponSelect, nullptr);
  for (int level : {3, 4}) MenuActionRow(level, "Save keybinds to .ini", SaveNumberWeaponSelect, nullptr);
  AddKeyBindHeading(3, "-- Keybinds --");
  for (int slot = 0; slot < kWeaponSlotCount; ++slot) AddKeyBindRow(3, kWeaponSlotNames[slot], &g_anWeaponSlotKeys[slot]);
  MenuEndLevel(3);
}

// The typed amount: an empty text (or a lone minus) is 0.
void MoneyRow(const char* format, int32_t sign) {
  FormatMenuLabel(g_szOptionsLabel, sizeof g_szOptionsLabel, format, g_nMoneyAmount);
  if (!MenuPressRow(3, g_szOptionsLabel)) return;
  // The amount is parsed again whenever the keyboard editor reports a change, so the label follows
  // the typing from the next draw on.
  if (EditTextWithKeyboard(g_szMoneyAmountText, sizeof g_szMoneyAmountText, kTextTypeInteger, true))
    g_nMoneyAmount = static_cast<int32_t>(std::strtol(g_szMoneyAmountText, nullptr, 10));
  // Up to depth 3 the row only takes typing; a depth above 3 lets the amount through to the
  // player's money.
  if (g_nMenuDepth <= 3) return;
  // The sum is made in unsigned arithmetic, where overflow wraps instead of being undefined. With
  // 500 in hand and 200 typed, a sign of -1 leaves 300. There is no floor: removing 200 from 100
  // leaves -100.
  const uint32_t money = static_cast<uint32_t>(kPlayerInfoMoney.Read(g_nOptionsPlayerInfo));
  kPlayerInfoMoney.Write(g_nOptionsPlayerInfo, static_cast<int32_t>(money + static_cast<uint32_t>(sign * g_nMoneyAmount)));
  // Back to this page's level at once. Left above 3, the depth would let the same amount through
  // again on the next draw.
  g_nMenuDepth = 3;
}

// The rows stand in a fixed order, and the record toggles among them read and write the host's
// player record directly, so they show changes the game itself makes to those bytes.
void HelpfulPage() {
  MenuCallbackToggleRow(2, "Special God Mode", g_bSpecialGodMode, ToggleSpecialGodMode, nullptr);
  HeldToggleRow(2, "Always God Mode", GlobalHold<g_bAlwaysGodMode, ToggleAlwaysGodMode>());
  HeldToggleRow(2, "Health Loop", GlobalHold<g_bHealthLoop, ToggleHealthLoop>());
  MenuCallbackToggleRow(2, "Mobile Radio", g_bMobileRadio, ToggleMobileRadio, nullptr);
  MobileRadioStationRow();
  HeldToggleRow(2, "Never Wanted", GlobalHold<g_bNeverWanted, ToggleNeverWanted>());
  MenuToggleRow(2, "Unlimited Ammo", &g_bUnlimitedAmmo, nullptr);
  MenuToggleRow(2, "No Reload", &g_bNoReload, nullptr);
  PlayerInfoToggleRow(2, "Never Tired", kPlayerInfoNeverTired);
  HeldToggleRow(2, "Airbreak", GlobalHold<g_bAirbreak, ToggleAirbreak>());
  MenuActionRow(2, "Save Game", ScriptOpenSaveMenu, nullptr);
  MenuActionRow(2, "Give Health", GivePlayerHealth, nullptr);
  MenuActionRow(2, "Give Armor", GivePlayerArmour, nullptr);
  MenuActionRow(2, "Give Full Ammo", GiveFullAmmo, nullptr);
  MenuActionRow(2, "Give Full Clip", GiveFullClip, nullptr);
  MenuActionRow(2, "Increase Wanted Level", IncreaseWantedLevel, nullptr);
  MenuActionRow(2, "Decrease Wanted Level", DecreaseWantedLevel, nullptr);
  PlayerInfoToggleRow(2, "Fast Reload", kPlayerInfoFastReload);
  PlayerInfoToggleRow(2, "Free Healthcare", kPlayerInfoFreeHealthcare);
  PlayerInfoToggleRow(2, "Free Jail", kPlayerInfoFreeJail);
  if (MenuSubmenuRow(2, "Select Weapons with Standalone Keys", nullptr)) WeaponKeysPage();
  MenuToggleRow(2, "No Wasted Bullets", &g_bNoWastedBullets, nullptr);
  MenuToggleRow(2, "Auto Change Autoaim Target", &g_bAutoTarget, nullptr);
  MenuToggleRow(2, "Invert Left Stick X", &g_bLeftXInvert, nullptr);
  MenuToggleRow(2, "Invert Left Stick Y", &g_bLeftYInvert, nullptr);
  MenuToggleRow(2, "Invert Right Stick X", &g_bRightXInvert, nullptr);
  MenuToggleRow(2, "Invert Right Stick Y", &g_bRightYInvert, nullptr);
  if (MenuSubmenuRow(2, "Add Money", nullptr)) {
    // The sign decides the direction; the typed amount is the same variable for both rows.
    MoneyRow("Add: $%d", 1);
    MoneyRow("Remove: $%d", -1);
    MenuEndLevel(3);
  }
  if (MenuSubmenuRow(2, "Kill /Explode", nullptr)) {
    MenuActionRow(3, "Explode all Cars", ExplodeAllCars, nullptr);
    MenuActionRow(3, "Kill all Peds", KillAllPeds, nullptr);
    MenuActionRow(3, "Kill all Cops", KillAllCops, nullptr);
    MenuEndLevel(3);
  }
  if (MenuSubmenuRow(2, "Delete In Area", nullptr)) {
    MenuActionRow(3, "Delete All Peds in Area", DeletePedsInArea, nullptr);
    MenuActionRow(3, "Delete All Vehicles in Area", DeleteVehiclesInArea, nullptr);
    // The floor applies only after a step: from 0 a step left gives -1, which becomes 0 again.
    if (IntRow(3, "Area Range < %d  >", &g_nAreaRange) && g_nAreaRange < 0) g_nAreaRange = 0;
    MenuEndLevel(3);
  }
  MenuToggleRow(2, "Disable Hints", &g_bDisableHints, nullptr);
  // The row steps a local copy of the player's own limit, and the hold is written only when IntRow
  // reports a step.
  int32_t frameLimit = g_FrameLimitHold.Own();
  if (IntRow(2, "Frame Limiter < %d  >", &frameLimit)) g_FrameLimitHold.SetOwn(frameLimit);
  MenuEndLevel(2);
}

// ---- "Fun" ----

struct Cheat {
  const char* text;
  // Points at the wrapper object itself, so RunActivatedCheat can recognise a cheat by comparing
  // addresses.
  const HostFunction<void()>* routine;
};
// The order here is the order of the rows, and the activated row's number is used as the index.
// Entries can be added or moved freely, as both the page and the action read this one table.
constexpr Cheat kCheats[] = {
    {"Weapon", &kCheatWeapon},
    {"Health", &kCheatHealth},
    {"Tank", &kCheatTank},
    {"Blow Up Cars", &kCheatBlowUpCars},
    {"Change Player", &kCheatChangePlayer},
    {"Mayhem", &kCheatMayhem},
    {"Everybody Attacks Player", &kCheatEverybodyAttacksPlayer},
    {"Weapons For All", &kCheatWeaponsForAll},
    {"Fast Time", &kCheatFastTime},
    {"Slow Time", &kCheatSlowTime},
    {"Money", &kCheatMoney},
    {"Armour", &kCheatArmour},
    {"Wanted Level Up", &kCheatWantedLevelUp},
    {"Wanted Level Down", &kCheatWantedLevelDown},
    {"Sunny Weather", &kCheatSunnyWeather},
    {"Cloudy Weather", &kCheatCloudyWeather},
    {"Rainy Weather", &kCheatRainyWeather},
    {"Foggy Weather", &kCheatFoggyWeather},
    {"Fast Weather", &kCheatFastWeather},
    {"Only Render Wheels", &kCheatOnlyRenderWheels},
    {"Chitty Chitty Bang Bang", &kCheatChittyChittyBangBang},
    {"Strong Grip", &kCheatStrongGrip},
    {"Nasty Limbs", &kCheatNastyLimbs},
};

// The action rows take plain functions: each cheat row's action runs the routine of its row. The game's time
// cheats and its two car cheats change values effects may hold: they change the player's own.
void RunActivatedCheat() {
  const int row = MenuActivatedRowIndex();
  // Guards the table against a row number from outside it, such as a negative one.
  if (row < 0 || row >= static_cast<int>(std::size(kCheats))) return;
  const HostFunction<void()>* routine = kCheats[row].routine;
  const auto run = [routine] { (*routine)(); };
  // Fast Time and Slow Time share one hold, since both change the time scale. A cheat that matches
  // none of the four runs directly.
  if (routine == &kCheatFastTime || routine == &kCheatSlowTime) g_TimeScaleHold.ChangeOwn(run);
  else if (routine == &kCheatOnlyRenderWheels) g_WheelsOnlyHold.ChangeOwn(run);
  else if (routine == &kCheatChittyChittyBangBang) g_FlyingCarsHold.ChangeOwn(run);
  else run();
}

void CheatsPage() {
  // These rows must come first on the page: a row put above them would shift the numbers, and each
  // row would run the cheat after its own.
  for (const Cheat& cheat : kCheats) MenuActionRow(3, cheat.text, RunActivatedCheat, nullptr);
  MenuEndLevel(3);
}

// Describes one block of rows on the scale page. It holds pointers, so the rows change the live
// settings and the table itself can be rebuilt on each draw.
struct ScaleGroup {
  // Begins each label of the block: "Ped" gives "Ped Scale" and "Ped Rotation X".
  const char* name;  // "Player", "Player Car", ...
  SharedHostValue<uint8_t>* enabled;
  CVector3* scale;
  SharedHostValue<float>* zOffset;  // null: no lift row
  CVector3* rotation;
  CVector3* relativeRotation;  // the camera's only
};

// Adds three rows, one per component, each stepping the vector in place.
void VectorRows(const char* name, const char* what, const char* format, CVector3* v, float step) {
  float* const axes[] = {&v->x, &v->y, &v->z};
  const char letters[] = {'X', 'Y', 'Z'};
  for (int i = 0; i < 3; ++i) {
    char label[96];
    // Formatting happens twice. The value's format goes in as an argument, so its percent sign
    // survives: this call makes "Player Scale X < %.1f >", and FloatRow then uses that as the
    // format and shows "Player Scale X < 1.0 >". A percent sign in the name would be taken as a
    // format too.
    FormatMenuLabel(label, sizeof label, "%s %s %c %s", name, what, letters[i], format);
    FloatRow(3, label, axes[i], step);
  }
}

void ScaleOptionsPage() {
  using enum ScalePass;
  // The switches and lifts effects hold; the player car's lift no effect holds, its hold only passes it on.
  const ScaleGroup groups[] = {
      {"Player", &ScalePassHold(kPlayer), &g_vPlayerScale, nullptr, &g_vPlayerRotation, nullptr},
      {"Player Car", &ScalePassHold(kPlayerCar), &g_vPlayerCarScale, &GlobalHold<g_fPlayerCarScaleZOffset>(),
       &g_vPlayerCarRotation, nullptr},
      {"Camera", &GlobalHold<g_bCameraScale, SetCameraScale>(), &g_vCameraScale, nullptr, &g_vCameraRotation,
       &g_vCameraRelativeRotation},
      {"Ped", &ScalePassHold(kPeds), &g_vPedScale, nullptr, &g_vPedRotation, nullptr},
      {"Car", &ScalePassHold(kCars), &g_vCarScale, &GlobalHold<g_fCarScaleZOffset, SetCarScaleZOffset>(),
       &g_vCarRotation, nullptr},
      {"Building", &ScalePassHold(kBuildings), &g_vBuildingScale,
       &GlobalHold<g_fBuildingScaleZOffset, SetBuildingScaleZOffset>(), &g_vBuildingRotation, nullptr},
  };
  HeldToggleRow(3, "Fix Scale to Player Position", GlobalHold<g_bFixScaleToPlayer, SetFixScaleToPlayer>());
  HeldToggleRow(3, "Fix Scale to Ground", GlobalHold<g_bFixScaleToGround, SetFixScaleToGround>());
  // The blocks follow the table's order, each with its switch, scale, optional lift, rotation and
  // optional relative rotation. A null pointer leaves its rows out.
  for (const ScaleGroup& group : groups) {
    char label[96];
    FormatMenuLabel(label, sizeof label, "%s Scale", group.name);
    HeldToggleRow(3, label, *group.enabled);
    VectorRows(group.name, "Scale", "< %.1f >", group.scale, 0.1f);
    if (group.zOffset != nullptr) {
      // The doubled percent sign becomes a single one here, so "Car" gives "Car Scale Z Offset <
      // %.2f >", which HeldFloatRow fills with the value.
      FormatMenuLabel(label, sizeof label, "%s Scale Z Offset < %%.2f >", group.name);
      HeldFloatRow(3, label, *group.zOffset, 0.01f);
    }
    VectorRows(group.name, "Rotation", "< %.1f >", group.rotation, 1.0f);
    if (group.relativeRotation != nullptr) VectorRows(group.name, "Relative Rotation", "< %.1f >", group.relativeRotation, 1.0f);
  }
  MenuEndLevel(3);
}

void TrafficMultiplierRow() {
  // Shows the text as typed, not the number in use; the two differ while the text is not a valid
  // number.
  FormatMenuLabel(g_szOptionsLabel, sizeof g_szOptionsLabel, "Traffic Multiplier: %s%s", g_szTrafficMultiplier,
                  GetBlinkingEllipsis());
  if (!MenuValueRow(2, g_szOptionsLabel, nullptr)) return;
  // The number changes only when the edited text is numeric, so half-typed input leaves the former
  // multiplier in force. The 16 is the size given to the editor, so the buffer must hold at least
  // that many characters.
  if (EditTextWithKeyboard(g_szTrafficMultiplier, 16, kTextTypeDecimal, true) && IsNumericString(g_szTrafficMultiplier))
    ParseFloat(g_szTrafficMultiplier, g_fTrafficMultiplier);
}

void PlayerElasticityRow() {
  const HostAddr ped = GetLocalPlayerPed();
  // Without a player ped the row is still added, showing 0.00, so the rows below keep their
  // places; a step then changes only this local copy.
  float elasticity = ped != 0 ? kEntityElasticity.Read(ped) : 0.0f;
  FloatRow(2, "Player Elasticity < %.2f  >", &elasticity, 1.0f);
  // Written back on each draw while the page is open, whether or not the value was stepped.
  if (ped != 0) kEntityElasticity.Write(ped, elasticity);
}

void FunPage() {
  MenuToggleRow(2, "Cars Never Locked", &g_bCarsNeverLocked, nullptr);
  MenuToggleRow(2, "Free Cutscenes", &g_bFreeCutscenes, nullptr);
  MenuToggleRow(2, "Free Cutscene Camera", &g_bFreeCutsceneCam, nullptr);
  HeldToggleRow(2, "Mirror Screen", GlobalHold<g_bMirrorScreen, SetMirrorScreen>());
  HeldToggleRow(2, "Mirror Controls", GlobalHold<g_bMirrorControls, SetMirrorControls>());
  // This row edits the number and the next one switches its use on or off, so a multiplier can be
  // typed before it takes effect.
  TrafficMultiplierRow();
  MenuCallbackToggleRow(2, "Traffic Multiplier", g_bTrafficMultiplier, ToggleTrafficMultiplier, nullptr);
  if (MenuSubmenuRow(2, "Scale Options", nullptr)) ScaleOptionsPage();
  PlayerElasticityRow();
  MenuCallbackToggleRow(2, "No Traffic Traction", g_bNoTrafficTraction, ToggleNoTrafficTraction, nullptr);
  MenuToggleRow(2, "Remove Godmode from Entities", &g_bNoGodEntities, nullptr);
  MenuCallbackToggleRow(2, "Rainbow Traffic", g_bRainbowTraffic, ToggleRainbowTraffic, nullptr);
  if (MenuSubmenuRow(2, "Cheats", nullptr)) CheatsPage();
  HeldToggleRow(2, "Drunk Cam & Car Accelerate", GlobalHold<g_bDrunkCam, SetDrunkCam>());
  MenuToggleRow(2, "Fully Simulated Traffic", &g_bFullySimulatedTraffic, nullptr);
  HeldToggleRow(2, "No Physical Water", GlobalHold<g_bNoPhysicalWater, ToggleNoWaterPhysics>());
  HeldToggleRow(2, "No Visual Water", GlobalHold<g_bNoVisualWater, ToggleNoVisualWater>());
  MenuActionRow(2, "Ignite Player", IgnitePlayer, nullptr);
  MenuActionRow(2, "Kill Player", KillPlayer, nullptr);
  HeldToggleRow(2, "Fuck Up World", GlobalHold<g_bSwapTexFreeze>());
  MenuToggleRow(2, "Gravity Field", &g_bGravityField, nullptr);
  MenuToggleRow(2, "Forcefield", &g_bForcefield, nullptr);
  MenuCallbackToggleRow(2, "No Depth Limit", g_bNoDepthLimit, ToggleNoDepthLimit, nullptr);
  HeldToggleRow(2, "Sprocketjaw", GlobalHold<g_bSprocketjaw>());
  HeldToggleRow(2, "Uwuify", GlobalHold<g_bUwuify>());
  HeldToggleRow(2, "Nyaify", GlobalHold<g_bNyaify>());
  HeldToggleRow(2, "Randomize All Text", GlobalHold<g_bRandomizeAllText>());
  // These two modules add their own rows at the level passed in, so they must be called before the
  // level is closed.
  QuakeMovement::BuildMenuPage(2);
  FlyingHandling::BuildMenuPage(2, nullptr);
  MenuEndLevel(2);
}

// ---- "Gameplay Fresheners" ----

void GameplayFreshenersPage() {
  HeldToggleRow(2, "No Health Gain", GlobalHold<g_bNoHealthGain, ToggleNoHealthGain>(),
                "All damage is permanent, no health restoration");
  HeldToggleRow(2, "One Hit KO", GlobalHold<g_bOneHitKO, SetOneHitKo>());
  if (MenuSubmenuRow(2, "Vehicle OHKO", nullptr)) {
    // The three switches are members of one struct behind a single hold; each row names its member
    // through a member pointer.
    HeldFieldToggleRow(3, "Enabled", g_VehicleOhkoHold, &VehicleOhkoSwitches::on);
    HeldFieldToggleRow(3, "Global Mode", g_VehicleOhkoHold, &VehicleOhkoSwitches::global, "Affect all cars");
    HeldFieldToggleRow(3, "Easy Mode", g_VehicleOhkoHold, &VehicleOhkoSwitches::easy,
                       "Set car on fire instead of exploding");
    MenuEndLevel(3);
  }
  HeldToggleRow(2, "One Bullet Mags", GlobalHold<g_bOneBulletMags, SetOneBulletMags>());
  MenuEndLevel(2);
}

// ---- "Camera Options" ----

void FreeCameraPage() {
  HeldToggleRow(4, "Free Camera", GlobalHold<g_bFreeCamera, ToggleFreeCamera>());
  FloatRow(4, "Free Cam FOV < %.0f  >", &g_fFreeCamFov, 1.0f);
  MenuActionRow(4, "Teleport Player to Camera", TeleportToFreeCamera, nullptr);
  MenuToggleRow(4, "Disable Player Control", &g_bFreeCamDisablePlayerControl, nullptr);
  MenuToggleRow(4, "Free Camera Speed Increase", &g_bFreeCamSpeedIncrease, nullptr);
  FloatRow(4, "Free Cam Static Speed < %.2f  >", &g_fFreeCamSpeedStatic, 0.01f);
  MenuToggleRow(4, "Custom Mouse Rotation", &g_bFreeCamCustomMouseRot, nullptr);
  MenuEndLevel(4);
}

// Rows here are at level 3 and the pages they open at level 4. Each of those closes level 4 itself
// before the next level 3 row is added.
void CustomCamerasPage() {
  if (MenuSubmenuRow(3, "Free Camera", nullptr)) FreeCameraPage();
  if (MenuSubmenuRow(3, "Vehicle Camera Remakes", nullptr)) {
    MenuActionRow(4, "TrackMania Canyon Cam1", ApplyChaseCamCanyon1, nullptr);
    MenuActionRow(4, "TrackMania Canyon Cam2", ApplyChaseCamCanyon2, nullptr);
    MenuActionRow(4, "TrackMania Stadium Cam1", ApplyChaseCamStadium1, nullptr);
    MenuActionRow(4, "TrackMania Stadium Cam2", ApplyChaseCamStadium2, nullptr);
    MenuActionRow(4, "Disable", DisableChaseCam, nullptr);
    MenuEndLevel(4);
  }
  if (MenuSubmenuRow(3, "Top Down Camera", nullptr)) {
    HeldToggleRow(4, "Enabled", GlobalHold<g_bTopDownCamera, SetTopDownCamera>());
    MenuToggleRow(4, "Dynamic Angle", &g_bTopDownCameraDynamicAngle, nullptr);
    HeldToggleRow(4, "Bottom Up", GlobalHold<g_bTopDownCameraBottomUp, SetTopDownCameraBottomUp>());
    MenuEndLevel(4);
  }
  MenuEndLevel(3);
}

void CameraFovPage() {
  // A perspective view needs an angle above 0 and below 180 degrees, so whole degrees end at 1 and
  // 179.
  constexpr int32_t kMinFov = 1, kMaxFov = 179;
  constexpr float kMinFovMult = 0.01f;
  if (IntRow(3, "Constant FOV < %d  >", &CamFOVConstant)) {
    if (CamFOVConstant < kMinFov) CamFOVConstant = kMinFov;
    if (CamFOVConstant > kMaxFov) CamFOVConstant = kMaxFov;
  }
  MenuToggleRow(3, "Constant FOV Override", &CamFOVConstantOn, nullptr);
  FloatRow(3, "FOV Multiplier < %.2f  >", &CamFOVMult, 0.01f);
  // Checked on each draw, not only after a step, so a smaller value set elsewhere is also raised
  // while this page is open. Stepping down from 0.01 would reach 0 and leave no angle at all.
  if (CamFOVMult < kMinFovMult) CamFOVMult = kMinFovMult;
  MenuToggleRow(3, "FOV Multiplier", &CamFOVMultOn, nullptr);
  MenuEndLevel(3);
}

void CameraOptionsPage() {
  if (MenuSubmenuRow(2, "Custom Cameras", nullptr)) CustomCamerasPage();
  MenuCallbackToggleRow(2, "Lock Camera", g_bLockCamera, ToggleLockCamera, nullptr);
  if (MenuSubmenuRow(2, "Camera FOV", nullptr)) CameraFovPage();
  MenuEndLevel(2);
}

// ---- "Game Tweaks" ----

// 0..2 round and round: "All High", "All Medium", "All Low".
void QualityRow(const char* format, int32_t* setting) {
  constexpr const char* kNames[] = {"All High", "All Medium", "All Low"};
  // The range is tested before the array is read, so a setting outside 0 to 2 shows an empty name
  // instead of reading past the end.
  const char* name = *setting >= 0 && *setting <= 2 ? kNames[*setting] : "";
  FormatMenuLabel(g_szOptionsLabel, sizeof g_szOptionsLabel, format, name);
  if (!MenuValueRow(3, g_szOptionsLabel, nullptr)) return;
  *setting += GetMenuValueDelta();
  // From 2 a step of 1 gives 3, which becomes 0; from 0 a step of -1 gives -1, which becomes 2.
  if (*setting > 2) *setting = 0;
  if (*setting < 0) *setting = 2;
}

void GameTweaksPage() {
  if (MenuSubmenuRow(2, "Model Quality", nullptr)) {
    // The quality rows only choose a number; the override row under each is what switches that
    // choice on, through its own function.
    QualityRow("Vehicle Quality < %s  >", &g_nCarQualitySetting);
    MenuCallbackToggleRow(3, "Vehicle Quality Override", g_bVehicleQualityOverride, ToggleVehicleQualityOverride, nullptr);
    QualityRow("Ped Quality < %s  >", &g_nPedQualitySetting);
    MenuCallbackToggleRow(3, "Ped Quality Override", g_bPedQualityOverride, TogglePedQualityOverride, nullptr);
    MenuEndLevel(3);
  }
  MenuCallbackToggleRow(2, "No Radar Texture", g_bNoRadarTexture, ToggleNoRadarTexture, nullptr);
  if (MenuSubmenuRow(2, "Radar Zoom", nullptr)) {
    FloatRow(3, "Custom Radar Zoom Multiplier < %.1fx  >", &g_fRadarZoomMultiplier, 0.1f);
    MenuToggleRow(3, "Radar Zoom Multiplier", &g_bRadarZoomMultiplier, nullptr);
    MenuEndLevel(3);
  }
  IVControls::BuildMenuPage(2, 1);
  if (MenuSubmenuRow(2, "Recoil", nullptr)) {
    MenuToggleRow(3, "Enabled", &g_bRecoil, nullptr);
    IntRow(3, "Min X < %d  >", &g_nRecoilMultMinX);
    IntRow(3, "Min Y < %d  >", &g_nRecoilMultMinY);
    IntRow(3, "Max X < %d  >", &g_nRecoilMultMaxX);
    IntRow(3, "Max Y < %d  >", &g_nRecoilMultMaxY);
    MenuEndLevel(3);
  }
  BuildAutosavePage(2);
  MenuEndLevel(2);
}

}  // namespace

// Entry point for the whole tree, at level 1. A page function runs only while its submenu row
// reports itself open, so closed pages cost one row each.
void BuildOptionsPage() {
  // Fetched again on each call and before any page runs, so the pages below do not work on an
  // address left from an earlier draw.
  g_nOptionsPlayerInfo = GetPlayerInfo(GetLocalPlayerIndex());
  if (MenuSubmenuRow(1, "Helpful", nullptr)) HelpfulPage();
  if (MenuSubmenuRow(1, "Fun", nullptr)) FunPage();
  if (MenuSubmenuRow(1, "Gameplay Fresheners", "Options to make missions harder and/or more fun")) GameplayFreshenersPage();
  if (MenuSubmenuRow(1, "Camera Options", nullptr)) CameraOptionsPage();
  if (MenuSubmenuRow(1, "Game Tweaks", "New changes to gameplay, controls, UI & graphics")) GameTweaksPage();
  if (MenuSubmenuRow(1, "Info Displays", "Show coords, stats, game data, timers, etc.")) BuildInfoDisplaysPage();
  MenuEndLevel(1);
}

// The setter that the "Mirror Screen" hold in FunPage is built with; it keeps the byte at exactly
// 0 or 1.
void SetMirrorScreen(bool on) { g_bMirrorScreen = on ? 1 : 0; }
