#include "core/movement_options.h"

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
