#pragma once
// Entity scaling: the player, peds, vehicles and buildings drawn stretched, mirrored or turned by rewriting the
// render matrix the host draws each with, once a frame before it draws them. The entity's own matrix is never
// written. Scales are per axis (1 plain), rotations in degrees.
#include <cstdint>

#include "core/host_holds.h"
#include "core/maths.h"
#include "kit/host_memory.h"

extern uint8_t g_bPlayerScale, g_bPedScale, g_bPlayerCarScale, g_bCarScale, g_bBuildingScale;
extern CVector3 g_vPlayerScale, g_vPedScale, g_vPlayerCarScale, g_vCarScale, g_vBuildingScale, g_vObjectScale;
extern CVector3 g_vPlayerRotation, g_vPedRotation, g_vPlayerCarRotation, g_vCarRotation, g_vBuildingRotation,
    g_vObjectRotation;
// The lifts: a ped's or vehicle's lift is |scale z| × base − base with these bases.
extern float g_fPedScaleHeightFactor, g_fPlayerCarScaleZOffset, g_fCarScaleZOffset, g_fBuildingScaleZOffset;
extern float g_fCarHoverHeight;
// A chaos effect's fixed lift of the player ped, used instead of the computed one.
extern uint8_t g_bPlayerScaleFixedLift;
extern float g_fPlayerScaleFixedLift;
// "Fix Scale to Player Position" and "Fix Scale to Ground": the world-scaling mode, which scales the entities'
// places about the player (or the ground below him) too.
extern uint8_t g_bFixScaleToPlayer, g_bFixScaleToGround;
// The world-scaling mode's last ground lookup: the height asked for and the ground found.
extern float g_fScaleGroundRefZ, g_fScaleGroundZ;
// Whether the building pass scaled in its previous call (switched off, it gives the buildings back once).
extern uint8_t g_bBuildingScaleApplied;

// Rewrites the entity's render matrix from its own matrix with the scale, rotation (degrees) and lift.
void ApplyEntityScale(HostAddr entity, CVector3 scale, CVector3 rotation, float lift);

// The per-frame passes, from the entity-scaling site before the host draws its entities, in this order; each
// does nothing while its enable byte is off (but for the building pass's one restore).
void ScalePlayerPed();
void ScalePedPool();
void ScalePlayerVehicle();
void ScaleVehiclePool();
void ScaleBuildingPool();

// Every scale vector := (1, 1, 1), every rotation := (0, 0, 0), the camera's too; enable bytes and lifts stay.
// Chaos effects scale fresh vectors each frame from there.
void ResetEntityScales();

// ---- what chaos effects change, each frame from that reset ----
enum class ScalePass { kPlayer, kPeds, kPlayerCar, kCars, kBuildings };
void SetScalePass(ScalePass pass, bool on);
bool IsScalePassOn(ScalePass pass);
// Each pass's switch as effects hold it and the player's rows set it (core/host_holds.h).
SharedHostValue<uint8_t>& ScalePassHold(ScalePass pass);
// This frame's scale times the factors, axis by axis.
void StretchScalePass(ScalePass pass, CVector3 factors);
// Degrees added to this frame's rotation.
void TurnScalePass(ScalePass pass, CVector3 degrees);
// One vehicle's own factors this frame, on top of the vehicles' scale, for an effect that changed only some of
// them; the vehicle pass must be on to draw them.
void StretchOneVehicle(HostAddr vehicle, CVector3 factors);
// At the game's restart (a new game or a load): this frame's vehicles of their own are of the world before.
void ForgetOneVehicleStretchesAtRestart();
// The lifts' bases and the fixed lifts above.
void SetPedScaleHeightFactor(float base);
void SetCarScaleZOffset(float base);
void SetBuildingScaleZOffset(float base);
void SetCarHoverHeight(float height);
void SetPlayerFixedLift(bool on, float lift);
void SetFixScaleToPlayer(bool on);
void SetFixScaleToGround(bool on);
