// The first-person weapon model: a crowbar in a hand drawn in the 3D pass in front of the view, moved by the
// chosen weapon styles (the older engine's bob, the newer engine's own bob, a lag that trails view turns and one
// that shows the view of a tenth of a second ago), its field of view corrected against the view's, lit by a fixed
// light.
#include <array>
#include <cmath>
#include <deque>
#include <memory>
#include <numbers>

#include "core/models.h"
#include "movement/quake_physics.h"

using New3DDrawing::CCustom3DModel;

namespace {

struct ViewmodelPart {
  const char* model;
  const char* texture;
};
constexpr std::array<ViewmodelPart, 3> kParts = {{
    {"VelmoraAssets/v_crowbar_1.fbx", "VelmoraAssets/crowbar_cyl.tga"},
    {"VelmoraAssets/v_crowbar_2.fbx", "VelmoraAssets/v_hand_sheet.tga"},
    {"VelmoraAssets/v_crowbar_3.fbx", "VelmoraAssets/head.tga"},
}};
constexpr CVector3 kOffset{-0.15f, -0.64f, -1.675f};  // along the view's right, forward and up
constexpr CVector3 kAngles{9.0f, 7.1f, -3.0f};        // degrees
constexpr float kFovBase = 54.0f;
constexpr double kMpLagSeconds = 0.1;
constexpr double kWeaponBobCycle = 0.45;  // seconds; the lateral bob takes twice as long
constexpr float kDeadDrop = 90.0f;        // metres

std::array<std::unique_ptr<CCustom3DModel>, kParts.size()> g_ViewmodelParts;

CVector3 ViewAxis(int row) { return g_Quake.mQuakeView.Axis(row); }

// ---- the multiplayer lag ----

void RecordViewHistory(double t) {
  g_Quake.aQuakeViewHistory.push_back(std::make_unique<CQuakeViewSample>(CQuakeViewSample{t, g_Quake.mQuakeView}));
}

// The view of a tenth of a second before t, between the two samples around it; the older ones are dropped.
const CQuakeViewSample* SampleViewHistory(double t) {
  const double target = t - kMpLagSeconds;
  // Starting at size() marks that no sample is old enough, which also covers an empty history. The
  // scan stops at the first sample newer than the target, so times must ascend.
  size_t a = g_Quake.aQuakeViewHistory.size();
  for (size_t i = 0; i < g_Quake.aQuakeViewHistory.size() && g_Quake.aQuakeViewHistory[i]->time <= target; ++i) a = i;
  if (a == g_Quake.aQuakeViewHistory.size()) return nullptr;
  g_Quake.aQuakeViewHistory.erase(g_Quake.aQuakeViewHistory.begin(),
                                  g_Quake.aQuakeViewHistory.begin() + static_cast<std::ptrdiff_t>(a));
  const CQuakeViewSample& first = *g_Quake.aQuakeViewHistory[0];
  if (g_Quake.aQuakeViewHistory.size() < 2) return &first;
  const CQuakeViewSample& second = *g_Quake.aQuakeViewHistory[1];
  static CQuakeViewSample between;
  // The scan stopped at second, so first.time <= target < second.time: the divisor is above zero
  // and f stays below 1. With t = 5.00 and samples at 4.88 and 4.92, the target is 4.90 and f is
  // 0.5.
  const float f = static_cast<float>((target - first.time) / (second.time - first.time));
  between.time = target;
  for (int row = CMatrix4::kRight; row <= CMatrix4::kPosition; ++row)
    for (int c = 0; c < 4; ++c) between.view.m[row][c] = Lerp(first.view.m[row][c], second.view.m[row][c], f);
  return &between;
}

// Adds, for each of the three view axes, one inch times the old axis minus the current one. Only
// the turn lags: the old position is not used, and a view that has not turned gives no shift.
CVector3 GetMpLagOrigin(double t) {
  CVector3 origin = ViewAxis(CMatrix4::kPosition);
  const CQuakeViewSample* sample = SampleViewHistory(t);
  if (sample == nullptr) return origin;
  for (int row = CMatrix4::kRight; row <= CMatrix4::kUp; ++row) {
    const CVector3 d = VectorSub(sample->view.Axis(row), ViewAxis(row));
    origin.AddInPlace(VectorScale(d, static_cast<float>(InchesToMetres(1))));
  }
  return origin;
}

// ---- the singleplayer lag ----

float GetViewPitchApprox() { return ViewAxis(CMatrix4::kForward).z * -1.5708f; }

// Keeps a facing that chases the view's and shifts the model against the turn by five inches times
// the gap between them. With record false the stored facing stays put, so a draw does not advance
// the chase.
void ApplySpWeaponLag(CVector3& origin, bool record) {
  const CVector3 forward = ViewAxis(CMatrix4::kForward);
  if (!g_Quake.bLastFacingSet) {
    g_Quake.vQuakeLastFacing = forward;
    g_Quake.bLastFacingSet = true;
  }
  if (g_Quake.dQuakeStepTime != 0.0) {
    const CVector3 difference = VectorSub(forward, g_Quake.vQuakeLastFacing);
    if (record) {
      const float length = difference.Magnitude();
      float speed = 5.0f;
      // A fast turn makes the model catch up faster.
      if (length > 1.5f) speed *= length / 1.5f;
      // At a step of 0.01 s and speed 5 this closes 5% of the gap; the normalise then brings the
      // blended vector back to unit length.
      g_Quake.vQuakeLastFacing.AddInPlace(VectorScale(difference, speed * static_cast<float>(g_Quake.dQuakeStepTime)));
      g_Quake.vQuakeLastFacing.Normalise();
    }
    origin.AddInPlace(VectorScale(difference, 5.0f * static_cast<float>(InchesToMetres(-1))));
  }
  // With a unit forward this stays within about 90 degrees either way and is negative when looking
  // up. At forward.z = 0.5 it is -45, so the model moves 1.575 inches forward, 1.35 right and 0.9
  // up.
  float pitch = GetViewPitchApprox() * 180.0f / std::numbers::pi_v<float>;
  pitch = std::remainder(pitch, 360.0f);
  origin.AddInPlace(VectorScale(forward, -pitch * static_cast<float>(InchesToMetres(0.035))));
  origin.AddInPlace(VectorScale(ViewAxis(CMatrix4::kRight), -pitch * static_cast<float>(InchesToMetres(0.03))));
  origin.AddInPlace(VectorScale(ViewAxis(CMatrix4::kUp), -pitch * static_cast<float>(InchesToMetres(0.02))));
}

// ---- the newer engine's weapon bob ----

float BobWave(double time, double cycleLength, float b) {
  // The share of the cycle done, from 0 up to 1. The two halves of the phase join into one full
  // sine, so the bob swings from -0.4b to b inches before the clamp.
  const double cycle = (time - std::floor(time / cycleLength) * cycleLength) / cycleLength;
  const double phase = cycle < 0.5 ? std::numbers::pi * cycle / 0.5 : std::numbers::pi + std::numbers::pi * (cycle - 0.5) / 0.5;
  const double bob = MaxDouble(MinDouble(b * 0.3 + b * 0.7 * std::sin(phase), 4.0), -7.0);
  return static_cast<float>(InchesToMetres(bob));
}

void CalcViewmodelBob() {
  const double clock = g_Quake.dQuakeMovementClock;
  // The frame pass and the draw both come through here; at an unchanged clock the stored bob is
  // reused, so drawing does not speed up the wave.
  if (clock == g_Quake.dWeaponBobLastClock) return;
  const float speed = std::fmax(
      -320.0f, std::fmin(static_cast<float>(MetresToInches(g_Quake.vQuakeBobVelocity.Magnitude2D())), 320.0f));
  // Bob time runs at speed / 320 of the clock: at 160 inches a second, 0.01 s adds 0.005 s.
  // Standing still stops it, and b is then 0, so the bob is 0 as well.
  g_Quake.dWeaponBobTime += (clock - g_Quake.dWeaponBobLastClock) * RemapValue(speed, 0.0f, 320.0f, 0.0f, 1.0f);
  g_Quake.dWeaponBobLastClock = clock;
  const float b = speed * 0.005f;
  g_Quake.fWeaponBobVertical = BobWave(g_Quake.dWeaponBobTime, kWeaponBobCycle, b);
  g_Quake.fWeaponBobLateral = BobWave(g_Quake.dWeaponBobTime, 2 * kWeaponBobCycle, b);
}

void AddViewmodelBob(CVector3& position) {
  CalcViewmodelBob();
  position.AddInPlace(VectorScale(ViewAxis(CMatrix4::kForward), g_Quake.fWeaponBobVertical * 0.1f));
  // This share goes along world z, not the view's up, so it stays vertical when the view is
  // pitched.
  position.z += g_Quake.fWeaponBobVertical * 0.1f;
  position.AddInPlace(VectorScale(ViewAxis(CMatrix4::kRight), g_Quake.fWeaponBobLateral * 0.8f));
}

// ---- light ----

void SetViewmodelLighting(CCustom3DModel& part) {
  // The settings are globals, so they are set before each part's Render. The direction is built
  // from the part's own axes: its transform must be set first, and the light turns with the model.
  g_bModelLighting = true;
  g_bModelWrapLighting = true;
  g_dModelLightStrength = 0.45;
  const CMatrix4& t = part.transform;
  CVector3 direction = VectorScale(t.Axis(CMatrix4::kRight), 0.85f);
  direction.AddInPlace(VectorScale(t.Axis(CMatrix4::kForward), 1.25f));
  direction.AddInPlace(VectorScale(t.Axis(CMatrix4::kUp), 0.05f));
  direction.Normalise();
  direction.y = -direction.y;
  g_vModelLightDirection = direction;
  g_dModelLightRed = g_dModelLightGreen = g_dModelLightBlue = 200.0;
  g_dModelAmbientRed = 58.5;
  g_dModelAmbientGreen = 72.0;
  g_dModelAmbientBlue = 102.0;
  part.dirty = 1;  // the light is baked into the vertex colours
}

}  // namespace

float RemapValue(float x, float a, float b, float c, float d) {
  // An empty source range would divide by zero, so it becomes a step at b. Otherwise nothing is
  // clamped: x outside a to b gives a result outside c to d.
  if (a == b) return x >= b ? d : c;
  return c + (d - c) * (x - a) / (b - a);
}

namespace QuakeMovement {

// Works in a fixed order: lagged origin, offset and angles, bob, then the depth correction, which
// has to see the bobbed position. record lets the call store the view and advance the trailing
// facing; the frame pass sets it, the draw does not.
void ComputeViewmodelMatrix(CMatrix4& out, const CVector3& offset, const CVector3& angles, float fovBase, bool record) {
  CVector3 origin = ViewAxis(CMatrix4::kPosition);
  if (g_Quake.bQuakeSourceMpWeaponLag) {
    origin = GetMpLagOrigin(g_Quake.dQuakeMovementClock);
    if (record) RecordViewHistory(g_Quake.dQuakeMovementClock);
  }
  if (g_Quake.bQuakeSourceSpWeaponLag) ApplySpWeaponLag(origin, record);

  const CVector3 right = ViewAxis(CMatrix4::kRight), forward = ViewAxis(CMatrix4::kForward), up = ViewAxis(CMatrix4::kUp);
  out = {};
  out.SetAxis(CMatrix4::kRight, forward);
  out.SetAxis(CMatrix4::kForward, right.Negated());
  out.SetAxis(CMatrix4::kUp, up);
  CVector3 position = origin;
  position.AddInPlace(VectorScale(right, offset.x));
  position.AddInPlace(VectorScale(forward, offset.y));
  position.AddInPlace(VectorScale(up, offset.z));
  out.SetAxis(CMatrix4::kPosition, position);
  out.m[3][3] = 1.0f;
  constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
  CMatrix4 rotation = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  rotation.RotateEuler(angles.x * kRadians, angles.y * kRadians, angles.z * kRadians);
  MatrixMultiply(out, out, rotation);

  position = out.Axis(CMatrix4::kPosition);
  if (g_Quake.bQuakeGoldSrcWeaponMovement) {
    position.AddInPlace(VectorScale(forward, g_Quake.fQuakeBobOffset * 0.4f));
    position.z -= static_cast<float>(InchesToMetres(1));
  }
  if (g_Quake.bQuakeSourceWeaponMovement) AddViewmodelBob(position);
  out.SetAxis(CMatrix4::kPosition, position);

  // The model keeps its look whatever the view's field of view.
  const float fov = g_Quake.fQuakeFov;
  // With fQuakeViewmodelFov 75 and fovBase 54, a view of 75 gives k = 0.72; at 90 it is 0.6 /
  // 1.08695, about 0.552.
  float k = g_Quake.fQuakeViewmodelFov * (fovBase / 75.0f) / fov;
  // The .1 margins keep views of exactly 90 and 100 in the lower band, where each gets its own d
  // unblended.
  const float e = fov > 100.1f ? 120.0f : fov > 90.1f ? 100.0f : 90.0f;
  const float d = fov > 100.1f ? 1.41243f : fov > 90.1f ? 1.1664f : 1.08695f;
  k /= RemapValue(fov, 75.0f, e, 1.0f, d);
  CMatrix4 inverse, local;
  MatrixInvertRigid(g_Quake.mQuakeView, inverse);
  // Takes the model into view space, where the eye is the origin, then back out through a view
  // whose forward axis is k times as long. Only depth is scaled, so k below 1 brings the model
  // nearer and makes it look larger.
  MatrixMultiply(local, inverse, out);
  CMatrix4 scaled = g_Quake.mQuakeView;
  scaled.SetAxis(CMatrix4::kForward, VectorScale(forward, k));
  MatrixMultiply(out, scaled, local);

  // Done after the depth scaling, so k does not change the distance of the drop.
  if (!g_Quake.bQuakePlayerAlive) out.m[CMatrix4::kPosition][2] -= kDeadDrop;
}

void ComputeViewmodelFrame() {
  CMatrix4 unused;
  // The matrix is thrown away; the call is made for the lag and bob state it stores. With the
  // singleplayer lag on, a second call at the same clock would move the trailing facing again.
  ComputeViewmodelMatrix(unused, kOffset, kAngles, kFovBase, true);
}

void DrawViewmodel() {
  if (!g_Quake.bQuakeViewmodels) return;
  for (size_t i = 0; i < kParts.size(); ++i)
    if (g_ViewmodelParts[i] == nullptr) g_ViewmodelParts[i] = std::make_unique<CCustom3DModel>(kParts[i].model, kParts[i].texture, 2);
  CMatrix4 matrix;
  ComputeViewmodelMatrix(matrix, kOffset, kAngles, kFovBase, false);
  const float s = static_cast<float>(InchesToMetres(1));
  for (const std::unique_ptr<CCustom3DModel>& part : g_ViewmodelParts) {
    part->scale = {s, s, s};
    part->transform = matrix;
    part->brightness = 1.0f;
  }
  for (const std::unique_ptr<CCustom3DModel>& part : g_ViewmodelParts) {
    SetViewmodelLighting(*part);
    part->Render();
  }
  g_bModelLighting = false;
}

}  // namespace QuakeMovement
