/*
 * Gives the camera state shared with other features its start values, held as plain globals.
 */
#include "menu/free_camera.h"

CVector3 g_vFreeCamPosition = {0.0f, 0.0f, 0.0f};
uint8_t g_bFreeCamera = 0;
float g_fFreeCamFov = 45.0f;
CVector3 g_vFreeCamMouseRotation = {0.0f, 0.0f, 0.0f};
uint8_t g_bChaseCam = 0;
uint8_t g_bTopDownCamera = 0;
uint8_t g_bDrunkCam = 0;
uint8_t g_bFreeCamSpeedIncrease = 1;
float g_fFreeCamSpeedStatic = 1.0f;
uint8_t g_bFreeCamCustomMouseRot = 0;

// The cameras come with the free and chase cameras and the camera effects.
void UpdateFreeCamera() {}
void UpdateChaseCamera() {}
void UpdateTopDownCamera() {}
void UpdateDrunkCamOscillators() {}
void ApplyDrunkCarAccelerate() {}
void ApplyDrunkCamWobble() {}

uint8_t g_bCameraScale = 0;
// ResetEntityScales writes these same values, ones for the scale and zeros for both rotations, so
// a changed default must be changed there too.
CVector3 g_vCameraScale = {1.0f, 1.0f, 1.0f};
CVector3 g_vCameraRotation = {0.0f, 0.0f, 0.0f};
CVector3 g_vCameraRelativeRotation = {0.0f, 0.0f, 0.0f};
