#include "plugin/hook_bodies.h"

#include <cstring>
#include <numbers>

#include "chaos/chaos_effect.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "core/maths.h"
#include "core/models.h"
#include "effects/god_event.h"
#include "effects/griefer_jesus.h"
#include "effects/screen_filters.h"
#include "kit/host_entities.h"
#include "kit/host_radio.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/host_vehicles.h"
#include "kit/host_world.h"
#include "movement/flying_handling.h"
#include "movement/iv_controls.h"
#include "movement/quake_movement.h"
#include "plugin/plugin.h"
#include "trainer/autosave.h"
#include "trainer/entity_scaling.h"
#include "trainer/free_camera.h"
#include "trainer/menu_actions.h"
#include "trainer/movement_options.h"
#include "trainer/object_camera.h"
#include "trainer/placed_objects.h"
#include "trainer/speedrun_timer.h"
#include "effects/world_effects.h"

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
// The radar zoom-out falls this much per second of game time.
// Radio stations the choice answers besides the vehicles' own.
constexpr uint8_t kMobileRadioEffectStation = 5, kPoliceRadioStation = 10, kNoRadioStation = 11;

kit::D3DMatrix AsD3DMatrix(const float (&m)[16]) {
  kit::D3DMatrix out;
  std::memcpy(&out, m, sizeof out);
  return out;
}

// The camera matrix's right, forward and up vectors := those of `axes`; the position stays.
void SetCameraAxes(HostAddr camera, const CMatrix4& axes) {
  kit::Write(camera + kMatrixRight, axes.Axis(CMatrix4::kRight));
  kit::Write(camera + kMatrixForward, axes.Axis(CMatrix4::kForward));
  kit::Write(camera + kMatrixUp, axes.Axis(CMatrix4::kUp));
}

// "Camera Scale" on the render camera's frame (rows right, up, at): each row shrunk by its scale, then the
// frame turned about its position.
void ScaleRenderFrame(HostAddr frame) {
  const HostAddr matrix = kFrameMatrix.Addr(frame);
  const float scale[3] = {g_vCameraScale.x, g_vCameraScale.y, g_vCameraScale.z};
  for (uint32_t row = 0; row < 3; ++row) {
    const HostAddr at = matrix + row * 16;
    kit::Write(at, VectorScale(kit::Read<CVector3>(at), 1.0f / scale[row]));
  }
  const HostAddr position = matrix + kMatrixPosition;
  const CVector3 saved = kit::Read<CVector3>(position);
  const CVector3& r = g_vCameraRotation;
  kMatrixRotate(matrix, r.x * kRadiansPerDegree, r.y * kRadiansPerDegree, r.z * kRadiansPerDegree);
  kit::Write(position, saved);
}

}  // namespace

void Render3DPass() {
  SetEffectFarClip();
  if (!BeginModelRendering(AsD3DMatrix(g_mCapturedView), AsD3DMatrix(g_mCapturedProjection))) return;
  UpdatePlacedObjects(CanChaosRunNow());
  UpdateGrieferJesuses();
  if (ShouldDrawCreepypastaScene()) DrawCreepypastaScene();
  if (g_Quake.bQuakeMovementApplied) QuakeMovement::DrawViewmodel();
  EndModelRendering();
}

void CameraStep() {
  const HostAddr theCamera = kTheCamera.Addr();
  const HostAddr camera = GetCameraMatrix();
  // Taken before anything moves: the frame step 9 scales is the one the host rendered from.
  const HostAddr renderCamera = kCameraRenderCamera.Read(theCamera);
  const HostAddr frame = renderCamera != 0 ? kRenderCameraFrame.Read(renderCamera) : 0;

  if (g_bLockCamera) {
    SetCameraAxes(camera, g_mLockedCamera.Rows());
    SyncCameraFrameMatrix();
  }
  QuakeMovement::Update();
  // Called while off too: its smoothing then follows the host camera, so switching it on starts from the view.
  UpdateChaseCamera();
  if (g_bChaseCam) SyncCameraFrameMatrix();
  if (CamFOVConstantOn) SetDrawnFov(static_cast<float>(CamFOVConstant));
  // The camera's own field of view, which the drawn one set above never changes: the multiplier never compounds.
  if (CamFOVMultOn) SetDrawnFov(GetCameraFov() * CamFOVMult);
  if (g_bFreeCamera) UpdateFreeCamera();
  if (g_bTopDownCamera) {
    UpdateTopDownCamera();
    SyncCameraFrameMatrix();
  }
  if (g_bDrunkCam) {
    ApplyDrunkCamWobble();
    SyncCameraFrameMatrix();
  }
  // After the trainer's other cameras: a camera held on an object is where the view is.
  HoldCameraOnAttachedObject();
  if (g_bCameraScale) {
    const CVector3& r = g_vCameraRelativeRotation;
    TurnCamera(r.x * kRadiansPerDegree, r.y * kRadiansPerDegree, r.z * kRadiansPerDegree);
    SyncCameraFrameMatrix();
  }
  if (CanChaosRunNow()) ProcessChaosPhase(EFFECT_PHASE_CAMERA);
  if (g_bCameraScale && frame != 0) ScaleRenderFrame(frame);
  // The camera's process derived its values before the step moved it: derived again, from the camera as it stands.
  kCameraDeriveValues(theCamera);
}

void RadarZoomStep() {
  IVControls::RunRadarZoomOut();
  if (g_bRadarZoomMultiplier) kRadarZoom.Write(kRadarZoom.Read() * g_fRadarZoomMultiplier);
  if (CanChaosRunNow()) ProcessChaosPhase(EFFECT_PHASE_RADAR);
}

void PostRenderStep() {
  if (CanChaosRunNow()) ProcessChaosPhase(EFFECT_PHASE_FILTER);
  ApplyScreenFilters();
}

void ApplyEntityScaling() {
  ScalePlayerPed();
  ScalePedPool();
  ScalePlayerVehicle();
  ScaleVehiclePool();
  ScaleBuildingPool();
}

void ForceFullGasPedal() {
  if (!g_bFullGasPedal || !IsPlayerInVehicle()) return;
  if (const HostAddr vehicle = GetControlledVehicle()) kVehicleGasPedal.Write(vehicle, 100.0f);
}

void OnAutosaveTrigger() {
  if (!g_bSkipAutosaveTrigger) {
    SetAutosaveTrigger();
    RecordSpeedrunSplit();
  }
  g_bSkipAutosaveTrigger = 0;
}

uint8_t KIT_THISCALL SelectRadioStation(HostAddr musicManager) {
  const HostAddr vehicle = PlayerVehicle();
  const bool onFootOrPolice = vehicle == 0 || kRadioVehicleCheck(musicManager, vehicle);
  if (onFootOrPolice) {
    if (kMobileRadioEffect.IsActive()) return kMobileRadioEffectStation;
    if (g_bMobileRadio) return static_cast<uint8_t>(MobileRadioStation);
    return vehicle == 0 ? kNoRadioStation : kPoliceRadioStation;
  }
  // Any other vehicle plays its own station, which mobile radio then carries on foot.
  const uint8_t station = kVehicleRadioStation.Read(vehicle);
  MobileRadioStation = station;
  return station;
}

void KIT_THISCALL VehicleDriverHook(HostAddr vehicle, uint32_t value) {
  // The flight model drives the player's own vehicle; every other one keeps the host's driver.
  if (g_Flying.bFlyingHandling && FlyingHandlingAppliesToPlayerVehicle() &&
      kVehicleDriver.Read(vehicle) == kGetPlayerPed())
    return;
  kVehicleDriverUpdate(vehicle, value);
}
