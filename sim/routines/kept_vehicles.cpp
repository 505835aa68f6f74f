// The vehicles the game keeps for itself: the helicopter table and the drug-run planes' pointers, and the game's own
// answer to whether it would delete a vehicle.
#include "kit/host_records.h"
#include "kit/host_vehicles.h"
#include "kit/pools.h"
#include "sim/script/runner.h"
#include "sim/state.h"
#include "sim/traffic.h"

namespace sim {
namespace {

constexpr int16_t kPoliceHeliModel = 145, kCesnaModel = 146;
constexpr uint32_t kPoliceHeliSlots = 2;  // [0] and [1]; [2] a script's, [3] Catalina's

// A mission ped inside keeps a vehicle; the player is one.
bool MissionPed(HostAddr ped) { return ped != 0 && (ped == PlayerPed() || kPedCreator.Read(ped) == kCreatedByMission); }

// Nobody getting in or out, no mission ped in a seat, and not a mission's or permanent. The game also refuses a
// vehicle whose occupant is neither driving nor dead: the simulated host keeps no ped states, so never for that.
bool VehicleCanBeDeleted(HostAddr vehicle) {
  if (kVehicleNumGettingIn.Read(vehicle) != 0 || kVehicleGettingOutFlags.Read(vehicle) != 0) return false;
  if (MissionPed(kVehicleDriver.Read(vehicle))) return false;
  for (uint32_t seat = 0; seat < kPassengerSeats; ++seat)
    if (MissionPed(kit::Read<HostAddr>(kVehiclePassengers.At(vehicle, seat)))) return false;
  const uint8_t by = kVehicleOwnership.Read(vehicle);
  return by != kCreatedByMission && by != kCreatedPermanent;
}

void BindKeptVehicles() { kVehicleCanBeDeleted.Simulate(VehicleCanBeDeleted); }

const detail::BootStep kBoot{"kept vehicles", &BindKeptVehicles};

}  // namespace

HostAddr MakePoliceHeli(Vec3 position) {
  for (uint32_t slot = 0; slot < kPoliceHeliSlots; ++slot) {
    const HostAddr at = kHelis.Addr() + slot * 4;
    if (kit::Read<HostAddr>(at) != 0) continue;
    const HostAddr heli = CreateVehicle(kPoliceHeliModel, position);
    if (heli == 0) return 0;
    kVehicleOwnership.Write(heli, kCreatedPermanent);
    kVehicleFlags1F5.Write(heli, static_cast<uint8_t>(kVehicleFlags1F5.Read(heli) | kVehicleLocked));
    kit::Write(at, heli);
    kNumRandomHelis.Write(static_cast<int16_t>(kNumRandomHelis.Read() + 1));
    return heli;
  }
  return 0;
}

HostAddr MakeDrugRunCesna(Vec3 position) {
  const HostAddr cesna = CreateVehicle(kCesnaModel, position);
  if (cesna != 0) kDrugRunCesna.Write(cesna);
  return cesna;
}

// A helicopter or plane the game keeps: in its helicopter table, one of the two drug-run pointers, or permanent (the
// airport's planes, never made again before a load). One a script made and nothing keeps goes as any car.
void CountAircraftDeletion(HostAddr vehicle) {
  const int32_t kind = kVehicleKind.Read(vehicle);
  if (kind != kVehicleKindHeli && kind != kVehicleKindPlane) return;
  bool kept = kVehicleOwnership.Read(vehicle) == kCreatedPermanent || vehicle == kDrugRunCesna.Read() ||
              vehicle == kDropOffCesna.Read();
  for (uint32_t slot = 0; slot < kHeliSlots; ++slot) kept = kept || kit::Read<HostAddr>(kHelis.Addr() + slot * 4) == vehicle;
  if (kept) ++Log().aircraftDeleted;
}

}  // namespace sim
