#pragma once
// The trainer's per-frame movement and vehicle options. The game-logic step runs them in its fixed order;
// each does nothing while its option is off.

// ---- inside the game-logic step ----
void ApplyAirbreak();
// In a car only (IsPlayerInCar).
void ApplyHydraulics();
void ApplySpeedBoost();
void ApplySuperbrake();
void ApplyFastCornering();
void ApplyAdvancedFastCornering();
// In any vehicle.
void ApplyDriveOnWalls();
void ApplySpecialCarGodmode();
void ApplyCarFixLoop();
void ApplyCarNoDamage();
void ApplySpinningCar();
void ApplyCarGravityModifier();
void ApplyAirControl();
void ApplyBouncyCars();
void ApplyGravityField();
void ApplyForcefield();
void UpdateRainbowColour();
void ApplyFullySimulatedTraffic();
void ApplyRainbowTraffic();
void ApplyCarsNeverLocked();
void ApplyMiddleMouseFly();

// ---- after the game-logic step ----
// The rainbow colour into the host's car colour 127.
void WriteRainbowCarColour();
void ApplyNoTrafficTraction();
