#include "effects/camera_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "chaos/achievements.h"
#include "chaos/chaos_effect.h"
#include "chaos/effect_handle.h"
#include "core/host_helpers.h"
#include "core/host_holds.h"
#include "core/maths.h"
#include "core/pad_presses.h"
#include "core/runtime_random.h"
#include "core/script_commands.h"
#include "effects/entity_transforms.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "kit/pad_words.h"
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
  if (effect->IsRunning()) SetDrawnFov(degrees);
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

// ---- "Quake Pro": a 120-degree field of view.
void QuakeProTick(CChaosEffect* effect) { SetFov(effect, 120.0f); }
// ---- "Low FOV": a 15-degree field of view.
void LowFovTick(CChaosEffect* effect) { SetFov(effect, 15.0f); }

// ---- the rendered frame ----

// ---- "Flip Screen": the picture upside down.
void FlipScreenTick(CChaosEffect* effect) { DistortFrame(effect, -1.0f, -1.0f); }
// ---- "It's easier to aim, they said": the picture stretched sideways one and a half times.
void ItsEasierToAimTheySaidTick(CChaosEffect* effect) { DistortFrame(effect, 1.5f, 1.0f); }
// ---- "Is it easier to aim yet?": the picture stretched sideways four times.
void IsItEasierToAimYetTick(CChaosEffect* effect) { DistortFrame(effect, 4.0f, 1.0f); }
// ---- "Nightmare fuel": the picture mirrored left to right.
void NightmareFuelTick(CChaosEffect* effect) { DistortFrame(effect, -1.0f, 1.0f); }
// ---- "Tall Bois": the picture stretched upwards twice, everyone tall.
void TallBoisTick(CChaosEffect* effect) { DistortFrame(effect, 1.0f, 2.0f); }

// ---- "Good luck": the picture's width, height and depth drift at random.
void GoodLuckTick(CChaosEffect* effect) {
  const double step = GetTimeStep();
  for (float& factor : g_afGoodLuckFactors) factor += static_cast<float>((RuntimeRand() % 10 - 5.0) * 0.005 * step);
  g_afGoodLuckFactors[0] = std::clamp(g_afGoodLuckFactors[0], 0.01f, 4.0f);
  g_afGoodLuckFactors[1] = std::clamp(g_afGoodLuckFactors[1], 0.01f, 4.0f);
  g_afGoodLuckFactors[2] = std::clamp(g_afGoodLuckFactors[2], 0.3f, 2.0f);
  DistortFrame(effect, g_afGoodLuckFactors[0], g_afGoodLuckFactors[1], g_afGoodLuckFactors[2]);
}

// ---- "Jell-o": the picture stretches as the mouse or right stick moves and wobbles back.
void JelloTick(CChaosEffect* effect) {
  float& fx = g_afJelloFactors[0];
  float& fy = g_afJelloFactors[1];
  fx += std::fabs(kMouseMoveX.Read(kMouseRecord)) * 0.01f;
  fy += std::fabs(kMouseMoveY.Read(kMouseRecord)) * 0.01f;
  if (const HostAddr pad = GetLocalPlayerPad()) {
    fx += static_cast<float>(std::abs(pad_words::Word(pad, pad_words::kLookX))) * 0.01f;
    fy += static_cast<float>(std::abs(pad_words::Word(pad, pad_words::kLookY))) * 0.01f;
  }
  const float step = static_cast<float>(GetTimeStep() * 0.1);
  fx = Relax(fx, step);
  fy = Relax(fy, step);
  DistortFrame(effect, fx, fy);
}

// ---- look input ----

// ---- "Shaky Hands": the aim jitters by a pixel at random; on foot only, unless a car-camera mod is loaded.
void ShakyHandsTick(CChaosEffect* effect) {
  if (!IsCarCameraModuleLoaded()) effect->SetClockRunning(!IsPlayerInVehicle());
  kMouseMoveX.Write(kMouseRecord, Shake(kMouseMoveX.Read(kMouseRecord)));
  kMouseMoveY.Write(kMouseRecord, Shake(kMouseMoveY.Read(kMouseRecord)));
}

// ---- "Aim Punch": the aim kicks upwards at random, as the trainer's recoil does.
void AimPunchTick(CChaosEffect* effect) {
  if (effect->IsRunning()) AddRandomMouseKick(-2, 8, 2, 12);
}

// ---- camera views ----

// ---- "Reset Camera": the game's camera put back behind the player.
void ResetCameraStart(CChaosEffect*) { ScriptRestoreCamera(); }

// ---- "Change Camera": the camera view switched once, as by its button (Select, or the D-pad's up in pad mode 1).
void ChangeCameraStart(CChaosEffect*) { QueueCameraViewPress(); }

// ---- the trainer's camera views, each on while a run holds it and as the player had it after the last ----

// ---- "TrackMania Canyon Camera": the trainer's high chase camera.
void TrackManiaCanyonCameraTick(CChaosEffect* effect) { g_ChaseCamHold.Hold(effect, kChaseCamCanyon1); }

// ---- "TrackMania Stadium Camera": the trainer's low chase camera.
void TrackManiaStadiumCameraTick(CChaosEffect* effect) { g_ChaseCamHold.Hold(effect, kChaseCamStadium1); }

// ---- "Free Camera": the trainer's free camera, at ten times its speed (the speed stays).
void FreeCameraTick(CChaosEffect* effect) {
  GlobalHold<g_bFreeCamera, ToggleFreeCamera>().Hold(effect, 1);
  SetFreeCamSpeedStatic(10.0f);  // stays after the end
}

// ---- "GTA 2": the trainer's top-down camera.
void Gta2Tick(CChaosEffect* effect) { GlobalHold<g_bTopDownCamera, SetTopDownCamera>().Hold(effect, 1); }

// ---- "GTA -2": the top-down camera, looking up from below.
void GtaMinus2Tick(CChaosEffect* effect) {
  Gta2Tick(effect);
  GlobalHold<g_bTopDownCameraBottomUp, SetTopDownCameraBottomUp>().Hold(effect, 1);
}

// ---- "Piracy": the trainer's drunk camera: the view sways and the car lurches.
void PiracyTick(CChaosEffect* effect) { GlobalHold<g_bDrunkCam, SetDrunkCam>().Hold(effect, 1); }

// ---- rotations through the camera scale (its rotations start every frame at 0) ----

// ---- "Rolling Camera": the view rolls about its forward axis, half a turn a second.
void RollingCameraTick(CChaosEffect* effect) {
  HoldCameraScale(effect);
  g_dRollingCameraDegrees += GetFrameSeconds() * 180.0;
  TurnCameraScale({0.0f, static_cast<float>(g_dRollingCameraDegrees), 0.0f});
}

// ---- "Spinning Camera": the view spins about its vertical axis, half a turn a second.
void SpinningCameraTick(CChaosEffect* effect) {
  HoldCameraScale(effect);
  g_dSpinningCameraDegrees += GetFrameSeconds() * 180.0;
  TurnCameraScale({0.0f, 0.0f, static_cast<float>(g_dSpinningCameraDegrees)});
}

// ---- "Tilted Camera": the view tilted by 25 degrees.
void TiltedCameraTick(CChaosEffect* effect) {
  HoldCameraScale(effect);
  TurnCameraRelative({0.0f, 25.0f, 0.0f});
}

// ---- "Sideways Camera": the view turned a quarter on its side.
void SidewaysCameraTick(CChaosEffect* effect) {
  HoldCameraScale(effect);
  TurnCameraRelative({0.0f, 90.0f, 0.0f});
}

// ---- "Australia Mode": the first car he sits in while it runs is turned onto its roof.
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
