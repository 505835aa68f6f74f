// Actions on the peds and the traffic around the player: killing, deleting and blowing up, and the traffic
// toggles that put every car back the moment they flip.
#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "core/vehicle_clearing.h"
#include "kit/host_records.h"
#include "kit/pools.h"
#include "trainer/menu_actions.h"
#include "trainer/player_options.h"

uint8_t g_bTrafficMultiplier = 0;
uint8_t g_bNoTrafficTraction = 0;
uint8_t g_bRainbowTraffic = 0;

int32_t g_nAreaRange = 25;

namespace {

// Model indices of the police.
constexpr int32_t kFirstCopModel = 1, kLastCopModel = 4;

void Flip(uint8_t& option) { option = !option; }

CVector3 PositionOf(HostAddr entity) { return kit::Read<CVector3>(kEntityPosition.Addr(entity)); }

bool WithinAreaRange(HostAddr entity, const CVector3& centre) {
  float distance = 0.0f;
  Distance(PositionOf(entity), centre, distance);
  return distance < static_cast<float>(g_nAreaRange);
}

void KillPedsExceptPlayer(bool copsOnly) {
  const HostAddr player = GetLocalPlayerPed();
  PedPool().ForEach([&](HostAddr ped) {
    if (ped == player) return;
    const int32_t model = kEntityModelIndex.Read(ped);
    if (copsOnly && (model < kFirstCopModel || model > kLastCopModel)) return;
    kPedHealth.Write(ped, 0.0f);
  });
}

// A vehicle's model record, 0 when its model has none.
HostAddr VehicleModelInfo(HostAddr vehicle) { return GetModelInfo(GetEntityModelIndex(vehicle)); }

}  // namespace

// ---- peds ----

void KillAllPeds() { KillPedsExceptPlayer(false); }
void KillAllCops() { KillPedsExceptPlayer(true); }

void DeletePedsInArea() {
  const HostAddr player = GetLocalPlayerPed();
  if (player == 0) return;
  const CVector3 centre = PositionOf(player);
  PedPool().ForEach([&](HostAddr ped) {
    if (ped != player && WithinAreaRange(ped, centre)) QueuePedForDeletion(ped);
  });
}

// ---- traffic ----

// Below -10 the host sets a car burning until it blows up.
void ExplodeAllCars() {
  VehiclePool().ForEach([](HostAddr vehicle) { kVehicleHealth.Write(vehicle, -10.0f); });
}

// Every vehicle in range but his own that the game's own clearing would take; a message names what stayed and why
// (core/vehicle_clearing.h).
void DeleteVehiclesInArea() {
  const HostAddr player = GetLocalPlayerPed();
  if (player == 0) return;
  const CVector3 centre = PositionOf(player);
  const HostAddr spared = PlayerVehicle();
  CKeptVehicles kept;
  VehiclePool().ForEach([&](HostAddr vehicle) {
    if (vehicle != spared && WithinAreaRange(vehicle, centre) && kept.MayGo(vehicle)) QueueVehicleForDeletion(vehicle);
  });
  kept.ShowMessage();
}

// The per-frame step holds the densities while the option is on; switched off, what stood before comes back at once.
void ToggleTrafficMultiplier() {
  Flip(g_bTrafficMultiplier);
  ApplyTrafficMultiplier();
}

void ToggleNoTrafficTraction() {
  Flip(g_bNoTrafficTraction);
  VehiclePool().ForEach([](HostAddr vehicle) {
    const HostAddr info = VehicleModelInfo(vehicle);
    if (info != 0 && kModelInfoVehicleType.Read(info) == 0) kVehicleTraction.Write(vehicle, 1.0f);
  });
}

// Every car takes its model's first colour pair back, the colours the rainbow does not hold.
void ToggleRainbowTraffic() {
  Flip(g_bRainbowTraffic);
  VehiclePool().ForEach([](HostAddr vehicle) {
    const HostAddr info = VehicleModelInfo(vehicle);
    if (info != 0) ScriptSetCarColours(vehicle, kModelInfoColour1.Read(info), kModelInfoColour2.Read(info));
  });
}
