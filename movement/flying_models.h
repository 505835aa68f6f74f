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

// What an SA-style frame steps: taken afresh at the start of each frame the model flies.
struct CSAFlightFrame {
  CSAFlyingBody SAFlyingBody;    // as Init() leaves it until the first frame
  bool bSAFlightIsHeli = false;  // the heli model's frame, else the plane's
  float fSATimeStep = 0.0f;      // the host's time step; none: the frame does nothing
};
extern CSAFlightFrame g_SAFlight;

namespace FlyingHandling {
// The body from the flying state and the current line ("Maverick"'s numbers for the heli without a selection).
void PrepareSABody();
// One SA-style frame on the body: the heli's computation while g_SAFlight.bSAFlightIsHeli is set, else the plane's.
void ProcessSAFlyingControl(CSAFlyingBody& body, int variant, float rudder, float pitch, float roll, float throttle);
}  // namespace FlyingHandling
