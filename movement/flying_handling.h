#pragma once
// Flying vehicles ("Flying Handling"): the player's vehicle, whatever its kind, flown under one of five flight
// models on a motion state of the module's own, written back into the host vehicle every frame.
#include <array>
#include <cstdint>

#include "core/host_holds.h"
#include "core/maths.h"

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

// Everything the flying vehicles keep, settings and state (game thread only): a fresh value is the feature as the
// module loads it. The rest of the module reads it and changes it only through the functions below.
struct CFlyingHandlingState {
  // ---- settings ----
  uint8_t bFlyingHandling = 0;
  uint8_t bFlyingAffectedByPhysics = 0;
  int32_t nFlightModel = 1;  // 0 to 4
  // The kinds of vehicle that fly.
  uint8_t bFlyingAffectCars = 1, bFlyingAffectBikes = 1, bFlyingAffectBoats = 1, bFlyingAffectHelis = 1,
          bFlyingAffectPlanes = 1;
  uint8_t bFlyingInvertPlaneY = 0;
  uint8_t bFlyingUseHeightLimits = 0;
  float fDodoHeightLimit = 100.0f, fVCHeliHeightLimit = 80.0f, fVCPlaneHeightLimit = 80.0f;
  // World-axis factors on the move speed the host sees and the position moves by; the state's own stays unscaled.
  CVector3 FlyingVelocityMultiplier = {1.0f, 1.0f, 1.0f};

  // ---- the module's copy of the vehicle's motion ----
  CMatrix4 FlyingMatrix{}, LastGoodFlyingMatrix{};
  CVector3 FlyingMoveSpeed{}, FlyingTurnSpeed{}, LastGoodMoveSpeed{}, LastGoodTurnSpeed{};
  float fFlyingMass = 2500.0f, fFlyingTurnMass = 8.0f;
  CVector3 FlyingCentreOfMass{};
  uint8_t bFlyingReloadState = 1;  // the next active frame first loads the state from the vehicle
  float fFlyingSteer = 0.0f, fFlyingSteerAngle = 0.0f;
  float fVCHeliRotor = 0.0f;  // the VC heli's spin-up, never reset

  // The lines last, so that the fields above keep their places in a 32-bit and a 64-bit build alike: the lines the
  // player chose (none for the default handling), and those of the current frame.
  const CFlyingHandlingLine* pVCHeliLine = nullptr;
  const CFlyingHandlingLine* pSAHeliLine = nullptr;
  const CFlyingHandlingLine* pSAPlaneLine = nullptr;
  const CVehicleHandlingLine* pVehicleLine = &g_MaverickVehicleLine;
  const CFlyingHandlingLine* pFlyingLine = &g_VCHeliDefaultLine;
};

extern CFlyingHandlingState g_Flying;

namespace FlyingHandling {
void Update();
// At the game's restart (a new game or a load): the module's copy of the vehicle's motion is of the world before;
// the next active frame loads it from the vehicle the player drives then.
void ForgetStateAtRestart();
// What an effect borrows of the feature, taken and given back whole: the switch and its physics, the height
// limits, the flight model and the SA lines.
struct Setup {
  uint8_t on, affectedByPhysics, useHeightLimits;
  int32_t flightModel;
  const CFlyingHandlingLine* saHeliLine;
  const CFlyingHandlingLine* saPlaneLine;
};
Setup GetSetup();
void SetSetup(const Setup& setup);
// The setup as "Good Flying Cars" holds it; the player's rows set his own under it (core/host_holds.h).
SharedHostValue<Setup>& SetupHold();
// A velocity multiplier of 0 would divide the vehicle's speed by zero, and a non-finite one would poison the state:
// the menu refuses both and the driver counts them as 1.
bool IsUsableVelocityMultiplier(float factor);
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
