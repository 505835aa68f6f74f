#pragma once
// The trainer's per-frame movement and vehicle options. The game-logic step runs them in its fixed order;
// each does nothing while its option is off, and nothing without the player (or his vehicle) it acts on.
//
// Options set by the menu, the settings file (the names follow its keys), hotkeys and chaos effects. Switches
// and values that other files own: g_bAirbreak, g_bCarNoDamage, g_bRainbowTraffic, g_bNoTrafficTraction
// (trainer/menu_actions.h), g_bMMB, g_nAirbreakSpeed, g_nRainbowSpeed (trainer/trainer_settings_globals.h).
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
extern float g_fAdvFastCornerMax;   // 5.0: the push before its scaling by the step and the steering
extern uint8_t g_bDriveOnWalls;
// "Special Car Godmode" and "Car Fix Loop".
extern uint8_t g_bCarHealthLoop;
extern uint8_t g_bCarFixLoop;
extern uint8_t g_bSpinnyCar;
extern int32_t g_nSpinnyCarScale;  // 1
extern uint8_t g_bCarGravityEnabled;
extern int32_t g_nCarGravitySetting;  // 0
extern uint8_t g_bAirControl;
// "Wheels go brr": the gas-pedal hook holds the player's vehicle at full gas.
extern uint8_t g_bFullGasPedal;
void SetCarHealthLoop(bool on);
void SetCarFixLoop(bool on);
void SetAirControl(bool on);
void SetFullGasPedal(bool on);

// ---- the world around the player ----
// Set by the bouncy-car effects: cars on their wheels jump at 10 x factor / 50.
extern uint8_t g_bBouncyCars;
extern float g_fBouncyCarsFactor;  // 1.0
void SetBouncyCars(bool on, float factor);
extern uint8_t g_bGravityField;
extern uint8_t g_bForcefield;
extern uint8_t g_bFullySimulatedTraffic;
extern uint8_t g_bCarsNeverLocked;

// ---- the rainbow colour: each channel 0 to 255, black at load; the colour effects read it too ----
extern float g_fRainbowRed, g_fRainbowGreen, g_fRainbowBlue;
extern int32_t g_nRainbowPhase;  // 0 to 5
// The host car colour the rainbow is written into, and that "Rainbow Traffic" paints with.
inline constexpr int32_t kRainbowCarColour = 127;
// Any colour index but the rainbow's: a model said to be last painted with it paints its next rainbow car anew.
inline constexpr uint8_t kUnpaintedColour = 0xFF;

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
// The fields around the player: every active ped and vehicle pulled toward him (pushed away from him within 25
// units) by its distance times the strength per time-step unit. The trainer's options use kFieldStrength.
inline constexpr float kFieldStrength = 0.001f;
void ApplyGravityField(float strength);
void ApplyForcefield(float strength);
// Every step, whatever reads the colour.
void UpdateRainbowColour();
void ApplyFullySimulatedTraffic();
// Every vehicle but the player's out of the host's cheap traffic handling.
void WakeTraffic();
void ApplyRainbowTraffic();
void ApplyCarsNeverLocked();
void ApplyMiddleMouseFly();

// ---- after the game-logic step ----
// The rainbow colour into the host's car colour 127, every step.
void WriteRainbowCarColour();
void ApplyNoTrafficTraction();
