#pragma once
// Player teleports: where the player is sent (the airport, heaven, the north, below the map, a random vehicle, a
// spot with a car or a taxi), thrown into the air, or let fly free with the trainer's airbreak.
struct CChaosEffect;

// Registry callbacks, in registry order.
void LaunchPlayerStart(CChaosEffect* effect);
void TeleportToNorthBlipStart(CChaosEffect* effect);
void VoidWarpStart(CChaosEffect* effect);
void AirbreakTick(CChaosEffect* effect);
void TeleportToAirportStart(CChaosEffect* effect);
void TeleportToHeavenStart(CChaosEffect* effect);
void IKnowAPlaceAtTheEdgeOfTheRedLightDistrictStart(CChaosEffect* effect);
void TeleportToRandomVehicleStart(CChaosEffect* effect);
void TeleportNoReplaysLRatioStart(CChaosEffect* effect);
void TeleportNoReplaysLRatioTick(CChaosEffect* effect);
void LongVoidWarpTick(CChaosEffect* effect);
void AirportTaxiStart(CChaosEffect* effect);
