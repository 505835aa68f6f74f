#include "core/vehicle_clearing.h"

#include "core/host_helpers.h"
#include "kit/host_records.h"
#include "kit/host_vehicles.h"
#include "kit/pools.h"

namespace {

bool IsMissionPed(HostAddr ped, HostAddr player) {
  return ped != 0 && ped != player && PedPool().Contains(ped) && kPedCreator.Read(ped) == kCreatedByMission;
}

bool HasMissionPedInside(HostAddr vehicle, HostAddr player) {
  if (IsMissionPed(kVehicleDriver.Read(vehicle), player)) return true;
  for (uint32_t seat = 0; seat < kPassengerSeats; ++seat)
    if (IsMissionPed(kit::Read<HostAddr>(kVehiclePassengers.At(vehicle, seat)), player)) return true;
  return false;
}

// The game asks it of the position in the vehicle's own matrix, as its clearing does.
bool IsInHideoutGarage(HostAddr vehicle) { return kIsPointWithinHideOutGarage(kEntityPosition.Addr(vehicle)); }

}  // namespace

VehicleKeep WhyTheGameKeeps(HostAddr vehicle) {
  switch (kVehicleKind.Read(vehicle)) {
    case kVehicleKindTrain: return VehicleKeep::kCarriage;
    case kVehicleKindHeli: return VehicleKeep::kHelicopter;
    case kVehicleKindPlane: return VehicleKeep::kPlane;
    default: break;
  }
  if (IsInHideoutGarage(vehicle)) return VehicleKeep::kInGarage;
  if (kVehicleFlags1F5.Read(vehicle) & kVehicleLocked) return VehicleKeep::kLocked;
  const HostAddr player = GetLocalPlayerPed();
  const uint8_t madeBy = kVehicleOwnership.Read(vehicle);
  if (madeBy == kCreatedByMission || HasMissionPedInside(vehicle, player)) return VehicleKeep::kMission;
  if (madeBy == kCreatedPermanent) return VehicleKeep::kSaved;
  if (kVehicleNumGettingIn.Read(vehicle) != 0 || kVehicleGettingOutFlags.Read(vehicle) != 0) return VehicleKeep::kInUse;
  if (!IsNamedInSeats(vehicle, player) && !kVehicleCanBeDeleted(vehicle)) return VehicleKeep::kInUse;
  return VehicleKeep::kCleared;
}

bool CKeptVehicles::MayGo(HostAddr vehicle) {
  const VehicleKeep why = WhyTheGameKeeps(vehicle);
  if (why == VehicleKeep::kCleared) return true;
  ++counts_[static_cast<int>(why)];
  return false;
}

void CKeptVehicles::ShowMessage() const {
  constexpr int32_t kMessageMs = 5000;
  if (Total() != 0) ShowTimedMessage(Describe().c_str(), kMessageMs);
}

int CKeptVehicles::Total() const {
  int total = 0;
  for (int count : counts_) total += count;
  return total;
}

std::string CKeptVehicles::Describe() const {
  struct Words {
    const char* one;
    const char* many;
  };
  // Nouns for the kinds, words a player reads as "kept because" for the rest.
  static constexpr Words kWords[kVehicleKeepReasons] = {
      {"", ""},
      {"carriage", "carriages"},
      {"helicopter", "helicopters"},
      {"plane", "planes"},
      {"in a garage", "in a garage"},
      {"locked", "locked"},
      {"mission", "mission"},
      {"saved", "saved"},
      {"in use", "in use"},
  };
  const int total = Total();
  if (total == 0) return {};
  std::string text = std::to_string(total) + (total == 1 ? " vehicle kept:" : " vehicles kept:");
  const char* separator = " ";
  for (int why = 1; why < kVehicleKeepReasons; ++why) {
    const int count = counts_[why];
    if (count == 0) continue;
    text += separator + std::to_string(count) + " " + (count == 1 ? kWords[why].one : kWords[why].many);
    separator = ", ";
  }
  return text;
}
