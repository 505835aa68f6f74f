// The host's ped routines of the player effects, the bytes at the sites they switch, and the replays switch.
#include "sim/ped_routines.h"

#include <functional>

#include "kit/code_writer.h"
#include "kit/host_entities.h"
#include "kit/host_patches.h"
#include "kit/host_records.h"
#include "kit/host_sites.h"
#include "kit/host_vars.h"
#include "kit/host_weapon_info.h"
#include "sim/state.h"

namespace sim {

PedRoutinesLog& PedRoutines() {
  static PedRoutinesLog log;
  return log;
}

namespace detail {
namespace {

// The slot's weapon hits at arm's length (fire type 0); a type without a record is no melee weapon.
bool WeaponIsMeleeType(HostAddr slot) {
  const HostAddr info = kGetWeaponInfo(kWeaponSlotType.Read(slot));
  return info != 0 && kWeaponInfoFireType.Read(info) == 0;
}

void PedSelectWeaponSlot(HostAddr ped, int32_t slot) {
  PedRoutines().slotSelections.push_back(ped);
  kPedCurrentWeaponSlot.Write(ped, static_cast<uint8_t>(slot));
}

void PreloadArea(HostAddr position) { PedRoutines().preloadedAreas.push_back(kit::Read<Vec3>(position)); }

void BindPedRoutines() {
  kWeaponIsMeleeType.Simulate(WeaponIsMeleeType);
  kPedSelectWeaponSlot.Simulate(PedSelectWeaponSlot);
  kPreloadArea.Simulate(PreloadArea);
  kit::WriteBytes(kPedModelSite.addr, kPedModelSite.Code());
  for (HostAddr branch : kVoidFallBranches) kit::WriteBytes(branch, kVoidFallBranchOwn);
  kReplaysEnabled.Write(1);
}

const BootStep kBoot{"ped routines", &BindPedRoutines};

}  // namespace

int16_t PedModelThroughHost(int16_t model) {
  static const HostAddr argument = HeapAlloc(4);  // the routine's first stack argument
  kit::Write<int32_t>(argument, model);
  RunSite(kPedModelSite, std::function<void(HostAddr)>([](HostAddr) {}), argument);
  return static_cast<int16_t>(kit::Read<int32_t>(argument));
}

}  // namespace detail
}  // namespace sim
