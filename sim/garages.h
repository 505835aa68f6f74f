#pragma once
// The player's hideout garage (routines/garages.cpp): one, a box the game's IsPointWithinHideOutGarage answers for.
// As the game's: its door stores the cars standing inside when it closes (at most six, only those reaching no more
// than 1 past the box), deleting every car inside but a mission's, and it makes them again, as random traffic, when
// the player comes near with the door shut; a stored car deleted or carried out while it stood in the world is lost
// for good, and a save keeps the loss. The door here opens and shuts by the player's distance (sim/HOST.md); a save
// shuts it first.
#include <cstdint>
#include <vector>

#include "kit/host_memory.h"
#include "sim/world.h"

namespace sim {

inline constexpr Vec3 kHideoutMin{770.0f, -960.0f, 30.0f}, kHideoutMax{782.0f, -948.0f, 45.0f};
inline constexpr float kHideoutFloor = 34.75f;  // the island's ground under it, where its walls stand
// Where a player stands for the door: beside it (8 east of the box, near enough that it opens), and down the road
// (far enough that it shuts and the stored cars are not made).
inline constexpr Vec3 kBesideHideoutDoor{790.0f, -954.0f, 35.75f}, kDownTheRoadFromHideout{811.875f, -880.0f, 35.75f};

bool IsPointWithinHideOutGarage(Vec3 point);
// The vehicles whose position stands in the garage's box, in pool order.
std::vector<HostAddr> VehiclesInHideoutGarage();

// What the garage keeps, which a save keeps with it.
struct StoredCar {
  int16_t model = 0;
  Vec3 position;
  float heading = 0.0f;  // radians, 0 facing +y
  uint8_t colour1 = 0, colour2 = 0;
};
struct HideoutGarage {
  bool doorOpen = false;
  bool carsMade = false;  // the stored cars stand in the world (made since the door last closed)
  std::vector<StoredCar> stored;
};
HideoutGarage& Hideout();
// A new game's garage: shut and empty.
void ResetHideoutGarage();

// Each unpaused frame, in the world step: the door opens or shuts by the player's distance, storing what stands inside
// as it shuts, and the stored cars are made when he comes near while it is shut.
void UpdateHideoutGarage();
// A save's first work: a door not shut shuts, storing and deleting what stands inside, and the cars blocking it from
// outside (across the east side, not a mission's) are deleted.
void ShutHideoutForSave();

}  // namespace sim
