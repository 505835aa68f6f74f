#pragma once
// The trainer's cameras: their state that other features read, and the steps the game-logic and camera steps
// run. The cameras themselves (keys, mouse, presets) live beside it once built.
#include <cstdint>

#include "core/maths.h"

// Where the free camera stands: (0, 0, 0) until it is switched on.
extern CVector3 g_vFreeCamPosition;
// On while the free camera flies; ToggleFreeCamera switches it and sets the position and field of view.
extern uint8_t g_bFreeCamera;
// Its field of view in degrees (45 until it is first switched on) and its mouse angles (x and z in radians).
extern float g_fFreeCamFov;
extern CVector3 g_vFreeCamMouseRotation;
// The free camera's options: speed rising while it flies (on), its static speed (1.0), its own mouse rotation.
extern uint8_t g_bFreeCamSpeedIncrease;
extern float g_fFreeCamSpeedStatic;
extern uint8_t g_bFreeCamCustomMouseRot;

// The trainer's cameras, each run by the camera step while it is on.
extern uint8_t g_bChaseCam;
extern uint8_t g_bTopDownCamera;
void UpdateFreeCamera();
void UpdateChaseCamera();
void UpdateTopDownCamera();

// "Drunk Cam & Car Accelerate".
extern uint8_t g_bDrunkCam;
// Game-logic step, while g_bDrunkCam.
void UpdateDrunkCamOscillators();
void ApplyDrunkCarAccelerate();
// Camera step, while g_bDrunkCam.
void ApplyDrunkCamWobble();

// "Camera Scale": the render camera's frame is scaled and rotated, the camera matrix turned relatively
// (degrees). ResetEntityScales puts the defaults back.
extern uint8_t g_bCameraScale;
extern CVector3 g_vCameraScale;
extern CVector3 g_vCameraRotation;
extern CVector3 g_vCameraRelativeRotation;
