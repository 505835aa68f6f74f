#pragma once
// Flying vehicles ("Flying Handling"): the player's vehicle, whatever its kind, flown under one of five flight
// models on a motion state of the module's own, written back into the host vehicle every frame.
#include <array>
#include <cstdint>

#include "core/maths.h"

extern uint8_t g_bFlyingHandling;
// Flying vehicles' settings: physics, the flight model (0 to 4) and the kinds of vehicle that fly.
extern uint8_t g_bFlyingAffectedByPhysics;
extern int32_t g_nFlightModel;
extern uint8_t g_bFlyingAffectCars, g_bFlyingAffectBikes, g_bFlyingAffectBoats, g_bFlyingAffectHelis,
    g_bFlyingAffectPlanes;
extern uint8_t g_bFlyingInvertPlaneY;
extern uint8_t g_bFlyingUseHeightLimits;
extern float g_fDodoHeightLimit, g_fVCHeliHeightLimit, g_fVCPlaneHeightLimit;
// World-axis factors on the move speed the host sees and the position moves by; the state's own stays unscaled.
extern CVector3 g_FlyingVelocityMultiplier;
inline constexpr int32_t kFlightModelCount = 5;

// One flying line: the flight coefficients of a vehicle, read from "$ ID" and 18 numbers.
struct CFlyingHandlingLine {
  char name[64];
  uint8_t set;  // 0 heli, 1 plane
  uint8_t isHydra, isVortex;
  float thrust, thrustFalloff, yawForce, yawStability, sideSlip, rollForce, rollStability, pitchForce,
      pitchStability, formLift, attackLift, moveDamping;
  float fixedFactorA, fixedFactorB, windFactor;
  CVector3 turnDamping, turnDrag;

  // A null display name leaves "Default".
  CFlyingHandlingLine(uint8_t lineSet, const char* displayName, const char* text);
};

// One vehicle line in the host's handling format: what the flight models take from it.
struct CVehicleHandlingLine {
  float mass;
  CVector3 dimensions, centreOfMass;
  float steeringLock;  // degrees
  float turnMass;      // derived from the dimensions and the mass

  explicit CVehicleHandlingLine(const char* text);
};

// The built-in lines, built when the module loads.
extern const CVehicleHandlingLine g_DodoVehicleLine, g_MaverickVehicleLine, g_SeaplaneVehicleLine;
extern const CFlyingHandlingLine g_VCHeliDefaultLine, g_VCPlaneDefaultLine, g_SAPlaneDefaultLine;
extern const std::array<CFlyingHandlingLine, 24> g_aSABuiltLines;  // every SA line, in SelectLineByIndex's order
const CFlyingHandlingLine& SAHeliDefaultLine();                     // the numbers of "Maverick"
extern const std::array<const CFlyingHandlingLine*, 6> g_aVCHeliLines;
extern const std::array<const CFlyingHandlingLine*, 19> g_aSALines;  // the ten planes, then the nine helis

// The lines the flying vehicles take, or none for the default handling.
extern const CFlyingHandlingLine* g_pVCHeliLine;
extern const CFlyingHandlingLine* g_pSAHeliLine;
extern const CFlyingHandlingLine* g_pSAPlaneLine;

// The flying state: the module's copy of the vehicle's motion, game thread only.
extern CMatrix4 g_FlyingMatrix, g_LastGoodFlyingMatrix;
extern CVector3 g_FlyingMoveSpeed, g_FlyingTurnSpeed, g_LastGoodMoveSpeed, g_LastGoodTurnSpeed;
extern float g_fFlyingMass, g_fFlyingTurnMass;
extern CVector3 g_FlyingCentreOfMass;
extern const CVehicleHandlingLine* g_pVehicleLine;
extern const CFlyingHandlingLine* g_pFlyingLine;
extern uint8_t g_bFlyingReloadState;
extern float g_fFlyingSteer, g_fFlyingSteerAngle;
extern float g_fVCHeliRotor;  // the VC heli's spin-up, never reset

namespace FlyingHandling {
void Update();
// Points the setting at the last line named `name` in the VC heli list or the SA list; a name of no line leaves
// it alone.
void LoadLineSetting(const CFlyingHandlingLine*& setting, const char* name, bool vcList);
// 1..24: that SA line for both SA selections; anything else clears both.
void SelectLineByIndex(int index);
// The submenu row "Flying Handling" at the level and, entered, its page one level deeper.
void BuildMenuPage(int level, const char* hint);
void AddLineSelector(int level, uint8_t set, const char* label, const CFlyingHandlingLine** selection,
                     const CFlyingHandlingLine* const* list, int count);
void BuildAffectMenuRows(int level);

// Shared by the flight models; points are relative to the vehicle's origin, in world axes.
void ApplyMoveForce(CVector3 force);
void ApplyTurnForce(CVector3 force, CVector3 point);
CVector3 GetSpeedAtPoint(CVector3 point);
float GetTimeStepUnits();
float GetAccelerateInput();
float GetBrakeInput();
float GetSteerInput();
float GetPitchInput();
bool GetRudderLeftInput();
bool GetRudderRightInput();
bool AreControlsDisabled();

void LoadStateFromVehicle();
void StoreStateToVehicle();
void ProcessControlInputs();
void SanitiseState();

// The flight models: classic variants 0 (Dodo), 5 (plane) and 6 (heli); SA-style 6 (heli) and 3 (plane).
void ProcessClassicFlyingControl(int variant);
void RunSAFlightModel(int variant);
}  // namespace FlyingHandling

bool FlyingHandlingAppliesToPlayerVehicle();
