// The vehicles the game keeps for itself: the helicopter table and the drug-run planes' pointers, the cars the
// player last entered, the crane's target.
#include <array>
#include <string>

#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_vehicles.h"
#include "kit/pools.h"
#include "sim/script/runner.h"
#include "sim/state.h"
#include "sim/traffic.h"

namespace sim {
namespace {

constexpr int16_t kPoliceHeliModel = 145, kCesnaModel = 146;
constexpr uint32_t kPoliceHeliSlots = 2;  // [0] and [1]; [2] a script's, [3] Catalina's

// The game's list of the cars the player last entered: raw addresses, each with the game's time it was noted.
struct InterestingVehicle {
  HostAddr vehicle = 0;
  uint32_t notedAt = 0;
};
std::array<InterestingVehicle, kInterestingVehicles>& Interesting() {
  static std::array<InterestingVehicle, kInterestingVehicles> list;
  return list;
}

HostAddr& Crane() {
  static HostAddr target = 0;
  return target;
}

void BindKeptVehicleRoutines() {
  kRemoveFromInterestingVehicleList.Simulate([](HostAddr vehicle) {
    RecordEvent("host RemoveFromInterestingVehicleList");
    RemoveFromInterestingVehicleList(vehicle);
  });
  kIsCarTargettedByAnyCrane.Simulate([](HostAddr vehicle) { return vehicle != 0 && vehicle == Crane(); });
}

const detail::BootStep kBoot{"kept vehicles", &BindKeptVehicleRoutines};

}  // namespace

void NoteInterestingVehicle(HostAddr vehicle) {
  if (vehicle == 0 || kVehicleOwnership.Read(vehicle) == kCreatedByMission) return;
  const uint32_t now = kTimeInMilliseconds.Read();
  auto& list = Interesting();
  for (InterestingVehicle& entry : list) {
    if (entry.vehicle != vehicle) continue;
    entry.notedAt = now;
    return;
  }
  InterestingVehicle* taken = &list[0];
  for (InterestingVehicle& entry : list) {
    if (entry.vehicle == 0) {
      taken = &entry;
      break;
    }
    if (entry.notedAt < taken->notedAt) taken = &entry;
  }
  *taken = {vehicle, now};
}

bool IsInterestingVehicle(HostAddr vehicle) {
  for (const InterestingVehicle& entry : Interesting())
    if (vehicle != 0 && entry.vehicle == vehicle) return true;
  return false;
}

void RemoveFromInterestingVehicleList(HostAddr vehicle) {
  for (InterestingVehicle& entry : Interesting())
    if (entry.vehicle == vehicle) entry = {};
}

void ForgetInterestingVehicles() { Interesting() = {}; }

void SetCraneTarget(HostAddr vehicle) { Crane() = vehicle; }
HostAddr CraneTarget() { return Crane(); }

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
