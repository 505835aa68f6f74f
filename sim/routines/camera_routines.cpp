// The host camera: its process routine places it every frame, behind and above the player (or his vehicle) or
// where a test fixed it, syncs its render camera's frame from it and sets its sub-camera's field of view to the
// host's own, reaches the call of the camera's derivation, then sets the drawn field of view from the sub-camera's.
// The game's process reaches it through the camera step's site. The derivation works out the camera's view from
// its matrix as it stands at the call, and the inverse of that matrix into the camera (+0xE8A8); the frame's screen
// projection reads that view, not the matrix. Each process sets the host's near clip, then a script's while one is
// kept: a script's clip stays until a camera restore.
#include <cmath>
#include <iterator>

#include "kit/host_first_person.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_sites.h"
#include "kit/host_vars.h"
#include "kit/pad_words.h"
#include "sim/state.h"
#include "sim/world.h"

namespace sim {
namespace detail {
namespace {

constexpr float kDefaultFov = 70.0f;

// Where the follow camera sits, from the followed entity along its heading: back, up, and the point it looks at.
struct FollowOffsets {
  float back, up, ahead, lookUp;
};
constexpr FollowOffsets kOnFoot{7.5f, 2.4f, 3.0f, 0.7f};
constexpr FollowOffsets kInVehicle{11.0f, 3.6f, 3.0f, 0.8f};

// The change-view buttons step through three follow distances: the default, far, near (and back).
constexpr float kViewDistances[] = {1.0f, 1.6f, 0.6f};

struct Camera {
  bool fixed = false;
  Vec3 position{}, lookAt{};
  float fov = kDefaultFov;
  uint32_t view = 0;  // index into kViewDistances
};
float g_nearClip = kCameraDefaultNearClip;
// Kept by the simulated host for itself: where the game keeps its derived values is not known.
CameraView g_derived{};
Camera& Cam() {
  static Camera camera;
  return camera;
}

Vec3 Sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
bool Normalise(Vec3& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (!(length > 1e-6f)) return false;
  v = {v.x / length, v.y / length, v.z / length};
  return true;
}

HostAddr ActiveSubCamera() {
  const HostAddr camera = kTheCamera.Addr();
  return kCameraSubCameras.At(camera, kCameraActiveSubCamera.Read(camera), kSubCameraSize);
}
HostAddr SubCameraFov() { return kSubCameraFov.Addr(ActiveSubCamera()); }

// The eye and the point it looks at for the followed entity: the player's vehicle, else the player.
bool FollowPlayer(Vec3& eye, Vec3& target) {
  const HostAddr ped = PlayerPed();
  if (ped == 0) return false;
  const HostAddr vehicle = VehicleSatIn(ped);
  const HostAddr followed = vehicle != 0 ? vehicle : ped;
  const FollowOffsets& near = vehicle != 0 ? kInVehicle : kOnFoot;
  const float d = kViewDistances[Cam().view];
  const FollowOffsets o{near.back * d, near.up * d, near.ahead, near.lookUp};
  const Vec3 p = EntityPosition(followed);
  Vec3 heading = kit::Read<Vec3>(kEntityMatrix.Addr(followed) + kMatrixForward);
  heading.z = 0;
  if (!Normalise(heading)) heading = {0, 1, 0};
  eye = {p.x - heading.x * o.back, p.y - heading.y * o.back, p.z + o.up};
  target = {p.x + heading.x * o.ahead, p.y + heading.y * o.ahead, p.z + o.lookUp};
  return true;
}

void WriteCamera(Vec3 eye, Vec3 target) {
  Vec3 forward = Sub(target, eye);
  if (!Normalise(forward)) forward = {0, 1, 0};
  Vec3 right = Cross(forward, {0, 0, 1});
  if (!Normalise(right)) right = {1, 0, 0};  // looking straight up or down
  const Vec3 up = Cross(right, forward);
  // The host's camera keeps the row it calls right pointing to the viewer's left.
  right = {-right.x, -right.y, -right.z};
  const float rows[16] = {right.x, right.y, right.z, 0, forward.x, forward.y, forward.z, 0,
                          up.x,    up.y,    up.z,    0, eye.x,     eye.y,     eye.z,     0};
  kit::Write(kCameraMatrix.Addr(kTheCamera.Addr()), rows);
  // The active sub-camera looks the same way: the host aims the player's shots on foot by its front.
  kit::Write(kSubCameraFront.Addr(ActiveSubCamera()), forward);
  kit::Write(kSubCameraUp.Addr(ActiveSubCamera()), up);
}

// The render camera's frame holds right, up and at (the camera's forward) rows, then the position.
void SyncFrame() {
  const HostAddr camera = kCameraMatrix.Addr(kTheCamera.Addr());
  const HostAddr frame = kFrameMatrix.Addr(kRenderCameraFrame.Read(kCameraRenderCamera.Read(kTheCamera.Addr())));
  const uint32_t from[4] = {kMatrixRight, kMatrixUp, kMatrixForward, kMatrixPosition};
  for (uint32_t i = 0; i < 4; ++i) kit::Write(frame + i * 16, kit::Read<Vec3>(camera + from[i]));
}

// The game's CycleCameraModeUpJustDown on pad 0: the button its mode reads, pressed this frame (held now, not in the
// pad's previous words): Select in modes 0, 2 and 3, the D-pad's up in mode 1, none in any other.
bool CycleCameraModeUpJustDown() {
  using namespace pad_words;
  const HostAddr pad = kPads.Addr();
  const auto justDown = [pad](PadWord word) { return Word(pad, word) != 0 && PreviousWord(pad, word) == 0; };
  switch (kPadMode.Read(pad)) {
    case 0:
    case 2:
    case 3:
      return justDown(kChangeCameraView);
    case 1:
      return justDown(kDpadUp);
    default:
      return false;
  }
}

// Its CycleCameraModeDownJustDown on pad 0: in mode 1 the D-pad's down pressed this frame; never in modes 0, 2 and 3
// (nor in any other).
bool CycleCameraModeDownJustDown() {
  using namespace pad_words;
  const HostAddr pad = kPads.Addr();
  return kPadMode.Read(pad) == 1 && Word(pad, kDpadDown) != 0 && PreviousWord(pad, kDpadDown) == 0;
}

// The up cycle takes the next view, the down cycle the one before.
void ChangeView() {
  Camera& c = Cam();
  constexpr uint32_t kViews = std::size(kViewDistances);
  if (CycleCameraModeUpJustDown()) c.view = (c.view + 1) % kViews;
  if (CycleCameraModeDownJustDown()) c.view = (c.view + kViews - 1) % kViews;
}

// The near clip of the mode the camera is in: following the player on foot the game's follow-ped mode (its 0.05
// near walls is not modelled), in a vehicle its car follow, a fixed camera the game's own.
float ModeNearClip() {
  if (Cam().fixed) return kCameraDefaultNearClip;
  const HostAddr ped = PlayerPed();
  return ped != 0 && VehicleSatIn(ped) == 0 ? kFollowPedNearClip : kCarFollowNearClip;
}

void PlaceCamera() {
  ChangeView();
  const Camera& c = Cam();
  Vec3 eye = c.position, target = c.lookAt;
  if (c.fixed || FollowPlayer(eye, target)) {
    WriteCamera(eye, target);
    SyncFrame();
  } else {
    // Whether the game's camera survives following no player is not known: it stays where it stood, counted.
    RecordEvent("host CameraProcess with no player");
    ++Log().cameraProcessesWithoutPlayer;
  }
  kit::Write(SubCameraFov(), c.fov);
  // The game's own 0.9, then the mode's own, then the script's while its flag is set.
  const HostAddr camera = kTheCamera.Addr();
  g_nearClip = kCameraUseNearClipScript.Read(camera) ? kCameraNearClipScript.Read(camera) : ModeNearClip();
}

float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The camera's view, from its matrix's rows as they stand now; the matrix's inverse into the camera: the rows
// transposed (they are orthonormal), the position taken back through them.
void DeriveValues(HostAddr camera) {
  const HostAddr matrix = kCameraMatrix.Addr(camera);
  const Vec3 r = kit::Read<Vec3>(matrix + kMatrixRight), f = kit::Read<Vec3>(matrix + kMatrixForward),
             u = kit::Read<Vec3>(matrix + kMatrixUp), p = kit::Read<Vec3>(matrix + kMatrixPosition);
  g_derived = {r, f, u, p};
  const float inverse[16] = {r.x, f.x, u.x, 0, r.y, f.y, u.y, 0, r.z, f.z, u.z, 0, -Dot(r, p), -Dot(f, p), -Dot(u, p), 0};
  kit::Write(kCameraKeptMatrix.Addr(camera), inverse);
}

void BindCameraRoutines() {
  InitialiseCameraNearClip();
  kit::Write(SubCameraFov(), kDefaultFov);
  kDrawnFov.Write(kDefaultFov);
  DeriveValues(kTheCamera.Addr());  // the boot matrix's, until the first frame derives
  kCameraDeriveValues.Simulate([](HostAddr camera) {
    RecordEvent("host CameraDeriveValues");
    ++Log().cameraDerivations;
    DeriveValues(camera);
  });
  // The drawn field of view only: a sub-camera keeps its own.
  kCameraSetFov.Simulate([](float degrees) {
    RecordEvent("host CameraSetFov");
    kDrawnFov.Write(degrees);
  });
  kCameraProcess.Simulate([](HostAddr camera) {
    RecordEvent("host CameraProcess");
    TakeCameraLookFlags();
    PlaceCamera();
    RunSite(kCameraDeriveSite, camera);
    // Right after the derivation, from the active sub-camera's own, as the game does at 0x46E92E.
    kCameraSetFov(kit::Read<float>(SubCameraFov()));
  });
}

const BootStep kBoot{"camera routines", &BindCameraRoutines};

}  // namespace

float DrawnFov() { return kDrawnFov.Read(); }

const CameraView& DerivedCameraView() { return g_derived; }

float CameraNearClip() { return g_nearClip; }

void SetScriptNearClip(float metres) {
  if (!std::isfinite(metres) || metres <= 0.0f) return;
  kCameraNearClipScript.Write(kTheCamera.Addr(), metres);
  kCameraUseNearClipScript.Write(kTheCamera.Addr(), 1);
}

void RestoreCamera() { kCameraUseNearClipScript.Write(kTheCamera.Addr(), 0); }

void InitialiseCameraNearClip() {
  kCameraNearClipScript.Write(kTheCamera.Addr(), kCameraDefaultNearClip);
  kCameraUseNearClipScript.Write(kTheCamera.Addr(), 0);
}

}  // namespace detail

void FixCamera(Vec3 position, Vec3 lookAt) { detail::Cam() = {true, position, lookAt, detail::Cam().fov}; }
void CameraFollowsPlayer() { detail::Cam().fixed = false; }
int CameraFollowView() { return static_cast<int>(detail::Cam().view); }
void SetCameraFov(float degrees) { detail::Cam().fov = degrees; }

}  // namespace sim
