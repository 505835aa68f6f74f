#pragma once
// The trainer's cameras: the free camera, the chase-camera presets, the top-down camera and the drunk camera,
// each taking over the host camera's matrix inside the camera step while it is on; and the camera scale.
#include <cstdint>

#include "core/host_holds.h"
#include "core/host_matrix.h"
#include "core/maths.h"

// ---- free camera ----
// Where the free camera stands: (0, 0, 0) until it is switched on.
extern CVector3 g_vFreeCamPosition;
// On while the free camera flies; ToggleFreeCamera switches it and sets the position and field of view.
extern uint8_t g_bFreeCamera;
// Its field of view in degrees (45 until it is first switched on) and its mouse angles (x and z in radians).
extern float g_fFreeCamFov;
extern CVector3 g_vFreeCamMouseRotation;
// The speed in units per game second; it grows while a movement key is held when "Free Camera Speed Increase"
// is on (the default), else it is "Free Cam Static Speed" (1.0).
extern float g_fFreeCamSpeed;
extern uint8_t g_bFreeCamSpeedIncrease;
extern float g_fFreeCamSpeedStatic;
void SetFreeCamSpeedStatic(float speed);
// "Custom Mouse Rotation": the mouse turns the free camera.
extern uint8_t g_bFreeCamCustomMouseRot;
void UpdateFreeCamera();

// ---- chase camera: one preset at a time, every field written by the preset routines ----
extern uint8_t g_bChaseCam;
extern float g_fChaseCamFov, g_fChaseCamFovFast;
// Along the vehicle's right, forward and up axes, at rest and at full speed.
extern CVector3 g_vChaseCamOffset, g_vChaseCamOffsetFast;
// Degrees added to (0, 0, heading): x is the pitch.
extern CVector3 g_vChaseCamAngle, g_vChaseCamAngleFast;
extern uint8_t g_bChaseCamFullOffset, g_bChaseCamFollowHeading, g_bChaseCamSmoothed;
// The vehicle's axes followed with a lag; the camera matrix while the chase camera is not flying.
extern CHostMatrix g_mChaseCamSmoothed;
// The chase camera whole, as the fields above hold it: off, or on with a preset's values.
struct ChaseCamView {
  uint8_t on;
  float fov, fovFast;
  CVector3 offset, offsetFast, angle, angleFast;
  uint8_t fullOffset, followHeading, smoothed;
};
ChaseCamView GetChaseCamView();
void SetChaseCamView(const ChaseCamView& view);
extern const ChaseCamView kChaseCamCanyon1, kChaseCamCanyon2, kChaseCamStadium1, kChaseCamStadium2;
// The chase camera as the TrackMania effects hold it and the preset rows set it (core/host_holds.h).
extern SharedHostValue<ChaseCamView> g_ChaseCamHold;
void ApplyChaseCamCanyon1();
void ApplyChaseCamCanyon2();
void ApplyChaseCamStadium1();
void ApplyChaseCamStadium2();
void DisableChaseCam();
void UpdateChaseCamera();

// ---- top-down camera ("GTA 2" and "GTA -2" set the first two) ----
extern uint8_t g_bTopDownCamera, g_bTopDownCameraBottomUp, g_bTopDownCameraDynamicAngle;
void SetTopDownCamera(bool on);
void SetTopDownCameraBottomUp(bool on);
// The vehicle's smoothed speed along its heading, -0.5 (reversing) to 1.
extern float g_fTopDownCamSpeedFactor;
void UpdateTopDownCamera();

// ---- "Drunk Cam & Car Accelerate" ----
extern uint8_t g_bDrunkCam;
// Two oscillators between 0 and 1 and their directions ("Piracy" sets both to 0.5).
extern double g_dDrunkCamOscA, g_dDrunkCamOscB;
extern uint8_t g_bDrunkCamOscADown, g_bDrunkCamOscBDown;
// Switched from off, the oscillators start from the middle.
void SetDrunkCam(bool on);
// Game-logic step, while g_bDrunkCam.
void UpdateDrunkCamOscillators();
void ApplyDrunkCarAccelerate();
// Camera step, while g_bDrunkCam.
void ApplyDrunkCamWobble();

// ---- "Camera Scale" ----
// The render camera's frame is scaled and rotated, the camera matrix turned relatively (degrees).
// ResetEntityScales puts the defaults back.
extern uint8_t g_bCameraScale;
extern CVector3 g_vCameraScale;
extern CVector3 g_vCameraRotation;
extern CVector3 g_vCameraRelativeRotation;
// What chaos effects change, each frame from ResetEntityScales: the switch, the scale axis by axis, and degrees
// added to the rotations.
void SetCameraScale(bool on);
void StretchCameraScale(CVector3 factors);
void TurnCameraScale(CVector3 degrees);
void TurnCameraRelative(CVector3 degrees);

// The host camera's right, forward and up := those of (camera matrix × the host rotation of x, y, z radians);
// the position stays.
void TurnCamera(float x, float y, float z);
// The heading of a forward vector about the up axis, in radians (0 facing +y).
float HeadingOf(const CVector3& forward);
