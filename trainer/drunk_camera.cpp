// "Drunk Cam & Car Accelerate": the camera sways and breathes on two oscillators, and the player's vehicle
// floors it with its health held low.
#include <algorithm>

#include "core/host_helpers.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "kit/pad_words.h"
#include "trainer/free_camera.h"

// Two oscillators between 0 and 1 drive a camera sway and a change in field of view:
// UpdateDrunkCamOscillators advances them and ApplyDrunkCamWobble turns them into angles and zoom,
// while ApplyDrunkCarAccelerate works separately on the vehicle and the pad.
uint8_t g_bDrunkCam = 0;
double g_dDrunkCamOscA = 0.0, g_dDrunkCamOscB = 0.0;
uint8_t g_bDrunkCamOscADown = 0, g_bDrunkCamOscBDown = 0;

namespace {

constexpr float kDrunkCarHealthCap = 300.0f;

// Bounces between 0 and 1 at `rate` per second.
void Swing(double& value, uint8_t& down, double step) {
  // The limits are checked before the step, so a value may end a call slightly outside them; the
  // next call pulls it back and reverses.
  if (value < 0.0) {
    value = 0.0;
    down = 0;
  }
  if (value > 1.0) {
    value = 1.0;
    down = 1;
  }
  value += down ? -step : step;
}

}  // namespace

void UpdateDrunkCamOscillators() {
  const double dt = GetFrameSeconds();
  Swing(g_dDrunkCamOscA, g_bDrunkCamOscADown, dt);
  Swing(g_dDrunkCamOscB, g_bDrunkCamOscBDown, dt * 0.5);
}

void ApplyDrunkCamWobble() {
  const float sway = LerpSineEased(-0.25f, 0.25f, static_cast<float>(g_dDrunkCamOscA));
  const float breath = LerpSineEased(-15.0f, 15.0f, static_cast<float>(g_dDrunkCamOscB));
  TurnCamera(sway, 0.0f, sway);
  SetDrawnFov(GetCameraFov() + breath);
}

void ApplyDrunkCarAccelerate() {
  if (!IsPlayerInVehicle()) return;
  const HostAddr vehicle = kGetPlayerVehicle();
  // Taking the minimum leaves health already under the cap as it is.
  if (vehicle != 0) kVehicleHealth.Write(vehicle, std::min(kVehicleHealth.Read(vehicle), kDrunkCarHealthCap));
  if (const HostAddr pad = GetLocalPlayerPad()) pad_words::SetWord(pad, pad_words::kGasOrSprint, pad_words::kPressed);
}

void SetDrunkCam(bool on) {
  // Restarts both swings at mid-range when coming from off; switching on again while on keeps them
  // moving.
  if (!g_bDrunkCam) g_dDrunkCamOscA = g_dDrunkCamOscB = 0.5;
  g_bDrunkCam = on ? 1 : 0;
}
