#include "menu/entity_scaling.h"

#include "menu/free_camera.h"

// The entities' own scale vectors join these when entity scaling comes.
void ResetEntityScales() {
  g_vCameraScale = {1.0f, 1.0f, 1.0f};
  g_vCameraRotation = {0.0f, 0.0f, 0.0f};
  g_vCameraRelativeRotation = {0.0f, 0.0f, 0.0f};
}

// The passes come with entity scaling.
void ScalePlayerPed() {}
void ScalePedPool() {}
void ScalePlayerVehicle() {}
void ScaleVehiclePool() {}
void ScaleBuildingPool() {}
