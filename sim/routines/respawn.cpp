// The game's respawn (its game logic's update): a wasted or busted player is back on his feet at the restart point,
// with what the game takes from him taken, out of his car, no follower's leader any more, and the world around where
// he fell and where he stands up cleared of the game's own traffic, random peds, fires, explosions and projectiles.
// The game's fades and waits before it are not modelled: it all happens in the frame his state says wasted or
// busted. A failed critical mission's restart (597) waits its 4096 ms: the player stands again where the mission
// said, his money and weapons kept.
#include <algorithm>

#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/pools.h"
#include "sim/ped_routines.h"
#include "sim/physics.h"
#include "sim/script/script_world.h"
#include "sim/state.h"
#include "sim/traffic.h"
#include "sim/world.h"

namespace sim::detail {
namespace {

constexpr uint8_t kStateWasted = 1, kStateBusted = 2, kStateFailedCriticalMission = 3;
// When the player info's state last changed (the game's WB time), game ms.
constexpr HostField<uint32_t> kPlayerInfoStateTime{0xDC, kGiven};
constexpr uint32_t kFailedMissionRestartMs = 4096;
// Where 597 puts the player back.
Vec3 g_failedMissionSpot{};
float g_failedMissionHeading = 0.0f;
constexpr int32_t kHospitalBill = 1000;
// What an arrest costs at wanted levels 0-1, 2, ... 6.
constexpr int32_t kBustedFine[] = {100, 100, 200, 400, 600, 900, 1500};
constexpr float kClearRadius = 4000.0f;
constexpr int32_t kMinutesPassed = 720;
constexpr uint8_t kStatusAbandoned = 4, kStatusWrecked = 5;

void ClearWeapons(HostAddr ped) {
  for (uint32_t i = 0; i < kPedWeaponSlotCount; ++i) {
    const HostAddr slot = kPedWeaponSlots.At(ped, i, kPedWeaponSlotSize);
    kWeaponSlotType.Write(slot, 0);
    kWeaponSlotTotalAmmo.Write(slot, 0);
    kWeaponSlotClipAmmo.Write(slot, 0);
  }
  kPedCurrentWeaponSlot.Write(ped, 0);
  kPedChosenWeaponSlot.Write(ped, 0);
}

int32_t WantedLevelOf(HostAddr ped) {
  const HostAddr wanted = kPedWanted.Read(ped);
  return wanted != 0 ? std::clamp(kWantedLevel.Read(wanted), 0, 6) : 0;
}

// A free pass (the free hospital or free jail flag) is used up instead of the money and the weapons.
void TakeWhatTheGameTakes(HostAddr info, HostAddr ped, uint8_t state) {
  const HostField<uint8_t>& pass = state == kStateWasted ? kPlayerInfoFreeHealthcare : kPlayerInfoFreeJail;
  if (pass.Read(info) != 0) {
    pass.Write(info, 0);
    return;
  }
  const int32_t cost = state == kStateWasted ? kHospitalBill : kBustedFine[WantedLevelOf(ped)];
  kPlayerInfoMoney.Write(info, std::max(kPlayerInfoMoney.Read(info) - cost, 0));
  ClearWeapons(ped);
}

// Out of his car: as its driver the car is left abandoned (a wreck stays wrecked), as a passenger out of his seat.
void TakeOutOfCar(HostAddr ped) {
  const HostAddr car = kPedInVehicle.Read(ped) != 0 ? kPedVehicle.Read(ped) : 0;
  if (car != 0) {
    if (kVehicleDriver.Read(car) == ped) {
      kVehicleDriver.Write(car, 0);
      if (EntityStatus(car) != kStatusWrecked) SetEntityStatus(car, kStatusAbandoned);
    }
    for (uint32_t seat = 0; seat < 8; ++seat) {
      const HostAddr at = kVehiclePassengers.At(car, seat);
      if (kit::Read<HostAddr>(at) == ped) kit::Write<HostAddr>(at, 0);
    }
  }
  UnseatPed(ped);
  kPedVehicle.Write(ped, 0);
}

// What the game's RestorePlayerStuffDuringResurrection does that the simulated host models: his fire put out, health
// 100, armour 0, unsafe again (the game's MakePlayerSafe(false), skipped while a delayed 436 counts), damageable (the
// game's SetInitialState), no wanted level.
void RestorePlayerStuff(HostAddr ped) {
  PutOutFireOn(ped);
  kPedHealth.Write(ped, 100.0f);
  kPedArmour.Write(ped, 0.0f);
  MakePlayerUnsafeAtResurrection();
  SetPlayerCanBeDamaged(ped, true);
  if (const HostAddr wanted = kPedWanted.Read(ped)) kWantedLevel.Write(wanted, 0);
}

// 4096 ms after the failed critical mission: out of his car, restored, at the mission's spot (its fade at 2048 ms is
// not modelled).
void RestartAfterFailedMission(HostAddr info) {
  if (kTimeInMilliseconds.Read() - kPlayerInfoStateTime.Read(info) < kFailedMissionRestartMs) return;
  kPlayerInfoState.Write(info, 0);
  kTimeScale.Write(1.0f);  // the game's SetInitialState
  if (const HostAddr ped = PlayerPed()) {
    TakeOutOfCar(ped);
    RestorePlayerStuff(ped);
    kit::Write(kEntityPosition.Addr(ped), g_failedMissionSpot);
    SetEntityHeading(ped, g_failedMissionHeading);
    kit::Write(kEntityMoveSpeed.Addr(ped), Vec3{0.0f, 0.0f, 0.0f});
  }
  ++Log().failedMissionRestarts;
}

}  // namespace

void RespawnPlayerIfDown() {
  const HostAddr info = PlayerInfo(0);
  const uint8_t state = kPlayerInfoState.Read(info);
  if (state == kStateFailedCriticalMission) return RestartAfterFailedMission(info);
  if (state != kStateWasted && state != kStateBusted) return;
  kPlayerInfoState.Write(info, 0);
  // The game's respawn runs at its normal speed.
  EndAdrenaline();
  kTimeScale.Write(1.0f);
  if (const HostAddr ped = PlayerPed()) {
    TakeWhatTheGameTakes(info, ped, state);
    TakeOutOfCar(ped);
    ForgetInterestingVehicles();
    ClearExcitingStuffFromArea(EntityPosition(ped), kClearRadius);
    PassGameClock(kMinutesPassed);
    RestorePlayerStuff(ped);
    // The game's RemoveReferencesToPlayer: no follower keeps him as his leader.
    PedPool().ForEach([ped](HostAddr other) {
      if (kPedLeader.Read(other) == ped) kPedLeader.Write(other, 0);
    });
    kit::Write(kEntityPosition.Addr(ped), kPlayerRestart);
    kit::Write(kEntityMoveSpeed.Addr(ped), Vec3{0.0f, 0.0f, 0.0f});
    ClearExcitingStuffFromArea(kPlayerRestart, kClearRadius);
    if (state == kStateBusted) ClearWeapons(ped);
  }
  // Every reason the player's controls were off is cleared at the respawn's end (a mission's safe scene among them).
  kPadDisabledControls.Write(kPads.Addr(), 0);
  ++Log().respawns;
}

}  // namespace sim::detail

namespace sim {

void RestartCriticalMission(Vec3 at, float headingDegrees) {
  const HostAddr info = PlayerInfo(0);
  kPlayerInfoState.Write(info, detail::kStateFailedCriticalMission);
  detail::kPlayerInfoStateTime.Write(info, kTimeInMilliseconds.Read());
  detail::g_failedMissionSpot = at;
  detail::g_failedMissionHeading = headingDegrees;
}

}  // namespace sim
