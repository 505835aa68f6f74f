/*
 * Gives the movement and vehicle options their storage and starting values, which other code reads
 * and sets through the header's externs. Each switch starts at 0, and the amounts are separate
 * variables, so clearing a switch leaves its amount as it was. The initialisers are constants, so
 * the values stand before any dynamic initialiser runs.
 */
#include "core/movement_options.h"

uint8_t g_bHydraulics = 0;
uint8_t g_bSpeedBoostEnabled = 0;
// Starts at 1, unlike the other amounts named Setting, which start at 0; the header's comments
// repeat these values and must change with them.
int32_t g_nSpeedBoostSetting = 1;
uint8_t g_bSuperbrakeEnabled = 0;
int32_t g_nSuperbrakeSetting = 0;
uint8_t g_bFastCornerEnabled = 0;
int32_t g_nFastCornerSetting = 0;
uint8_t g_bAdvFastCornerOn = 0;
// As floats, 0.1 and 0.01 are rounded, so comparing either with the double literal gives unequal;
// 5.0 is exact.
float g_fAdvFastCornerBase = 0.1f;
float g_fAdvFastCornerMult = 0.01f;
float g_fAdvFastCornerMax = 5.0f;
uint8_t g_bDriveOnWalls = 0;
uint8_t g_bCarHealthLoop = 0;
uint8_t g_bCarFixLoop = 0;
uint8_t g_bSpinnyCar = 0;
int32_t g_nSpinnyCarScale = 1;
uint8_t g_bCarGravityEnabled = 0;
int32_t g_nCarGravitySetting = 0;
uint8_t g_bAirControl = 0;
uint8_t g_bGravityField = 0;
uint8_t g_bForcefield = 0;
uint8_t g_bFullySimulatedTraffic = 0;
uint8_t g_bCarsNeverLocked = 0;

// The options' work comes with the per-frame options; the game-logic step already runs them in order.
void ApplyAirbreak() {}
void ApplyHydraulics() {}
void ApplySpeedBoost() {}
void ApplySuperbrake() {}
void ApplyFastCornering() {}
void ApplyAdvancedFastCornering() {}
void ApplyDriveOnWalls() {}
void ApplySpecialCarGodmode() {}
void ApplyCarFixLoop() {}
void ApplyCarNoDamage() {}
void ApplySpinningCar() {}
void ApplyCarGravityModifier() {}
void ApplyAirControl() {}
void ApplyBouncyCars() {}
void ApplyGravityField() {}
void ApplyForcefield() {}
void UpdateRainbowColour() {}
void ApplyFullySimulatedTraffic() {}
void ApplyRainbowTraffic() {}
void ApplyCarsNeverLocked() {}
void ApplyMiddleMouseFly() {}
void WriteRainbowCarColour() {}
void ApplyNoTrafficTraction() {}
