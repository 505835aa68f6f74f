// What makes the first-person movement feel like the engines it follows: the view punch that springs back, the
// view bob, footsteps paced by speed, landing kicks and fall damage.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "movement/quake_physics.h"

namespace {

// Compared with squared magnitudes, so the punch counts as settled below about 0.032 in length.
constexpr float kPunchSettled = 0.001f;
constexpr double kStepTimerAfterLanding = 400.0;  // milliseconds

struct StepSpeeds {
  double walk, run;  // inches per second
};
StepSpeeds GetStepSpeeds() { return g_Quake.bQuakeCrouch ? StepSpeeds{60, 80} : StepSpeeds{90, 220}; }

// Positive while falling, negative while rising.
double FallSpeed() { return -g_Quake.vQuakeVelocity.z; }

}  // namespace

namespace QuakeMovement {

// A damped spring, stepped once per call: the velocity moves the angle, damping shrinks the
// velocity, then the new angle pulls it back towards zero. With a step of 0.01 s the velocity
// keeps 91% and loses 0.65 of the angle.
void DecayPunch() {
  CVector3& angle = g_Quake.vQuakePunchAngle;
  CVector3& velocity = g_Quake.vQuakePunchVelocity;
  // Both must be small, since a swinging view passes through zero angle at full speed.
  if (angle.MagnitudeSqr() <= kPunchSettled && velocity.MagnitudeSqr() <= kPunchSettled) {
    angle = velocity = {0.0f, 0.0f, 0.0f};
    return;
  }
  const float dt = static_cast<float>(g_Quake.dQuakeStepTime);
  angle.AddInPlace(VectorScale(velocity, dt));
  // The floor of zero keeps a step longer than 1/9 s from reversing the velocity.
  velocity.ScaleInPlace(std::max(0.0f, 1.0f - 9.0f * dt));
  velocity = VectorSub(velocity, VectorScale(angle, std::clamp(65.0f * dt, 0.0f, 2.0f)));
  angle.x = std::clamp(angle.x, -89.0f, 89.0f);
  angle.y = std::clamp(angle.y, -179.0f, 179.0f);
  angle.z = std::clamp(angle.z, -89.0f, 89.0f);
}

float CalcBob() {
  // Noclip holds the last bob, and the bob clock stands still.
  if (g_Quake.bQuakeNoclip) return static_cast<float>(InchesToMetres(g_Quake.fBobAmount));
  g_Quake.dBobTime += g_Quake.dQuakeStepTime;
  const double cycleLength = g_Quake.fClBobCycle;
  double cycle = cycleLength > 0.0
                     ? (g_Quake.dBobTime - std::floor(g_Quake.dBobTime / cycleLength) * cycleLength) / cycleLength
                     : 0.0;
  const double up = g_Quake.fClBobUp;
  // The part of the cycle before fClBobUp maps to 0..pi, the rest to pi..2pi. With 0.5, cycle 0.25
  // gives sine 1 and the full bob, cycle 0.75 gives sine -1 and -0.4 of it.
  const double phase = cycle < up ? std::numbers::pi * cycle / up : std::numbers::pi + std::numbers::pi * (cycle - up) / (1.0 - up);
  double bob = MetresToInches(g_Quake.vQuakeBobVelocity.Magnitude2D()) * g_Quake.fClBob;
  bob = bob * 0.3 + bob * 0.7 * std::sin(phase);
  // Limits in inches; fBobAmount stays in inches too, while the caller gets metres.
  bob = MaxDouble(MinDouble(bob, 4.0), -7.0);
  g_Quake.fBobAmount = static_cast<float>(bob);
  return static_cast<float>(InchesToMetres(bob));
}

void UpdateStepSound(const CVector3& velocity) {
  if (g_Quake.dQuakeStepSoundTimer > 0.0) {
    g_Quake.dQuakeStepSoundTimer = std::max(0.0, g_Quake.dQuakeStepSoundTimer - 1000.0 * g_Quake.dQuakeStepTime);
    if (g_Quake.dQuakeStepSoundTimer > 0.0) return;
  }
  const StepSpeeds speeds = GetStepSpeeds();
  const double speed = MetresToInches(velocity.Magnitude());
  // The timer stays at zero here, so the first step sounds as soon as he is fast enough on the
  // ground.
  if (speed < speeds.walk || g_Quake.bQuakeInAir || velocity.Magnitude2D() <= 0.0001f) return;
  const bool walking = speed < speeds.run;
  int surface = kFootstepSurfaceStep;
  float volume = walking ? 0.2f : 0.5f;
  double timer = walking ? 400.0 : 300.0;
  switch (GetWaterLevel()) {
    case 2:
      // Wading skips one step in four.
      if (g_Quake.nWadeCounter == 0) {
        g_Quake.nWadeCounter = 1;
        return;
      }
      g_Quake.nWadeCounter = (g_Quake.nWadeCounter + 1) % 4;
      surface = kFootstepSurfaceWade;
      volume = 0.65f;
      timer = 600.0;
      break;
    case 1:
      surface = kFootstepSurfaceSlosh;
      break;
    default:
      break;
  }
  if (g_Quake.bQuakeCrouch) {
    timer += 100.0;
    volume *= 0.65f;
  }
  g_Quake.dQuakeStepSoundTimer = timer;
  PlayFootstep(volume, surface);
}

void PlayLandingKick(float volume, bool hard) {
  if (IsPlayerDead() || volume <= 0.0f) return;
  // Holds back the next footstep, so it does not sound on top of the landing.
  g_Quake.dQuakeStepSoundTimer = kStepTimerAfterLanding;
  PlayFootstep(volume, kFootstepSurfaceStep);
  const double kick = hard ? FallSpeed() - kSafeFallSpeed : FallSpeed();
  g_Quake.vQuakePunchAngle.x = static_cast<float>(MetresToInches(kick) * 0.013);
  g_Quake.vQuakePunchAngle.y = std::min(g_Quake.vQuakePunchAngle.y, 8.0f);
}

void CheckFalling() {
  const double fall = FallSpeed();
  if (fall < kLandingKickSpeed) return;
  const float volume = fall > kSafeFallSpeed ? 1.0f : fall > kSafeFallSpeed / 2 ? 0.85f : 0.5f;
  PlayLandingKick(volume, fall > kSafeFallSpeed);
}

// Reads the falling velocity, so CategorizePosition calls it before clipping that velocity to the
// ground. The landing kick comes first and plays even when no damage follows.
float ComputeFallDamage() {
  CheckFalling();
  if (!g_Quake.bQuakeFallDamage || IsWaistInWater() || g_Quake.vQuakeVelocity.z > -kSafeFallSpeed) return 0.0f;
  const float damage = static_cast<float>((FallSpeed() - kSafeFallSpeed) * kFallDamagePerSpeed);
  if (damage > 0.0f) PlayFallPain();
  return damage;
}

// Measures the horizontal speed lost to clipping; a loss up to kSafeFallSpeed gives volume 0, on
// which PlayLandingKick does nothing.
void CheckWallImpact(const CVector3& oldVelocity, const CVector3& newVelocity) {
  const double loss = oldVelocity.Magnitude2D() - newVelocity.Magnitude2D();
  const float volume = loss > 2 * kSafeFallSpeed ? 1.0f : loss > kSafeFallSpeed ? 0.85f : 0.0f;
  PlayLandingKick(volume, false);
}

}  // namespace QuakeMovement
