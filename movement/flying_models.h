#pragma once
// The SA-style flight models' body record: a copy of the flying state and the coefficients of its line.
#include <cstdint>

#include "core/maths.h"

struct CSAFlightCoefficients {
  float thrust, thrustFalloff, yawForce, yawStability, sideSlip, rollForce, rollStability, pitchForce,
      pitchStability, formLift, attackLift, moveDamping;
  CVector3 turnDamping, turnDrag;
};

struct CSAFlyingBody {
  CMatrix4 matrix;
  CVector3 moveSpeed, turnSpeed;
  float mass, turnMass;
  CVector3 centreOfMass;  // body axes
  CSAFlightCoefficients flight;

  // All zero but its own identity matrix.
  void Init();
};

extern CSAFlyingBody g_SAFlyingBody;
extern int32_t g_bSAFlightIsHeli;  // 1 while the step runs for the heli model
extern float g_fSATimeStep;

namespace FlyingHandling {
// The body from the flying state and the current line ("Maverick"'s numbers for the heli without a selection).
void PrepareSABody();
// One SA-style frame on the body: the heli's computation while g_bSAFlightIsHeli is 1, else the plane's.
void ProcessSAFlyingControl(CSAFlyingBody& body, int variant, float rudder, float pitch, float roll, float throttle);
}  // namespace FlyingHandling
