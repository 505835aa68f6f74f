// The camera toggles that take the current view the moment they flip: "Lock Camera" and the free camera.
#include "core/host_helpers.h"
#include "kit/host_records.h"
#include "trainer/free_camera.h"
#include "trainer/menu_actions.h"

uint8_t g_bLockCamera = 0;
CHostMatrix g_mLockedCamera;

void ToggleLockCamera() {
  g_bLockCamera = !g_bLockCamera;
  g_mLockedCamera.Assign(GetCameraMatrix());
}

// The free camera starts where the host camera stands, with its field of view in whole degrees.
void ToggleFreeCamera() {
  g_bFreeCamera = !g_bFreeCamera;
  g_vFreeCamPosition = kit::Read<CVector3>(GetCameraMatrix() + kMatrixPosition);
  g_fFreeCamFov = static_cast<float>(static_cast<int32_t>(GetCameraFov()));
}
