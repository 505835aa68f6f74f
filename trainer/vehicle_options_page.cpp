// "Vehicle Options" (level 1): the car options the game-logic step applies, and the rows that change the
// player's vehicle directly. No value here is bounded: a value row adds its step whatever the value holds.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_vehicles.h"
#include "menu/held_rows.h"
#include "menu/menu_engine.h"
#include "trainer/menu_actions.h"
#include "trainer/menu_pages.h"
#include "trainer/movement_options.h"
#include "trainer/patch_toggles.h"

namespace {

// One buffer serves the formatted labels of all these pages. It holds only the latest text, so a
// label has to be formatted right before the row that shows it.
char g_szVehicleLabel[64];

// The host's car colour names, colour numbers 0 to 94.
constexpr const char* kColourNames[] = {
    "black", "white", "police car blue", "cherry red", "midnight blue", "temple curtain purple", "taxi yellow",
    "striking blue", "light blue grey", "hoods",
    "red1", "red2", "red3", "red4", "red5", "red6", "red7", "red8", "red9", "red10",
    "orange1", "orange2", "orange3", "orange4", "orange5", "orange6", "orange7", "orange8", "orange9", "orange10",
    "yellow1", "yellow2", "yellow3", "yellow4", "yellow5", "yellow6", "yellow7", "yellow8", "yellow9", "yellow10",
    "green1", "green2", "green3", "green4", "green5", "green6", "green7", "green8", "green9", "green10",
    "blue1", "blue2", "blue3", "blue4", "blue5", "blue6", "blue7", "blue8", "blue9", "blue10",
    "purple1", "purple2/blue", "purple3", "purple4", "purple5", "purple6", "purple7/grey", "purple8", "purple9",
    "purple10",
    "grey1", "grey2", "grey3", "grey4", "grey5", "grey6", "grey7", "grey8", "grey9", "grey10",
    "light1", "light2", "light3", "light4", "light5", "light6", "light7", "light8", "light9", "light10",
    "dark1", "dark2", "dark3", "dark4", "dark5",
};
constexpr int kNamedColours = static_cast<int>(std::size(kColourNames));
// A name's position is its colour number. Two neighbouring strings with a lost comma between them
// would join into one and shift every later name down by one; the count catches that.
static_assert(kNamedColours == 95);
constexpr int kColourRows = 255;
constexpr int kCarcolsRows = 8;
// The warp target is marked three times a frame, 2.5 across.
constexpr int kWarpMarks = 3;
constexpr float kWarpMarkSize = 2.5f;

// The label is formatted before the delta is added, so a changed value shows its new number the
// next time the row is built. The format needs exactly one integer conversion.
void IntValueRow(int level, const char* format, int32_t& value) {
  FormatMenuLabel(g_szVehicleLabel, sizeof g_szVehicleLabel, format, value);
  if (MenuValueRow(level, g_szVehicleLabel, nullptr)) value += GetMenuValueDelta();
}

void FloatValueRow(int level, const char* format, float& value, float step) {
  FormatMenuLabel(g_szVehicleLabel, sizeof g_szVehicleLabel, format, static_cast<double>(value));
  if (MenuValueRow(level, g_szVehicleLabel, nullptr)) value += static_cast<float>(GetMenuValueDelta()) * step;
}

// ---- "Other" ----

// Where a warp of `direction` (1 forward, -1 backward) puts the vehicle.
CVector3 WarpTarget(HostAddr vehicle, float direction) {
  const HostAddr matrix = GetEntityMatrix(vehicle);
  const CVector3 position = kit::Read<CVector3>(matrix + kMatrixPosition);
  const CVector3 forward = kit::Read<CVector3>(matrix + kMatrixForward);
  // The sign of the direction turns the offset round. At (10, 20, 5), facing (0, 1, 0) with a
  // scale of 5, forward gives (10, 25, 5) and backward (10, 15, 5). The forward vector's z counts
  // too, so a vehicle with its nose up warps upwards as well as ahead.
  const float reach = direction * g_fCarWarpScale;
  return {position.x + forward.x * reach, position.y + forward.y * reach, position.z + forward.z * reach};
}

void MarkWarpTarget(HostAddr vehicle, float direction) {
  const CVector3 target = WarpTarget(vehicle, direction);
  for (int i = 0; i < kWarpMarks; ++i) ScriptMenuCmdA(target.x, target.y, target.z, kWarpMarkSize);
}

void WarpRow(const char* text, float direction) {
  if (!MenuPressRow(2, text)) return;
  const HostAddr vehicle = PlayerVehicle();
  if (vehicle != 0) MarkWarpTarget(vehicle, direction);
  // While the row is only highlighted the depth stays at this level, and drawing the mark is all
  // that happens. A greater depth means Enter was pressed on the row: the warp is done once, and
  // the depth is then taken back down, because no page exists below this row.
  if (g_nMenuDepth <= 2) return;
  // On foot Enter does nothing, but the menu stays on this level rather than on an empty one.
  if (vehicle != 0) SetEntityPosition(vehicle, WarpTarget(vehicle, direction));
  g_nMenuDepth -= 1;
}

void BuoyancyRow() {
  const HostAddr vehicle = PlayerVehicle();
  // On foot a plain row without an action takes the place of the value row, so the rows below keep
  // their positions.
  if (vehicle == 0) {
    MenuActionRow(2, "Buoyancy < Not in Car >", nullptr, nullptr);
    return;
  }
  const float buoyancy = kEntityBuoyancy.Read(vehicle);
  FormatMenuLabel(g_szVehicleLabel, sizeof g_szVehicleLabel, "Buoyancy < %g  >", static_cast<double>(buoyancy));
  if (!MenuValueRow(2, g_szVehicleLabel, nullptr)) return;
  // The host's field is written only when the value really changes; highlighting the row alone
  // leaves the vehicle untouched. The new value builds on the one read above, so 8 with a delta of
  // -1 becomes 7.
  if (const int delta = GetMenuValueDelta(); delta != 0)
    kEntityBuoyancy.Write(vehicle, buoyancy + static_cast<float>(delta));
}

void LightRow(const char* text, int32_t light, void (*toggle)()) {
  // The switch shows the light's real state in the host, where status 0 is intact, rather than a
  // flag kept here. The controlled vehicle is used without a check, so the caller must first make
  // sure that the player is in a car.
  const bool intact = kGetLightStatus(kVehicleDamage.Addr(GetControlledVehicle()), light) == 0;
  MenuCallbackToggleRow(3, text, intact, toggle, nullptr);
}

void BreakLightsPage() {
  if (IsPlayerInCar()) {
    LightRow("Left Headlight", 0, ToggleLeftHeadlight);
    LightRow("Right Headlight", 1, ToggleRightHeadlight);
    LightRow("Left Taillight", 2, ToggleLeftTaillight);
    LightRow("Right Taillight", 3, ToggleRightTaillight);
  } else {
    MenuActionRow(3, "Not in Car", nullptr, nullptr);
  }
  MenuEndLevel(3);
}

void OtherPage() {
  MenuActionRow(2, "Force Engine On", ForceCarEngineOn, nullptr);
  MenuToggleRow(2, "Spinning Car", &g_bSpinnyCar, nullptr);
  IntValueRow(2, "Spin Speed < %d  >", g_nSpinnyCarScale);
  MenuActionRow(2, "Cycle Through Passenger Seats", CyclePassengerSeat, nullptr);
  BuoyancyRow();
  MenuActionRow(2, "Fuck Car Completely", DamageCarCompletely, nullptr);
  MenuActionRow(2, "Lock Car Doors", LockCarDoors, nullptr);
  MenuActionRow(2, "Lock Car Doors (Both Sides)", LockCarDoorsBothSides, nullptr);
  MenuActionRow(2, "Unlock Car Doors", UnlockCarDoors, nullptr);
  MenuActionRow(2, "Car Visible", MakeCarVisible, nullptr);
  MenuActionRow(2, "Car Invisible", MakeCarInvisible, nullptr);
  MenuActionRow(2, "Car Solid", MakeCarSolid, nullptr);
  MenuActionRow(2, "Car Non-Solid", MakeCarNonSolid, nullptr);
  WarpRow("Warp Forward", 1.0f);
  WarpRow("Warp Backward", -1.0f);
  FormatMenuLabel(g_szVehicleLabel, sizeof g_szVehicleLabel, "Warp Distance < %.1f  >",
                  static_cast<double>(g_fCarWarpScale));
  // The mark is drawn after the distance has changed, so it already stands at the new distance
  // while the label still shows the old one. It previews the forward warp only.
  if (MenuValueRow(2, g_szVehicleLabel, nullptr)) {
    g_fCarWarpScale += static_cast<float>(GetMenuValueDelta()) * 0.1f;
    if (const HostAddr vehicle = PlayerVehicle()) MarkWarpTarget(vehicle, 1.0f);
  }
  // The deeper page is built in the middle of this one, and the rows of level 2 go on after it.
  // Both pages end their own level once their last row is in.
  if (MenuSubmenuRow(2, "Break Lights", nullptr)) BreakLightsPage();
  MenuToggleRow(2, "Drive on Walls", &g_bDriveOnWalls, nullptr);
  MenuActionRow(2, "Make Car Go Spinny", SpinCarBurst, nullptr);
  FloatValueRow(2, "Spin Burst Speed < %g  >", g_fBurstSpinnySpeed, 0.1f);
  MenuToggleRow(2, "Spin Burst X", &g_bBurstSpinnyX, nullptr);
  MenuToggleRow(2, "Spin Burst Y", &g_bBurstSpinnyY, nullptr);
  MenuToggleRow(2, "Spin Burst Z", &g_bBurstSpinnyZ, nullptr);
  MenuEndLevel(2);
}

// ---- "Colors" ----

// The row index is the colour number.
void ColourListPage(void (*action)()) {
  SetMenuPageStep(10);
  MenuNumberedActionRows(3, kColourRows, kColourNames, "Color", g_szVehicleLabel, sizeof g_szVehicleLabel, action);
  MenuEndLevel(3);
}

// Row i sets the model's colour pair i.
void CarcolsPage() {
  // Pairs count from 1, so the eight rows read "Color 1" to "Color 8".
  for (int pair = 1; pair <= kCarcolsRows; ++pair) {
    FormatMenuLabel(g_szVehicleLabel, sizeof g_szVehicleLabel, "Color %d", pair);
    MenuActionRow(3, g_szVehicleLabel, SetCarColoursFromCarcols, nullptr);
  }
  MenuEndLevel(3);
}

void ColorsPage() {
  if (MenuSubmenuRow(2, "Color 1", nullptr)) ColourListPage(SetCarColour1FromList);
  if (MenuSubmenuRow(2, "Color 2", nullptr)) ColourListPage(SetCarColour2FromList);
  if (MenuSubmenuRow(2, "Carcols Entries", nullptr)) CarcolsPage();
  MenuEndLevel(2);
}

// ---- the amounts and their switches ----

void GodModePage() {
  // The first two rows go through a hold that pairs the flag with its setter, while the third
  // passes its current state and a callback that does the switching.
  HeldToggleRow(2, "Special Car Godmode", GlobalHold<g_bCarHealthLoop, SetCarHealthLoop>());
  HeldToggleRow(2, "Car Fix Loop", GlobalHold<g_bCarFixLoop, SetCarFixLoop>());
  MenuCallbackToggleRow(2, "Disable Damage", g_bCarNoDamage, ToggleDisableDamage, nullptr);
  MenuEndLevel(2);
}

void SavedCarPage() {
  MenuActionRow(2, "Save Current Car", SaveCurrentCar, nullptr);
  // The label is the same as on the "Other" page, but the action is a different one, for the saved
  // car.
  MenuActionRow(2, "Force Engine On", ForceSavedCarEngineOn, nullptr);
  MenuActionRow(2, "Warp Into Car", WarpIntoSavedCar, nullptr);
  MenuActionRow(2, "Fix Car", FixSavedCar, nullptr);
  MenuActionRow(2, "Unsave Saved Car", UnsaveSavedCar, nullptr);
  MenuEndLevel(2);
}

// An amount and the switch that applies it.
void AmountPage(const char* amountFormat, int32_t& amount, const char* toggle, uint8_t& enabled) {
  IntValueRow(2, amountFormat, amount);
  MenuToggleRow(2, toggle, &enabled, nullptr);
  MenuEndLevel(2);
}

// What the game-logic step's advanced cornering applies before the time step and the steering.
float AdvancedCorneringAmount() {
  const HostAddr vehicle = PlayerVehicle();
  if (vehicle == 0) return 0.0f;
  const CVector3 speed = kit::Read<CVector3>(kEntityMoveSpeed.Addr(vehicle));
  const float length = std::sqrt(speed.x * speed.x + speed.y * speed.y + speed.z * speed.z);
  // The amount grows with the vehicle's speed up to a cap. A speed of (0.3, 0.4, 0) has length
  // 0.5; with a multiplier of 2 and a base of 0.5 the product is 0.5, and a maximum of 0.3 brings
  // it down to 0.3. The maximum limits this amount, not the vehicle's speed. There is no lower
  // limit, so a negative base or maximum can make the result negative.
  return std::min(length * g_fAdvFastCornerMult * g_fAdvFastCornerBase, g_fAdvFastCornerMax);
}

// The amount line comes after the level's end, so the cursor skips it.
void AdvancedCorneringPage() {
  FloatValueRow(2, "Cornering Base Amount: %.2f", g_fAdvFastCornerBase, 0.01f);
  FloatValueRow(2, "Cornering Max Speed: %.1f", g_fAdvFastCornerMax, 0.1f);
  FloatValueRow(2, "Cornering Multiplier: %.2f", g_fAdvFastCornerMult, 0.01f);
  MenuToggleRow(2, "Advanced Fast Cornering", &g_bAdvFastCornerOn, nullptr);
  MenuEndLevel(2);
  // Computed after the three value rows, so the line already reflects a change made to them in
  // this pass. On foot it reads 0.
  FormatMenuLabel(g_szVehicleLabel, sizeof g_szVehicleLabel, "Current Amount: %g",
                  static_cast<double>(AdvancedCorneringAmount()));
  MenuActionRow(2, g_szVehicleLabel, nullptr, nullptr);
}

}  // namespace

// Rows are submitted in display order on every build. A submenu row that returns true has its page
// built on the spot, before the next row of level 1, and the level is ended only after the last
// row.
void BuildVehicleOptionsPage() {
  if (MenuSubmenuRow(1, "Car God Mode", nullptr)) GodModePage();
  if (MenuSubmenuRow(1, "Saved Car Options", nullptr)) SavedCarPage();
  if (MenuSubmenuRow(1, "Other", nullptr)) OtherPage();
  if (MenuSubmenuRow(1, "Colors", nullptr)) ColorsPage();
  if (MenuSubmenuRow(1, "Turbo", nullptr))
    AmountPage("Turbo Amount: %d", g_nSpeedBoostSetting, "Speed Boost", g_bSpeedBoostEnabled);
  if (MenuSubmenuRow(1, "Superbrake", nullptr))
    AmountPage("Superbrake Amount: %d", g_nSuperbrakeSetting, "Superbrake", g_bSuperbrakeEnabled);
  if (MenuSubmenuRow(1, "Fast Cornering", nullptr))
    AmountPage("Cornering Amount: %d", g_nFastCornerSetting, "Fast Cornering", g_bFastCornerEnabled);
  if (MenuSubmenuRow(1, "Advanced Fast Cornering", nullptr)) AdvancedCorneringPage();
  if (MenuSubmenuRow(1, "Gravity Modifier", nullptr))
    AmountPage("Added Gravity Amount: %d", g_nCarGravitySetting, "Car Gravity Modifier", g_bCarGravityEnabled);
  HeldToggleRow(1, "Air Control", GlobalHold<g_bAirControl, SetAirControl>());
  // This row hands the menu the flag itself to flip, whereas the next one hands over only the
  // state to show and leaves the change to its callback.
  MenuToggleRow(1, "Hydraulics", &g_bHydraulics, nullptr);
  MenuCallbackToggleRow(1, "Instant Vehicle Exit", g_bInstantVehicleExit, ToggleInstantVehicleExit, nullptr);
  MenuEndLevel(1);
}
