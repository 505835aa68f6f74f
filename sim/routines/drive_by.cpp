// The game's own drive-by: in its world step, the car the player drives at the player status fires the Uzi in his
// hand to the side the camera looked to in the last frame; each frame the camera looks no way aside, the clip is
// filled again.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_weapon_info.h"
#include "kit/pad_words.h"
#include "kit/pools.h"
#include "sim/physics.h"
#include "sim/state.h"
#include "sim/world.h"

namespace sim::detail {
namespace {

constexpr int32_t kUzi = 3;
constexpr int32_t kAutomobileKind = 0;
constexpr uint8_t kPlayerStatus = 0;
constexpr uint32_t kDriveByIntervalMs = 70;
// Where a shot leaves the car: this far out to its side, this far above the car's position.
constexpr float kMuzzleOut = 1.2f, kMuzzleUp = 0.8f;

// The camera's look flags as its last process left them (kept here: the camera record's own are not known).
DriveByLook& Look() {
  static DriveByLook look = DriveByLook::kAhead;
  return look;
}

// The ped's heading turned a quarter to the side: the host's heading 0 faces +y and grows turning left.
Vec3 SideOf(float heading, DriveByLook look) {
  const float side = heading + (look == DriveByLook::kLeft ? 1.0f : -1.0f) * std::numbers::pi_v<float> / 2.0f;
  return {-std::sin(side), std::cos(side), 0.0f};
}

void FillClip(HostAddr weapon) {
  const int32_t clip = kWeaponInfoClipSize.Read(kGetWeaponInfo(kUzi));
  kWeaponSlotClipAmmo.Write(weapon, std::min(clip, kWeaponSlotTotalAmmo.Read(weapon)));
}

void DriveBy(HostAddr vehicle, HostAddr driver) {
  RecordEvent("host DoDriveByShootings");
  const HostAddr weapon = kPedWeaponSlots.At(driver, kPedCurrentWeaponSlot.Read(driver), kPedWeaponSlotSize);
  if (kWeaponSlotType.Read(weapon) != kUzi) return;
  const DriveByLook look = Look();
  if (look == DriveByLook::kAhead) {
    FillClip(weapon);
    return;
  }
  const uint32_t now = kTimeInMilliseconds.Read();
  if (pad_words::Word(kPads.Addr(), pad_words::kFire) == 0 || now <= kWeaponSlotTime.Read(weapon)) return;
  if (kWeaponSlotClipAmmo.Read(weapon) > 0) {
    kWeaponSlotClipAmmo.Write(weapon, kWeaponSlotClipAmmo.Read(weapon) - 1);
    kWeaponSlotTotalAmmo.Write(weapon, std::max(0, kWeaponSlotTotalAmmo.Read(weapon) - 1));
    const Vec3 direction = SideOf(kPedHeadingCurrent.Read(driver), look);
    const Vec3 at = EntityPosition(vehicle);
    const Vec3 from{at.x + direction.x * kMuzzleOut, at.y + direction.y * kMuzzleOut, at.z + kMuzzleUp};
    Log().driveByShots.push_back({driver, vehicle, look, from, direction, now});
  }
  kWeaponSlotTime.Write(weapon, now + kDriveByIntervalMs);
}

}  // namespace

void TakeCameraLookFlags() {
  const HostAddr pad = kPads.Addr();
  const bool left = pad_words::Word(pad, pad_words::kLookLeft) != 0;
  const bool right = pad_words::Word(pad, pad_words::kLookRight) != 0;
  Look() = left == right ? DriveByLook::kAhead : left ? DriveByLook::kLeft : DriveByLook::kRight;
}

void DoDriveByShootings() {
  const HostAddr player = PlayerPed();
  if (player == 0) return;
  VehiclePool().ForEach([&](HostAddr vehicle) {
    if (kVehicleDriver.Read(vehicle) != player || EntityStatus(vehicle) != kPlayerStatus ||
        kVehicleKind.Read(vehicle) != kAutomobileKind)
      return;
    DriveBy(vehicle, player);
  });
}

}  // namespace sim::detail
