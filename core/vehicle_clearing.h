#pragma once
// What the game's own clearing of vehicles leaves standing: the one rule every place of the module that deletes
// vehicles it did not make follows ("Delete All Cars", "Phantom Traffic", "Delete Car", the trainer's area delete,
// the deals van's swap, and the deletion step that runs them all). The game's DELETE_CAR deletes anything, but the
// game itself deletes only what it can spare: the train's carriages are made only at its start, helicopters and
// planes stay named in its own tables (which go on writing through the freed slot), a mission's car goes from under
// its script, a crane's target from under the crane, and a hideout's door stores only the cars standing inside when
// it closes, so a stored car deleted while the door is open is lost for good (and a save keeps the loss).
#include <cstdint>
#include <string>

#include "core/maths.h"
#include "kit/host_memory.h"
#include "kit/pools.h"

// A vehicle standing inside a hideout garage, asked by the position in its own matrix as the game's clearing asks. The
// clearing's rule and every place that moves every vehicle share it: a stored car carried out of its garage is
// ordinary traffic, which the door stores nothing of and the game's distance removal deletes.
bool StandsInHideout(HostAddr vehicle);
// A point inside a hideout garage: a place that moves every vehicle puts none there, since the door stores only six
// of what stands inside and deletes the rest, the player's own among them.
bool IsPointInHideout(const CVector3& point);

// Every vehicle of the pool but those standing in a hideout, for the places that move them all.
template <class F>
void ForEachVehicleOutsideHideouts(F&& visit) {
  VehiclePool().ForEach([&](HostAddr vehicle) {
    if (!StandsInHideout(vehicle)) visit(vehicle);
  });
}

// Why the game would keep a vehicle, the first that holds in this order.
enum class VehicleKeep : uint8_t {
  kCleared,     // the game would delete it
  kCarriage,    // kind 2: the train's
  kHelicopter,  // kind 3
  kPlane,       // kind 4
  kInGarage,    // inside a hideout garage
  kLocked,
  kMission,     // made by a mission, or a mission's ped inside
  kSaved,       // made permanent (the trainer's saved car)
  kInUse,       // someone getting in or out or neither driving nor dead inside, a crane's target, or whatever else
                // the game's CanBeDeleted refuses
};
inline constexpr int kVehicleKeepReasons = 9;

// The player in a seat keeps no vehicle here: the module takes him out before it deletes one (TakePlayerOutOfSeats).
// What the game's CanBeDeleted refuses is read from the vehicle's record first, so that its reason can be named; the
// routine itself is asked only while he is not inside, since it counts him as a mission ped.
VehicleKeep WhyTheGameKeeps(HostAddr vehicle);
inline bool TheGameWouldClear(HostAddr vehicle) { return WhyTheGameKeeps(vehicle) == VehicleKeep::kCleared; }

// The vehicles one deletion left, by why, for the message that names them.
class CKeptVehicles {
 public:
  // True when the game would clear the vehicle; else it is counted under its reason.
  bool MayGo(HostAddr vehicle);
  // "3 vehicles kept: 1 helicopter, 2 locked", the reasons in VehicleKeep's order; empty when none was kept.
  std::string Describe() const;
  // That text on screen for a few seconds, when any was kept.
  void ShowMessage() const;

 private:
  int Total() const;

  int counts_[kVehicleKeepReasons] = {};
};
