/*
 * Decides whether a vehicle may be deleted and tallies those that may not. WhyTheGameKeeps puts a
 * vehicle through a chain of tests, fed by the seat and garage checks above it, and returns the
 * first reason that holds. CKeptVehicles::MayGo asks it once per vehicle and counts the refusals,
 * which Describe turns into the text ShowMessage puts up. Nothing here sets the counts back to
 * zero, so each deletion needs a fresh object.
 */
#include "core/vehicle_clearing.h"

#include "core/host_helpers.h"
#include "kit/host_records.h"
#include "kit/host_vehicles.h"
#include "kit/pools.h"

namespace {

// Someone of the game's in a seat (the player left out: he is taken out first), a live ped.
HostAddr Occupant(HostAddr ped, HostAddr player) { return ped != 0 && ped != player && PedPool().Contains(ped) ? ped : 0; }

// Asks the driver first, then each passenger seat, and stops at the first match. Empty seats, the
// player and pointers outside the ped pool never reach the test.
template <class Test>
bool AnyOccupant(HostAddr vehicle, HostAddr player, Test test) {
  if (const HostAddr driver = Occupant(kVehicleDriver.Read(vehicle), player); driver != 0 && test(driver)) return true;
  for (uint32_t seat = 0; seat < kPassengerSeats; ++seat) {
    const HostAddr passenger = Occupant(kit::Read<HostAddr>(kVehiclePassengers.At(vehicle, seat)), player);
    if (passenger != 0 && test(passenger)) return true;
  }
  return false;
}

bool IsMissionPed(HostAddr ped) { return kPedCreator.Read(ped) == kCreatedByMission; }
// The game deletes a car whose occupants all sit driving or lie dead, and none in the middle of anything else
// (getting in or out, dragged out, arrested).
bool IsBusyInSeat(HostAddr ped) {
  const int32_t state = kPedState.Read(ped);
  return state != kPedStateDriving && state != kPedStateDead;
}

}  // namespace

bool StandsInHideout(HostAddr vehicle) { return kIsPointWithinHideOutGarage(kEntityPosition.Addr(vehicle)); }

bool IsPointInHideout(const CVector3& point) {
  // The host routine takes an address, so the point is copied into a buffer; being static, it is
  // overwritten by every call.
  static HostBuffer<CVector3> asked;
  *asked = point;
  return kIsPointWithinHideOutGarage(asked.Addr());
}

// The order decides which reason is reported: a locked helicopter counts as a helicopter, and an
// unlocked permanent car outside a garage with a mission ped inside counts as mission, not saved.
VehicleKeep WhyTheGameKeeps(HostAddr vehicle) {
  switch (kVehicleKind.Read(vehicle)) {
    case kVehicleKindTrain: return VehicleKeep::kCarriage;
    case kVehicleKindHeli: return VehicleKeep::kHelicopter;
    case kVehicleKindPlane: return VehicleKeep::kPlane;
    default: break;
  }
  if (StandsInHideout(vehicle)) return VehicleKeep::kInGarage;
  if (kVehicleFlags1F5.Read(vehicle) & kVehicleLocked) return VehicleKeep::kLocked;
  const HostAddr player = GetLocalPlayerPed();
  const uint8_t madeBy = kVehicleOwnership.Read(vehicle);
  if (madeBy == kCreatedByMission || AnyOccupant(vehicle, player, IsMissionPed)) return VehicleKeep::kMission;
  if (madeBy == kCreatedPermanent) return VehicleKeep::kSaved;
  if (kVehicleNumGettingIn.Read(vehicle) != 0 || kVehicleGettingOutFlags.Read(vehicle) != 0 ||
      AnyOccupant(vehicle, player, IsBusyInSeat) || kIsCarTargettedByAnyCrane(vehicle))
    return VehicleKeep::kInUse;
  if (!IsNamedInSeats(vehicle, player) && !kVehicleCanBeDeleted(vehicle)) return VehicleKeep::kInUse;
  return VehicleKeep::kCleared;
}

bool CKeptVehicles::MayGo(HostAddr vehicle) {
  const VehicleKeep why = WhyTheGameKeeps(vehicle);
  if (why == VehicleKeep::kCleared) return true;
  // The enum value is the index, so slot 0, kCleared, stays zero.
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

// Rows of kWords are found by VehicleKeep's value, so a new reason needs its row at the same
// position. A single plane gives total 1 and counts_[3] 1, hence "1 vehicle kept: 1 plane".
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
