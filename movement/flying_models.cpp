// The five flight models on the flying state: the classic Dodo, plane and heli, and the SA-style heli and plane.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "movement/flying_handling.h"
#include "movement/flying_models.h"

CSAFlightFrame g_SAFlight = [] {
  CSAFlightFrame frame{};
  frame.SAFlyingBody.Init();
  return frame;
}();

namespace {

constexpr double kGravity = 0.008;
constexpr float kGravityF = 0.008f;

using FlyingHandling::ApplyMoveForce;
using FlyingHandling::ApplyTurnForce;
using FlyingHandling::GetSpeedAtPoint;

CVector3 Scaled(const CVector3& v, float s) { return VectorScale(v, s); }
// Squares the size but keeps the sign, so a drag built from it still opposes the slip: -0.5 gives
// -0.25.
float SignedSquare(float x) { return x * std::fabs(x); }

// Scales v to the length when it is longer.
void ClampLength(CVector3& v, float length) {
  if (v.MagnitudeSqr() > length * length) v.ScaleInPlace(length / v.Magnitude());
}

// The stick's square corners reach full deflection on both axes: the factor for a stick at angle a.
float SquareStickScale(float a) {
  constexpr float kPi = std::numbers::pi_v<float>;
  // Each branch measures the angle from the nearest axis, so the cosine stays at about 0.707 or
  // more and the factor between 1 and about 1.414. At 45 degrees a stick at (0.707, 0.707) becomes
  // (1, 1).
  if (a > -kPi / 4 && a <= kPi / 4) return 1.0f / std::cos(a);
  if (a > kPi / 4 && a <= 3 * kPi / 4) return 1.0f / std::cos(a - kPi / 2);
  if (a > 3 * kPi / 4) return 1.0f / std::cos(a - kPi);
  if (a <= -3 * kPi / 4) return 1.0f / std::cos(a + kPi);
  return 1.0f / std::cos(a + kPi / 2);
}

// The wing's level: the torque that rolls the plane back towards level flight, before its coefficients.
float RollLevelling(const CVector3& R, const CVector3& F, const CVector3& U) {
  // The horizontal direction the right axis has in level flight on this heading; it is reversed
  // when upside down, so inverted level flight counts as level too. With the nose on the horizon
  // and a 30 degree bank, the result is 1 - 0.866 = 0.134 in size, and it fades to nothing as the
  // nose nears vertical.
  CVector3 wing = VectorCross(F, {0.0f, 0.0f, 1.0f});
  if (U.z <= 0.0f) wing = wing.Negated();
  const float sign = R.z > 0.0f ? -1.0f : 1.0f;
  return sign * (1.0f - VectorDot(R, wing)) * (1.0f - std::fabs(F.z));
}

struct ClassicFrame {
  CVector3 R, F, U, P, c;
  float m, I, t;
  float LR, UD, throttle;
};

ClassicFrame ReadClassicFrame() {
  ClassicFrame f{};
  const CMatrix4& matrix = g_Flying.FlyingMatrix;
  f.R = matrix.Axis(CMatrix4::kRight);
  f.F = matrix.Axis(CMatrix4::kForward);
  f.U = matrix.Axis(CMatrix4::kUp);
  f.P = matrix.Axis(CMatrix4::kPosition);
  const CVector3& com = g_Flying.FlyingCentreOfMass;
  f.c = VectorAdd(VectorAdd(Scaled(f.R, com.x), Scaled(f.F, com.y)), Scaled(f.U, com.z));
  f.m = g_Flying.fFlyingMass;
  f.I = g_Flying.fFlyingTurnMass;
  f.t = FlyingHandling::GetTimeStepUnits();
  f.LR = FlyingHandling::GetSteerInput() / 128.0f;
  f.UD = FlyingHandling::GetPitchInput() / 128.0f;
  f.throttle = (FlyingHandling::GetAccelerateInput() - FlyingHandling::GetBrakeInput()) / 255.0f;
  return f;
}

// Flies on fixed constants instead of a handling line. Sideways drift and the steering angle make
// the yaw, the angle between path and nose makes pitch and lift, and each is scaled by K.
void ClassicDodo(const ClassicFrame& f) {
  CVector3& v = g_Flying.FlyingMoveSpeed;
  CVector3& w = g_Flying.FlyingTurnSpeed;
  const float steer = g_Flying.fFlyingSteerAngle;
  float S = v.Magnitude();
  const float drift = -VectorDot(v, f.R) / S;
  const float forward = VectorDot(v, f.F);
  const float K = v.MagnitudeSqr() * forward * forward;
  const float yaw = (drift * 0.003f + steer * 0.001f) * K * f.I * f.t;
  ApplyTurnForce(Scaled(f.R, yaw), Scaled(f.F, -4.0f));
  const float side = drift * 0.2f * K * f.m * f.t;
  ApplyMoveForce(Scaled(f.R, side));
  ApplyTurnForce(Scaled(f.R, side), Scaled(f.U, 2.0f));
  S = v.Magnitude();
  const float attack = -VectorDot(v, f.U) / S;
  const float pitch = (attack * 0.002f + -f.UD * 0.001f) * K * f.I * f.t;
  ApplyTurnForce(Scaled(f.U, pitch), Scaled(f.F, -4.0f));
  float lift = (attack * 3.5f + 0.5f) * 0.05f * K * f.m * f.t;
  // Above the limit, a lift that beats gravity is replaced by 0.9 of it, so the plane is no longer
  // carried upwards; a weaker lift passes unchanged.
  if (g_Flying.bFlyingUseHeightLimits && lift > f.m * kGravity * f.t && f.P.z > g_Flying.fDodoHeightLimit)
    lift = static_cast<float>(0.9 * kGravity * f.m * f.t);
  ApplyMoveForce(Scaled(f.U, lift));
  w.y *= std::pow(0.9f, f.t);
  ClampLength(v, 1.5f);
  ClampLength(w, 0.2f);
}

void ClassicPlane(ClassicFrame f, const CFlyingHandlingLine& L) {
  CVector3& v = g_Flying.FlyingMoveSpeed;
  CVector3& w = g_Flying.FlyingTurnSpeed;
  const float scale = SquareStickScale(std::atan2(f.UD, f.LR));
  f.LR *= scale;
  // The sign flips because the pitch force acts at the tail, where an upward push lowers the nose.
  // ClassicHeli pushes at the nose and keeps the sign.
  f.UD = -scale * f.UD;
  const float fwd = VectorDot(v, f.F);
  const CVector3 tail = Scaled(f.F, -3.0f);

  // Thrust fades with forward speed until throttle equals thrustFalloff * fwd. When neither moving
  // forward nor accelerating, the falloff is eight times as strong and the term before L.thrust
  // can't turn positive: with a falloff of 0.5, full brake stops pushing at fwd -0.25.
  float T = fwd > 0.0f || f.throttle > 0.0f ? (f.throttle - L.thrustFalloff * fwd) * L.thrust
                                            : std::min(f.throttle - 8.0f * L.thrustFalloff * fwd, 0.0f) * L.thrust;
  T *= 0.1f;
  ApplyMoveForce(Scaled(f.F, T * f.m * f.t));

  const float s = -VectorDot(v, f.R);
  ApplyMoveForce(Scaled(f.R, f.m * (L.sideSlip * SignedSquare(s)) * f.t));

  const float y = -VectorDot(GetSpeedAtPoint(tail), f.R);
  const float yaw = L.yawStability * SignedSquare(y) + L.yawForce * f.LR * fwd;
  ApplyTurnForce(Scaled(f.R, yaw * f.I * f.t), tail);

  const float roll = f.LR * L.rollForce;
  ApplyTurnForce(Scaled(f.R, roll * fwd * f.I * f.t), f.U);

  // No time-step factor here.
  const float stab = L.rollStability * RollLevelling(f.R, f.F, f.U);
  ApplyTurnForce(Scaled(f.R, stab * f.I), f.U);

  const float p = -VectorDot(GetSpeedAtPoint(tail), f.U);
  const float pitch = L.pitchStability * SignedSquare(p) + L.pitchForce * f.UD * fwd;
  ApplyTurnForce(Scaled(f.U, pitch * f.I * f.t), tail);

  // The floor of 0.01 keeps the ratio finite at a standstill. Sinking makes it negative, and
  // subtracting it then adds lift for a positive attackLift.
  const double aoa = VectorDot(v, f.U) / std::max(0.01, static_cast<double>(v.Magnitude()));
  const float lift = static_cast<float>((L.formLift - L.attackLift * aoa) * fwd * fwd * f.m * f.t);
  ApplyMoveForce(Scaled(f.U, lift));

  const CVector3 l{VectorDot(f.R, w), VectorDot(f.F, w), VectorDot(f.U, w)};
  const float x = l.x * std::pow(L.turnDamping.x, f.t);
  // The roll part's loss is just worked out here: w gets l.y back undamped, and the loss goes in
  // afterwards as a turn force. Drag makes the loss grow with the roll rate.
  const float change = l.y * std::pow(L.turnDamping.y, f.t) / (1.0f + L.turnDrag.y * l.y * l.y) - l.y;
  const float z = l.z * std::pow(L.turnDamping.z, f.t);
  w = VectorAdd(VectorAdd(Scaled(f.R, x), Scaled(f.F, l.y)), Scaled(f.U, z));
  ApplyTurnForce(Scaled(f.U, -change * f.I), VectorAdd(f.c, f.R));

  ClampLength(v, 1.5f);
  ClampLength(w, 0.2f);
}

// The upright torques: each of the right and forward rows' tilt, within the limit k, times the gain.
template <typename Turn>
void SelfLevel(const CVector3& R, const CVector3& F, const CVector3& U, float k, float gain, Turn turn) {
  // Upright, the push grows with the tilt up to k: with k at 0.05, a tilt of 0.02 gives 0.02 and
  // 0.3 gives 0.05. Upside down it is the full k whatever the tilt, so even an exactly inverted
  // body, where both tilts are 0, still gets a push.
  if (U.z > 0.0f) {
    turn(Scaled(U, -std::clamp(R.z, -k, k) * gain), R);
    turn(Scaled(U, -std::clamp(F.z, -k, k) * gain), F);
  } else {
    turn(Scaled(U, -(R.z < 0.0f ? -k : k) * gain), R);
    turn(Scaled(U, -(F.z < 0.0f ? -k : k) * gain), F);
  }
}

void ClassicHeli(const ClassicFrame& f, const CFlyingHandlingLine& L) {
  CVector3& v = g_Flying.FlyingMoveSpeed;
  CVector3& w = g_Flying.FlyingTurnSpeed;
  const float damping = std::pow(L.moveDamping, f.t);
  v.ScaleInPlace(damping);

  float throttle = f.throttle;
  const float up = VectorDot(v, f.U);
  if (throttle < 0.0f) throttle *= 2.0f;
  // T counts in units of gravity. Neutral throttle gives 0.95, just short of holding the weight,
  // and a positive falloff adds the rest once the heli sinks.
  float T = L.thrust * throttle + 0.95f;
  T -= L.thrustFalloff * up;
  // The factor starts at 1 on the limit, so there is no jump: 10 above it leaves half the thrust,
  // 90 above a tenth.
  if (g_Flying.bFlyingUseHeightLimits && f.P.z > g_Flying.fVCHeliHeightLimit)
    T *= 10.0f / (f.P.z - (g_Flying.fVCHeliHeightLimit - 10.0f));
  ApplyMoveForce(Scaled(f.U, kGravityF * T * f.m * f.t));

  // In a heli line formLift is the tilt limit and attackLift the levelling gain, not the wing's
  // lift as in ClassicPlane.
  SelfLevel(f.R, f.F, f.U, L.formLift, L.attackLift * f.I * f.t,
            [](const CVector3& force, const CVector3& point) { ApplyTurnForce(force, point); });

  const float pitchIn = f.UD, rollIn = -f.LR;
  float yawIn = 0.0f;
  if (FlyingHandling::GetRudderRightInput()) yawIn = 1.0f;
  if (FlyingHandling::GetRudderLeftInput()) yawIn = -1.0f;  // left wins
  ApplyTurnForce(Scaled(f.U, pitchIn * L.pitchForce * f.I * f.t), f.F);
  ApplyTurnForce(Scaled(f.U, rollIn * L.rollForce * f.I * f.t), f.R);

  const float s = -VectorDot(v, f.R);
  ApplyMoveForce(Scaled(f.R, f.m * (L.sideSlip * SignedSquare(s)) * f.t));

  const float yaw = L.yawStability * SignedSquare(s) + L.yawForce * yawIn;
  ApplyTurnForce(Scaled(f.R, yaw * f.I * f.t), f.F.Negated());
  ApplyTurnForce(Scaled(f.F, yawIn * L.yawForce * f.I * f.t), f.R);

  CVector3 l{VectorDot(f.R, w), VectorDot(f.F, w), VectorDot(f.U, w)};
  const float d = std::pow(std::pow(L.turnDamping.z, f.t) / (1.0f + L.turnDrag.z * l.z * l.z), f.t);
  const float change = l.z * d - l.z;
  l.x *= std::pow(L.turnDamping.x, f.t);
  l.y *= std::pow(L.turnDamping.y, f.t);
  l.z *= d;
  w = VectorAdd(VectorAdd(Scaled(f.R, l.x), Scaled(f.F, l.y)), Scaled(f.U, l.z));
  ApplyTurnForce(Scaled(f.R, -change * f.I), VectorAdd(f.c, f.F));
}

// ---- SA-style ----

struct SAFrame {
  // Move and Turn change the body at once through this reference, while the axes, c and air stay
  // as they were at the start of the frame.
  CSAFlyingBody& body;
  CVector3 R, F, U, c, air;
  float t;

  void Move(const CVector3& force) const { body.moveSpeed.AddInPlace(Scaled(force, 1.0f / body.mass)); }
  // The lever is measured from the centre of mass.
  void Turn(const CVector3& force, const CVector3& lever) const {
    body.turnSpeed.AddInPlace(Scaled(VectorCross(lever, force), 1.0f / body.turnMass));
  }
  CVector3 SpeedAt(const CVector3& point) const {
    return VectorAdd(body.moveSpeed, VectorCross(body.turnSpeed, VectorSub(point, c)));
  }
};

// An axis without drag is damped in place; one with drag keeps its speed in l and has its loss
// applied through Turn. The factor q governs both: SAPlane passes twice the speed, so nothing is
// damped at rest, and SAHeli adds 1, so it is damped even then.
void SATurnDamping(const SAFrame& f, float q) {
  CSAFlyingBody& b = f.body;
  const float damping[3] = {b.flight.turnDamping.x, b.flight.turnDamping.y, b.flight.turnDamping.z};
  const float drag[3] = {b.flight.turnDrag.x, b.flight.turnDrag.y, b.flight.turnDrag.z};
  float l[3] = {VectorDot(f.R, b.turnSpeed), VectorDot(f.F, b.turnSpeed), VectorDot(f.U, b.turnSpeed)};
  float d[3] = {0.0f, 0.0f, 0.0f};
  for (int i = 0; i < 3; ++i) {
    const float base = std::pow(damping[i], f.t);
    if (drag[i] > 0.0f) {
      d[i] = l[i] * std::pow(base / (1.0f + drag[i] * l[i] * l[i]), f.t) - l[i];
    } else {
      l[i] *= std::pow(base, q);
    }
  }
  b.turnSpeed = VectorAdd(VectorAdd(Scaled(f.R, l[0]), Scaled(f.F, l[1])), Scaled(f.U, l[2]));
  for (float& di : d) di *= q;
  if (d[0] != 0.0f) f.Turn(Scaled(f.F.Negated(), d[0] * b.turnMass), f.U);
  if (d[1] != 0.0f) f.Turn(Scaled(f.U.Negated(), d[1] * b.turnMass), f.R);
  if (d[2] != 0.0f) f.Turn(Scaled(f.R.Negated(), d[2] * b.turnMass), f.F);
  ClampLength(b.moveSpeed, 1.5f);
  ClampLength(b.turnSpeed, 0.2f);
}

void SAHeli(const SAFrame& f, float rudder, float pitch, float roll, float throttle) {
  CSAFlyingBody& b = f.body;
  const CSAFlightCoefficients& L = b.flight;
  b.moveSpeed.ScaleInPlace(std::pow(L.moveDamping, f.t));
  float upS = VectorDot(f.air, f.U);
  if (upS > 0.0f) upS *= 2.0f;
  // Along the world's vertical, whatever the tilt. At rest it gives 0.5 of gravity and the lift
  // below 0.45 at neutral throttle, together the 0.95 that ClassicHeli uses.
  f.Move({0.0f, 0.0f, (0.5f - b.moveSpeed.z) * kGravityF * b.mass * f.t});
  const float lift = throttle * L.thrust + 0.45f - upS * L.thrustFalloff;
  f.Move(Scaled(f.U, kGravityF * lift * b.mass * f.t));
  SelfLevel(f.R, f.F, f.U, L.formLift, L.attackLift * f.t * b.turnMass,
            [&f](const CVector3& force, const CVector3& lever) { f.Turn(force, lever); });
  f.Turn(Scaled(f.U, pitch * L.pitchForce * b.turnMass * f.t), f.F);
  f.Turn(Scaled(f.U, roll * L.rollForce * b.turnMass * f.t), f.R);
  const float s = -VectorDot(f.air, f.R);
  f.Move(Scaled(f.R, L.sideSlip * SignedSquare(s) * b.mass * f.t));
  const float yaw = L.yawStability * SignedSquare(s) + L.yawForce * rudder;
  f.Turn(Scaled(f.R, yaw * b.turnMass * f.t), f.F.Negated());
  f.Turn(Scaled(f.F, rudder * L.yawForce * b.turnMass * f.t), f.R);
  SATurnDamping(f, b.moveSpeed.Magnitude() + 1.0f);
}

void SAPlane(const SAFrame& f, float rudder, float pitch, float roll, float throttle) {
  CSAFlyingBody& b = f.body;
  const CSAFlightCoefficients& L = b.flight;
  const float scale = SquareStickScale(std::atan2(pitch, rudder));
  rudder *= scale;
  pitch = -scale * pitch;
  const float fwd = VectorDot(f.air, f.F);
  const CVector3 tail = Scaled(f.F, -10.0f);

  float T = 0.0f;
  if (throttle > 0.0f) {
    T = (throttle + 1.0f) * L.thrust * 0.5f;
    if (fwd > 0.0f && L.thrustFalloff < 1.0f) {
      // No thrust is lost where fwd equals the size of thrustFalloff; the loss grows with the
      // square of the distance from there, more steeply for a negative value. With 0.4, a fwd of
      // 1.4 loses 65 percent; with -0.4 the floor of 0 applies.
      const float falloff = L.thrustFalloff < 0.0f ? 3.0f * Square(fwd + L.thrustFalloff)
                                                   : 0.65f * Square(fwd - L.thrustFalloff);
      T *= std::max(0.0f, 1.0f - falloff);
    }
  } else if (throttle < 0.0f && VectorDot(f.F, b.moveSpeed) < 0.02f) {
    // Braking gives reverse thrust at low or backward speed, and at full brake it ends near fwd
    // -0.129, where 7.76 * 0.129 reaches 1.
    T = std::min(throttle - 7.76f * fwd, 0.0f) * L.thrust;
  }
  f.Move(Scaled(f.F, kGravityF * T * b.mass * f.t));

  const float s = -VectorDot(f.air, f.R);
  f.Move(Scaled(f.R, L.sideSlip * SignedSquare(s) * b.mass * f.t));

  const float y = -VectorDot(f.SpeedAt(tail), f.R);
  const float yaw = L.yawStability * SignedSquare(y) + L.yawForce * fwd * rudder;
  f.Turn(Scaled(f.R, yaw * f.t * b.turnMass), tail);

  f.Turn(Scaled(f.R, roll * L.rollForce * fwd * b.turnMass * f.t), f.U);

  const float stab = RollLevelling(f.R, f.F, f.U);
  f.Turn(Scaled(f.R, stab * L.rollStability * f.t * b.turnMass * 0.5f), f.U);

  const float p = -VectorDot(f.SpeedAt(tail), f.U);
  const float pitchT = L.pitchStability * SignedSquare(p) + L.pitchForce * fwd * pitch;
  f.Turn(Scaled(f.U, pitchT * f.t * b.turnMass), tail);

  // Rounding can push the ratio just past 1, where asin has no value, hence the clamp. Unlike
  // ClassicPlane's ratio this is an angle, positive while sinking.
  const float aoa =
      -std::asin(std::clamp(VectorDot(f.air, f.U) / std::max(0.01f, f.air.Magnitude()), -1.0f, 1.0f));
  const float lift = (L.attackLift * aoa + L.formLift) * b.mass * f.t * fwd * fwd;
  f.Move(Scaled(f.U, lift));

  SATurnDamping(f, 2.0f * b.moveSpeed.Magnitude());
}

void CopyCoefficients(CSAFlightCoefficients& to, const CFlyingHandlingLine& line) {
  // Positional: the order must match the members of CSAFlightCoefficients, and the compiler would
  // not notice two floats exchanged.
  to = {line.thrust,        line.thrustFalloff, line.yawForce,  line.yawStability, line.sideSlip,
        line.rollForce,     line.rollStability, line.pitchForce, line.pitchStability, line.formLift,
        line.attackLift,    line.moveDamping,   line.turnDamping, line.turnDrag};
}

}  // namespace

void CSAFlyingBody::Init() {
  *this = CSAFlyingBody{};
  matrix.m[0][0] = matrix.m[1][1] = matrix.m[2][2] = matrix.m[3][3] = 1.0f;
}

namespace FlyingHandling {

// Handles variants 0, 5 and 6; others change nothing. A current line is required even for the
// Dodo, which does not read it.
void ProcessClassicFlyingControl(int variant) {
  if (g_Flying.pFlyingLine == nullptr || variant > 6) return;
  const ClassicFrame frame = ReadClassicFrame();
  if (variant == 0) {
    ClassicDodo(frame);
  } else if (variant == 5) {
    ClassicPlane(frame, *g_Flying.pFlyingLine);
  } else if (variant == 6) {
    ClassicHeli(frame, *g_Flying.pFlyingLine);
  }
}

// Reads bSAFlightIsHeli, so the flag must be set for this frame first. Unless the heli runs on its
// default line, pFlyingLine must not be null.
void PrepareSABody() {
  CSAFlyingBody& body = g_SAFlight.SAFlyingBody;
  body.matrix = g_Flying.FlyingMatrix;
  body.moveSpeed = g_Flying.FlyingMoveSpeed;
  body.turnSpeed = g_Flying.FlyingTurnSpeed;
  body.mass = g_Flying.fFlyingMass;
  body.turnMass = g_Flying.fFlyingTurnMass;
  body.centreOfMass = g_Flying.FlyingCentreOfMass;
  const bool heliDefault = g_SAFlight.bSAFlightIsHeli && g_Flying.pSAHeliLine == nullptr;
  CopyCoefficients(body.flight, heliDefault ? SAHeliDefaultLine() : *g_Flying.pFlyingLine);
}

void ProcessSAFlyingControl(CSAFlyingBody& body, int variant, float rudder, float pitch, float roll, float throttle) {
  const float t = g_SAFlight.fSATimeStep;
  if (t <= 0.0f || variant > 8) return;
  const CMatrix4& m = body.matrix;
  SAFrame frame{body, m.Axis(CMatrix4::kRight), m.Axis(CMatrix4::kForward), m.Axis(CMatrix4::kUp), {}, body.moveSpeed, t};
  const CVector3& com = body.centreOfMass;
  frame.c = VectorAdd(VectorAdd(Scaled(frame.R, com.x), Scaled(frame.F, com.y)), Scaled(frame.U, com.z));
  if (g_SAFlight.bSAFlightIsHeli) {
    SAHeli(frame, rudder, pitch, roll, throttle);
  } else {
    SAPlane(frame, rudder, pitch, roll, throttle);
  }
}

// The time step and the heli flag come first because the calls below read them. The models change
// the body's two speeds, so the matrix goes back as it came.
void RunSAFlightModel(int variant) {
  g_SAFlight.fSATimeStep = GetTimeStepUnits();
  g_SAFlight.bSAFlightIsHeli = g_Flying.nFlightModel == 3;
  PrepareSABody();
  float rudder = 0.0f;
  if (GetRudderLeftInput()) rudder -= 1.0f;
  if (GetRudderRightInput()) rudder += 1.0f;
  float roll = GetSteerInput() / 128.0f;
  // SAHeli rolls by lifting the right side and SAPlane by pushing the top to the right, so the
  // same stick needs opposite signs.
  if (g_SAFlight.bSAFlightIsHeli) roll = -roll;
  const float throttle = static_cast<float>(GetAccelerateInput() / 255.0 - GetBrakeInput() / 255.0);
  const float pitch = GetPitchInput() / 128.0f;
  ProcessSAFlyingControl(g_SAFlight.SAFlyingBody, variant, rudder, pitch, roll, throttle);
  g_Flying.FlyingMatrix = g_SAFlight.SAFlyingBody.matrix;
  g_Flying.FlyingMoveSpeed = g_SAFlight.SAFlyingBody.moveSpeed;
  g_Flying.FlyingTurnSpeed = g_SAFlight.SAFlyingBody.turnSpeed;
}

}  // namespace FlyingHandling
