#include "effects/camera_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "chaos/achievements.h"
#include "chaos/chaos_effect.h"
#include "chaos/effect_handle.h"
#include "core/host_helpers.h"
#include "core/maths.h"
#include "core/runtime_random.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "kit/platform.h"
#include "trainer/free_camera.h"
#include "trainer/menu_actions.h"

float g_afGoodLuckFactors[3] = {1.0f, 1.0f, 1.0f};
float g_afJelloFactors[2] = {1.0f, 1.0f};

bool IsCarCameraModuleLoaded() {
  for (const char* name : {"SACarCam.asi", "LCSCarCam.asi", "SACarCam.dll", "LCSCarCam.dll"})
    if (kit::IsModuleLoaded(name)) return true;
  return false;
}

namespace {

const EffectHandle kFlipScreenEffect("Flip Screen");

// ---- the rendered camera's frame (rows right, up, at), as the host placed it for this frame ----

constexpr uint32_t kFrameRight = 0x00, kFrameUp = 0x10, kFrameAt = 0x20;

HostAddr RenderFrameMatrix() {
  const HostAddr renderCamera = kCameraRenderCamera.Read(kTheCamera.Addr());
  const HostAddr frame = renderCamera != 0 ? kRenderCameraFrame.Read(renderCamera) : 0;
  return frame != 0 ? kFrameMatrix.Addr(frame) : 0;
}

// Each component of a row of the frame divided by `by` (-1 turns it round).
void DivideFrameRow(HostAddr matrix, uint32_t row, float by) {
  const CVector3 v = kit::Read<CVector3>(matrix + row);
  kit::Write(matrix + row, CVector3{v.x / by, v.y / by, v.z / by});
}

// While the effect runs, the frame's rows divided by these (1 leaves a row).
void DistortFrame(const CChaosEffect* effect, float right, float up, float at = 1.0f) {
  if (!effect->IsRunning()) return;
  const HostAddr matrix = RenderFrameMatrix();
  if (matrix == 0) return;
  DivideFrameRow(matrix, kFrameRight, right);
  DivideFrameRow(matrix, kFrameUp, up);
  DivideFrameRow(matrix, kFrameAt, at);
}

void SetFov(const CChaosEffect* effect, float degrees) {
  if (effect->IsRunning()) kCameraSetFov(kTheCamera.Addr(), degrees);
}

// The look factors pulled back toward 1 by 0.1 a unit of time step, never past it, and kept within [0.01, 4].
float Relax(float factor, float step) {
  if (factor > 1.0f) factor = std::max(factor - step, 1.0f);
  else if (factor < 1.0f) factor = std::min(factor + step, 1.0f);
  return std::clamp(factor, 0.01f, 4.0f);
}

// One axis of the mouse moved by -1, 0 or +1.
float Shake(float movement) {
  return RuntimeRand() % 2 != 0 ? movement + static_cast<float>(RuntimeRand() % 2)
                                : movement - static_cast<float>(RuntimeRand() % 2);
}

bool g_bAustraliaModeLatch = true;  // set: the next car he sits in is turned over
double g_dRollingCameraDegrees = 0.0;
double g_dSpinningCameraDegrees = 0.0;

}  // namespace

// ---- field of view ----

void QuakeProTick(CChaosEffect* effect) { SetFov(effect, 120.0f); }
void LowFovTick(CChaosEffect* effect) { SetFov(effect, 15.0f); }

// ---- the rendered frame ----

void FlipScreenTick(CChaosEffect* effect) { DistortFrame(effect, -1.0f, -1.0f); }
void ItsEasierToAimTheySaidTick(CChaosEffect* effect) { DistortFrame(effect, 1.5f, 1.0f); }
void IsItEasierToAimYetTick(CChaosEffect* effect) { DistortFrame(effect, 4.0f, 1.0f); }
void NightmareFuelTick(CChaosEffect* effect) { DistortFrame(effect, -1.0f, 1.0f); }
void TallBoisTick(CChaosEffect* effect) { DistortFrame(effect, 1.0f, 2.0f); }

void GoodLuckTick(CChaosEffect* effect) {
  const double step = GetTimeStep();
  for (float& factor : g_afGoodLuckFactors) factor += static_cast<float>((RuntimeRand() % 10 - 5.0) * 0.005 * step);
  g_afGoodLuckFactors[0] = std::clamp(g_afGoodLuckFactors[0], 0.01f, 4.0f);
  g_afGoodLuckFactors[1] = std::clamp(g_afGoodLuckFactors[1], 0.01f, 4.0f);
  g_afGoodLuckFactors[2] = std::clamp(g_afGoodLuckFactors[2], 0.3f, 2.0f);
  DistortFrame(effect, g_afGoodLuckFactors[0], g_afGoodLuckFactors[1], g_afGoodLuckFactors[2]);
}

void JelloTick(CChaosEffect* effect) {
  float& fx = g_afJelloFactors[0];
  float& fy = g_afJelloFactors[1];
  fx += std::fabs(kMouseMoveX.Read(kMouseRecord)) * 0.01f;
  fy += std::fabs(kMouseMoveY.Read(kMouseRecord)) * 0.01f;
  if (const HostAddr pad = GetLocalPlayerPad()) {
    fx += static_cast<float>(std::abs(kit::Read<int16_t>(pad + 2 * 2))) * 0.01f;
    fy += static_cast<float>(std::abs(kit::Read<int16_t>(pad + 2 * 3))) * 0.01f;
  }
  const float step = static_cast<float>(GetTimeStep() * 0.1);
  fx = Relax(fx, step);
  fy = Relax(fy, step);
  DistortFrame(effect, fx, fy);
}

// ---- look input ----

void ShakyHandsTick(CChaosEffect* effect) {
  if (!IsCarCameraModuleLoaded()) effect->SetClockRunning(!IsPlayerInVehicle());
  kMouseMoveX.Write(kMouseRecord, Shake(kMouseMoveX.Read(kMouseRecord)));
  kMouseMoveY.Write(kMouseRecord, Shake(kMouseMoveY.Read(kMouseRecord)));
}

void AimPunchTick(CChaosEffect* effect) {
  if (effect->IsRunning()) AddRandomMouseKick(-2, 8, 2, 12);
}

// ---- camera views ----

void ResetCameraStart(CChaosEffect*) { ScriptRestoreCamera(); }

void ChangeCameraStart(CChaosEffect*) {
  constexpr uint32_t kChangeViewWord = 13;
  if (const HostAddr pad = GetLocalPlayerPad()) kit::Write<int16_t>(pad + 2 * kChangeViewWord, 255);
}

void TrackManiaCanyonCameraTick(CChaosEffect* effect) {
  if (effect->IsRunning()) ApplyChaseCamCanyon1();
  else DisableChaseCam();
}

void TrackManiaStadiumCameraTick(CChaosEffect* effect) {
  if (effect->IsRunning()) ApplyChaseCamStadium1();
  else DisableChaseCam();
}

void FreeCameraTick(CChaosEffect* effect) {
  if ((g_bFreeCamera != 0) != effect->IsRunning()) ToggleFreeCamera();
  g_fFreeCamSpeedStatic = 10.0f;  // stays after the end
}

void Gta2Tick(CChaosEffect* effect) { g_bTopDownCamera = effect->IsRunning(); }

void GtaMinus2Tick(CChaosEffect* effect) {
  g_bTopDownCamera = effect->IsRunning();
  g_bTopDownCameraBottomUp = effect->IsRunning();
}

void PiracyTick(CChaosEffect* effect) {
  if (!g_bDrunkCam) g_dDrunkCamOscA = g_dDrunkCamOscB = 0.5;
  g_bDrunkCam = effect->IsRunning();
}

// ---- rotations through the camera scale (its rotations start every frame at 0) ----

void RollingCameraTick(CChaosEffect* effect) {
  g_bCameraScale = effect->IsRunning();
  g_dRollingCameraDegrees += GetFrameSeconds() * 180.0;
  g_vCameraRotation.y += static_cast<float>(g_dRollingCameraDegrees);
}

void SpinningCameraTick(CChaosEffect* effect) {
  g_bCameraScale = effect->IsRunning();
  g_dSpinningCameraDegrees += GetFrameSeconds() * 180.0;
  g_vCameraRotation.z += static_cast<float>(g_dSpinningCameraDegrees);
}

void TiltedCameraTick(CChaosEffect* effect) {
  g_bCameraScale = effect->IsRunning();
  g_vCameraRelativeRotation.y += 25.0f;
}

void SidewaysCameraTick(CChaosEffect* effect) {
  g_bCameraScale = effect->IsRunning();
  g_vCameraRelativeRotation.y += 90.0f;
}

// ---- "Australia Mode" ----

void AustraliaModeTick(CChaosEffect* effect) {
  if (g_bAustraliaModeLatch && effect->SetClockRunning(IsPlayerInVehicle())) {
    if (kFlipScreenEffect.IsActive({.ignoreGate = true, .skipEnding = true, .excludeCheat = true}))
      UnlockAchievement("double_flip");
    // Half a turn about the world's y axis, in place: onto its roof.
    if (const HostAddr vehicle = kGetPlayerVehicle()) {
      const HostAddr matrix = GetEntityMatrix(vehicle);
      for (const uint32_t row : {kMatrixRight, kMatrixForward, kMatrixUp}) {
        const CVector3 v = kit::Read<CVector3>(matrix + row);
        kit::Write(matrix + row, CVector3{-v.x, v.y, -v.z});
      }
    }
    g_bAustraliaModeLatch = false;
  }
  effect->m_nFlags |= EFFECT_FLAG_NO_TIMER_BAR;
  if (!effect->IsRunning()) g_bAustraliaModeLatch = true;
}
