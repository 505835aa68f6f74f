// Middle-mouse flight: one frame's push of the player's vehicle, or the player, along the camera's axes.
#include <cmath>

#include "core/host_helpers.h"
#include "core/input.h"
#include "kit/host_records.h"
#include "kit/pad_words.h"
#include "trainer/menu_actions.h"
#include "trainer/trainer_settings_globals.h"

namespace {

constexpr int kKeyUp = 'Q', kKeyDown = 'E', kKeyForward = 'W', kKeyBack = 'S', kKeyLeft = 'A', kKeyRight = 'D';
// The left stick's full travel in its pad word.
constexpr float kPadStickRange = 127.0f;
constexpr float kXInputStickRange = 32767.0f;
constexpr float kIdleStick = 0.0001f;

bool PadWordSet(HostAddr pad, uint32_t word) { return pad != 0 && pad_words::Word(pad, word) != 0; }

// Ctrl wins over Shift: both held fly at half speed.
float SpeedFactor() {
  if (IsKeyDown(kKeyLeftCtrl, true)) return 0.5f;
  if (IsKeyDown(kKeyLeftShift, true)) return 2.0f;
  return 1.0f;
}

}  // namespace

void ApplyFlyVelocity(bool sticks) {
  const bool inVehicle = IsPlayerInVehicle();
  const HostAddr entity = inVehicle ? GetControlledVehicle() : GetLocalPlayerPed();
  if (entity == 0) return;

  // The host's step is 50 a second, so the push per game second is the same at any frame rate and game speed.
  const float speed = static_cast<float>(g_nMMBSpeed) * 0.01f * (static_cast<float>(GetTimeStep()) * 10.0f * 0.05f);
  const float k = SpeedFactor() * speed;
  const HostAddr camera = GetCameraMatrix();
  const CVector3 right = kit::Read<CVector3>(camera + kMatrixRight);
  const CVector3 forward = kit::Read<CVector3>(camera + kMatrixForward);
  const HostAddr pad = GetLocalPlayerPad();

  CVector3 v{0.0f, 0.0f, 0.0f};
  // On foot the pad's two buttons lift and lower; in a vehicle they drive forward and back.
  if (IsKeyDown(kKeyUp, true) || (!inVehicle && PadWordSet(pad, pad_words::kGasOrSprint))) v.z += k;
  if (IsKeyDown(kKeyDown, true) || (!inVehicle && PadWordSet(pad, pad_words::kFire))) v.z -= k;
  auto along = [&v](const CVector3& axis, float amount) {
    v.x += amount * axis.x;
    v.y += amount * axis.y;
  };
  if (IsKeyDown(kKeyForward, true) || (inVehicle && PadWordSet(pad, pad_words::kGasOrSprint))) along(forward, k);
  if (IsKeyDown(kKeyBack, true) || (inVehicle && PadWordSet(pad, pad_words::kFire))) along(forward, -k);
  if (IsKeyDown(kKeyLeft, true)) along(right, k);
  if (IsKeyDown(kKeyRight, true)) along(right, -k);

  if (sticks) {
    // The module's own pad first; while it rests, the host pad (a pad the host reads some other way).
    float sx = static_cast<float>(g_aPadState[0].leftStickX) / kXInputStickRange;
    float sy = static_cast<float>(g_aPadState[0].leftStickY) / kXInputStickRange;
    if (std::abs(sx) < kIdleStick && std::abs(sy) < kIdleStick && pad != 0) {
      sx = static_cast<float>(pad_words::Word(pad, pad_words::kStickX)) / kPadStickRange;
      sy = static_cast<float>(pad_words::Word(pad, pad_words::kStickY)) / kPadStickRange;
    }
    along(forward, k * sy);
    along(right, -k * sx);
  }

  const HostAddr moveSpeed = kEntityMoveSpeed.Addr(entity);
  kit::Write(moveSpeed, VectorAdd(kit::Read<CVector3>(moveSpeed), v));
}
