#pragma once
// The trainer's per-frame movement and vehicle options. The game-logic step runs them in its fixed order;
// each does nothing while its option is off.
//
// Options set by the menu, the settings file (the names follow its keys), hotkeys and chaos effects.
#include <cstdint>

// ---- the player's car (0 off, 1 on) and its amounts ----
extern uint8_t g_bHydraulics;
extern uint8_t g_bSpeedBoostEnabled;
extern int32_t g_nSpeedBoostSetting;  // 1
extern uint8_t g_bSuperbrakeEnabled;
extern int32_t g_nSuperbrakeSetting;  // 0
extern uint8_t g_bFastCornerEnabled;
extern int32_t g_nFastCornerSetting;  // 0
extern uint8_t g_bAdvFastCornerOn;
extern float g_fAdvFastCornerBase;  // 0.1
extern float g_fAdvFastCornerMult;  // 0.01
extern float g_fAdvFastCornerMax;   // 5.0
extern uint8_t g_bDriveOnWalls;
// "Special Car Godmode" and "Car Fix Loop".
extern uint8_t g_bCarHealthLoop;
extern uint8_t g_bCarFixLoop;
extern uint8_t g_bSpinnyCar;
extern int32_t g_nSpinnyCarScale;  // 1
extern uint8_t g_bCarGravityEnabled;
extern int32_t g_nCarGravitySetting;  // 0
extern uint8_t g_bAirControl;

// ---- the world around the player ----
extern uint8_t g_bGravityField;
extern uint8_t g_bForcefield;
extern uint8_t g_bFullySimulatedTraffic;
extern uint8_t g_bCarsNeverLocked;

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
