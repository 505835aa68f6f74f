// The host's ped weapon routines.
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "sim/state.h"

namespace sim::detail {
namespace {

void RemoveAllWeapons(HostAddr ped) {
  for (uint32_t i = 0; i < kPedWeaponSlotCount; ++i) {
    const HostAddr slot = kPedWeaponSlots.At(ped, i, kPedWeaponSlotSize);
    kWeaponSlotType.Write(slot, 0);
    // SwitchToChosenWeapon and FinishPlayerReload cap the clip by this total, so at 0 neither
    // refills it.
    kWeaponSlotTotalAmmo.Write(slot, 0);
  }
  // Both go to 0 together: were the chosen slot left different, SwitchToChosenWeapon would put
  // that emptied slot back in the hand of a player on foot.
  kPedCurrentWeaponSlot.Write(ped, 0);
  kPedChosenWeaponSlot.Write(ped, 0);
}

void BindPedWeaponRoutines() { kPedRemoveAllWeapons.Simulate(RemoveAllWeapons); }

const BootStep kBoot{"ped weapon routines", &BindPedWeaponRoutines};

}  // namespace
}  // namespace sim::detail
