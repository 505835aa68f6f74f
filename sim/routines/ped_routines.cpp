// The host's ped routines of the player effects and the control scheme, the bytes at the sites they switch, and the replays switch.
#include "sim/ped_routines.h"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>

#include "kit/code_writer.h"
#include "kit/host_entities.h"
#include "kit/host_patches.h"
#include "kit/host_records.h"
#include "kit/host_sites.h"
#include "kit/host_vars.h"
#include "kit/host_weapon_info.h"
#include "kit/host_world_effects.h"
#include "kit/pad_words.h"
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

constexpr int32_t kFireTypeProjectile = 2;
constexpr float kDrivebyRocketSpeed = 2.0f;  // units per 1/50 s

// With a vehicle in PadActionVehicle and the fire word held, the weapon in hand fires from the vehicle along the
// ped's forward row, a round at a time at its firing rate: a projectile weapon launches its projectile from above
// the vehicle.
void PedHandlePad(HostAddr ped, HostAddr pad) {
  const HostAddr vehicle = kPadActionVehicle.Read();
  const Vec3 forward = kit::Read<Vec3>(kEntityMatrix.Addr(ped) + kMatrixForward);
  PedRoutines().padHandlings.push_back({ped, vehicle, forward, kPedHeading.Read(ped)});
  if (vehicle == 0 || pad_words::Word(pad, pad_words::kFire) == 0) return;
  const HostAddr weapon = kPedWeaponSlots.At(ped, kPedCurrentWeaponSlot.Read(ped), kPedWeaponSlotSize);
  const HostAddr info = kGetWeaponInfo(kWeaponSlotType.Read(weapon));
  const uint32_t now = kTimeInMilliseconds.Read();
  if (info == 0 || kWeaponSlotState.Read(weapon) != 0 || kWeaponSlotClipAmmo.Read(weapon) <= 0 ||
      now < kWeaponSlotTime.Read(weapon))
    return;
  kWeaponSlotClipAmmo.Write(weapon, kWeaponSlotClipAmmo.Read(weapon) - 1);
  kWeaponSlotTotalAmmo.Write(weapon, kWeaponSlotTotalAmmo.Read(weapon) - 1);
  kWeaponSlotTime.Write(weapon, now + static_cast<uint32_t>(kWeaponInfoFiringRate.Read(info)));
  if (kWeaponInfoFireType.Read(info) != kFireTypeProjectile) return;
  const Vec3 at = EntityPosition(vehicle);
  kFireProjectileAt(ped, kWeaponSlotType.Read(weapon), at.x + forward.x * 3.0f, at.y + forward.y * 3.0f,
                    at.z + 1.5f + forward.z * 3.0f, kDrivebyRocketSpeed);
}

HostAddr PlayAnimation(HostAddr clump, int32_t group, int32_t animation, float blend) {
  PedRoutines().animationCalls.push_back("PlayAnimation " + std::to_string(clump) + " " + std::to_string(group) + " " +
                                         std::to_string(animation) + " " + std::to_string(static_cast<int>(blend)));
  static const HostAddr record = HeapAlloc(0x40);
  return record;
}

void BindPedRoutines() {
  kWeaponIsMeleeType.Simulate(WeaponIsMeleeType);
  kPedSelectWeaponSlot.Simulate(PedSelectWeaponSlot);
  kPreloadArea.Simulate(PreloadArea);
  kPedHandlePad.Simulate(PedHandlePad);
  kPlayAnimation.Simulate(PlayAnimation);
  kPedAnimStepA.Simulate([](HostAddr) { PedRoutines().animationCalls.emplace_back("PedAnimStepA"); });
  kPedAnimStepB.Simulate([](HostAddr) { PedRoutines().animationCalls.emplace_back("PedAnimStepB"); });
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

void FinishPlayerReload() {
  const HostAddr ped = PlayerPed();
  if (ped == 0) return;
  const HostAddr weapon = kPedWeaponSlots.At(ped, kPedCurrentWeaponSlot.Read(ped), kPedWeaponSlotSize);
  constexpr int32_t kReloading = 2;
  if (kWeaponSlotState.Read(weapon) != kReloading || kTimeInMilliseconds.Read() < kWeaponSlotTime.Read(weapon)) return;
  const HostAddr info = kGetWeaponInfo(kWeaponSlotType.Read(weapon));
  const int32_t clip = info != 0 ? kWeaponInfoClipSize.Read(info) : 0;
  kWeaponSlotClipAmmo.Write(weapon, std::min(clip, kWeaponSlotTotalAmmo.Read(weapon)));
  kWeaponSlotState.Write(weapon, 0);
}

HostAddr PedClumpOfSlot(HostAddr ped) {
  static std::unordered_map<HostAddr, HostAddr> clumps;
  HostAddr& clump = clumps[ped];
  if (clump == 0) clump = HeapAlloc(0x40);
  return clump;
}

}  // namespace detail
}  // namespace sim
