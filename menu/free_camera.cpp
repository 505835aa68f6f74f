#include "menu/free_camera.h"

CVector3 g_vFreeCamPosition = {0.0f, 0.0f, 0.0f};
uint8_t g_bFreeCamera = 0;
float g_fFreeCamFov = 45.0f;
CVector3 g_vFreeCamMouseRotation = {0.0f, 0.0f, 0.0f};

uint8_t g_bDrunkCam = 0;

// The drunk camera comes with the camera effects.
void UpdateDrunkCamOscillators() {}
void ApplyDrunkCarAccelerate() {}

uint8_t g_bCameraScale = 0;
CVector3 g_vCameraScale = {1.0f, 1.0f, 1.0f};
CVector3 g_vCameraRotation = {0.0f, 0.0f, 0.0f};
CVector3 g_vCameraRelativeRotation = {0.0f, 0.0f, 0.0f};
