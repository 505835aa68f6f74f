#include "movement/iv_controls.h"

#include <algorithm>
#include <iterator>

#include "core/host_helpers.h"
#include "kit/host_entities.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "menu/menu_engine.h"

CIVControlsSettings g_IVControls;

// While the scheme is off the host's own answer stands; the scheme's keys come with its settings.
namespace IVControls {
int16_t KIT_THISCALL HydraulicsFrontBackAxis(HostAddr pad) { return kPadAxisHydraulicsFB(pad); }
int16_t KIT_THISCALL HydraulicsLeftRightAxis(HostAddr pad) { return kPadAxisHydraulicsLR(pad); }
int16_t KIT_THISCALL RadioDownButton(HostAddr pad) { return kPadRadioDownButton(pad); }
int16_t KIT_THISCALL HornButton(HostAddr pad) { return kPadHornButton(pad); }
void Process(CIVControlsSettings*) {}
void LoadKeys(const char*) {}

// The scheme's own page comes with it; until then the row opens an empty level.
bool BuildMenuPage(int level, int) {
  if (!MenuSubmenuRow(level, "IV Style Controls", "A complete overhaul of the KB&M control scheme")) return false;
  MenuEndLevel(level + 1);
  return true;
}
void SaveKeys(CIVControlsSettings*, const char*) {}

void SelectWeaponSlot(CIVControlsSettings*, int32_t slot) {
  // The host's aiming views: a weapon change would leave the view aiming with nothing.
  static constexpr int16_t kAimingModes[] = {7, 8, 34, 38, 39, 41};
  // Ped states in which the host changes no weapon (entering, leaving a car, ...).
  static constexpr int32_t kBusyStates[] = {16, 17, 22};
  constexpr int32_t kLastSlot = static_cast<int32_t>(kPedWeaponSlotCount) - 1;
  if (slot > kLastSlot) slot -= kLastSlot;
  if (slot < 0) slot += kLastSlot;
  const int16_t mode = kCameraMode.Read(kTheCamera.Addr());
  if (std::find(std::begin(kAimingModes), std::end(kAimingModes), mode) != std::end(kAimingModes)) return;
  if (!CanSelectWeaponSlot(slot)) return;
  const HostAddr ped = GetLocalPlayerPed();
  kPedChosenWeaponSlot.Write(ped, static_cast<uint8_t>(slot));
  const int32_t state = kPedState.Read(ped);
  if (slot != kPedCurrentWeaponSlot.Read(ped) && std::find(std::begin(kBusyStates), std::end(kBusyStates), state) == std::end(kBusyStates)) {
    kPedSetCurrentWeapon(ped, static_cast<uint8_t>(slot));
  }
}
}  // namespace IVControls
