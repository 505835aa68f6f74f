#pragma once
// The deals game, played in the live world: the player drives an ice-cream van, nearby peds become customers,
// and a customer who stays near the van long enough completes a deal (money, and every fifth deal a wanted star).
// Two variants share the rules and keep their own state: "Forced Distribution", which lasts until enough deals
// are done and survives a restart through Pandrel/Save.ini, and the deals minigame, which pays in seconds of no
// chaos when it ends.
#include <cstddef>
#include <cstdint>

#include "chaos/effect_handle.h"

// What the game asks of the chaos effects, which live on the floor above and set this when they load. A query
// left empty answers false.
struct DistributionEffectQueries {
  bool (*geoguessrRuns)() = nullptr;  // the player is sent elsewhere: the van is lost
  bool (*vanSpawnHeld)() = nullptr;   // an effect takes the player out of vehicles or out of his control
  bool (*playerIgnored)() = nullptr;  // peds ignore the player: nobody comes to buy
};
// The game's state between plays; a play's own (van, customers, intro) is the variant's, in the .cpp.
struct DealsState {
  uint8_t forcedActive = 0;      // "Forced Distribution" runs: from its start to its end
  uint8_t minigameActive = 0;    // the deals minigame runs
  uint8_t tampered = 0;          // the forced count was changed behind its setter: no requirement can be met
  uint8_t forcedEverActive = 0;  // the forced mode has run in this save (saved)
  int32_t forcedDeals = 0;       // deals done in "Forced Distribution"
  int32_t minigameDeals = 0;     // deals done in the deals minigame
  // The two guard copies of the forced count, each its own fixed derivation of it (those of 0 at first).
  uint32_t guardA = 0x6D2B79F5u, guardB = 0x1234u;
  bool loadPending = true;  // Pandrel/Save.ini is read once chaos may run
  double saveTimer = 3.0;   // seconds since the last write
  DistributionEffectQueries queries{};
};
extern DealsState g_Deals;
// The runner's sessions read fields by their place ("g_Deals+1", the minigame's flag; "g_Deals+4", the forced
// count).
static_assert(offsetof(DealsState, minigameActive) == 1);
static_assert(offsetof(DealsState, forcedDeals) == 4);
bool IsForcedDistributionActive();
bool IsDistributionMinigameActive();
bool WasForcedDistributionEverActive();

// Sets the forced count with its guard copies; DistributionDealsIntact tells whether they still agree.
void SetDistributionDeals(int32_t deals);
void SetDistributionMinigameDeals(int32_t deals);
// Adds to both counts through their setters.
void AddDistributionDeals(int32_t deals);
bool DistributionDealsIntact();
// Deals the forced mode asks for at the chaos difficulty; unreachable once tampered with.
int32_t GetRequiredDistributionDeals();
// The deal count of the mode that runs: the minigame's while it is active, else the forced mode's while that is
// active, else 0.
int32_t GetDistributionDeals();
bool HasOver9Deals();
bool HasOver34Deals();
// Seconds of no chaos the minigame's deals earn: 60 for every full 5.
int32_t GetDistributionMinigameRewardSeconds();

void StartForcedDistribution();
void StartDistributionMinigame();
// At the game's restart (a new game or a load): the vans, customers and customers' blips of both variants are of the
// world before; each is dropped without a command, and a play that had its van ends as when the van is lost.
void ForgetDealsEntitiesAtRestart();

// The effect that starts the forced mode; the mode switches it off once it has run.
inline constinit EffectHandle kForcedDistributionEffect{"Forced Distribution"};

void SetDistributionEffectQueries(const DistributionEffectQueries& queries);
