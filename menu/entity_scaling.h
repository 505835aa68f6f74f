#pragma once
// Entity scaling: the player, peds, vehicles and buildings drawn scaled and turned through their render
// matrices, and the camera's scale.

// Every scale vector := (1, 1, 1), every rotation := (0, 0, 0); enable bytes and lifts stay. Chaos effects
// scale fresh vectors each frame from there.
void ResetEntityScales();

// The per-frame passes, from the entity-scaling site before the host draws its entities; each does nothing
// while its enable byte is off.
void ScalePlayerPed();
void ScalePedPool();
void ScalePlayerVehicle();
void ScaleVehiclePool();
void ScaleBuildingPool();
