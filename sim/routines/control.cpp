// The host's control of who moves by himself: the player walks, turns and jumps from his pad's on-foot axes and
// jump word or drives from its vehicle axes, and peds walk to where their objective sends them. What they do here is a move speed
// and a heading; the physics step moves them (routines/physics.cpp).
#include <algorithm>
#include <cmath>
#include <map>

#include "kit/host_input.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "kit/pad_words.h"
#include "kit/pools.h"
#include "sim/physics.h"
#include "sim/state.h"
#include "sim/streaming.h"

namespace sim {
namespace {

constexpr float kPi = 3.14159265358979f;
// A stick pushed all the way reads 127 (the keyboard's 128 is held to it), a pedal 255.
constexpr float kStickFull = 127.0f, kPedalFull = 255.0f;
constexpr float kDeadZone = 0.1f;  // of a full stick
constexpr uint8_t kHandbrakeBit = 0x20;
// Host objectives (the ped's +0x164) that send a ped somewhere on foot.
enum Objective : int32_t {
  kGotoCharOnFoot = 11, kFollowCharInFormation = 12, kGotoAreaAnyMeans = 20, kGotoAreaOnFoot = 21, kRunToArea = 22,
};

Vec3 ReadVec(HostAddr at) { return kit::Read<Vec3>(at); }
void WriteVec(HostAddr at, Vec3 v) { kit::Write(at, v); }

struct Targets {
  std::map<HostAddr, Vec3> points;
  std::map<HostAddr, HostAddr> peds;
  std::map<HostAddr, bool> walking;  // peds this control set going, so it stops them once
};
Targets& T() {
  static Targets targets;
  return targets;
}

bool InAir(HostAddr ped) { return (kPedStateFlags155.Read(ped) & kPedInAir) != 0; }

// Sets the horizontal move speed of a ped that stands, in units per time-step unit; a ped set going is stopped
// once when it has nowhere to go.
void WalkAt(HostAddr ped, float vx, float vy) {
  if (InAir(ped)) return;
  bool& walking = T().walking[ped];
  if (vx == 0 && vy == 0 && !walking) return;
  walking = vx != 0 || vy != 0;
  const HostAddr speed = kEntityMoveSpeed.Addr(ped);
  Vec3 v = ReadVec(speed);
  v.x = vx;
  v.y = vy;
  WriteVec(speed, v);
}

void WalkPlayer(HostAddr ped, HostAddr pad, float dt) {
  if (kPadDisabledControls.Read(pad) != 0) {
    WalkAt(ped, 0, 0);
    return;
  }
  // Turning: the right stick's x (right turns clockwise) and the mouse's movement.
  const float turnDegrees = std::clamp(pad_words::Word(pad, pad_words::kLookX) / kStickFull, -1.0f, 1.0f) * kStickTurnRate * dt / 50.0f +
                            kMouseMoveX.Read(kMouseRecord) * kMouseTurn;
  if (turnDegrees != 0) {
    const float heading = detail::HeadingOf(ped) - turnDegrees * kPi / 180.0f;
    detail::SetHeading(ped, heading);
    kPedHeading.Write(ped, heading);
    kPedHeadingCurrent.Write(ped, heading);
  }
  // Walking along his own axes: forward from the up/down axis (up negative), sideways from the left/right one.
  float side = std::clamp(kPadAxisI(pad) / kStickFull, -1.0f, 1.0f);
  float forward = std::clamp(-kPadAxisJ(pad) / kStickFull, -1.0f, 1.0f);
  const float stick = std::sqrt(side * side + forward * forward);
  if (stick < kDeadZone) {
    WalkAt(ped, 0, 0);
    return;
  }
  const float speed = (kPadButtonK(pad) ? kSprintSpeed : kWalkSpeed) / 50.0f * std::min(1.0f, stick) / stick;
  side *= speed;
  forward *= speed;
  const Vec3 right = ReadVec(kEntityMatrix.Addr(ped) + kMatrixRight), ahead = ReadVec(kEntityMatrix.Addr(ped) + kMatrixForward);
  WalkAt(ped, right.x * side + ahead.x * forward, right.y * side + ahead.y * forward);
}

// The host's jump: the jump word pressed this frame (held the frame before, it does nothing), while he stands on
// his feet; he leaves the ground with the speed he walks at.
void JumpPlayer(HostAddr ped, HostAddr pad) {
  if (kPadDisabledControls.Read(pad) != 0 || InAir(ped) || detail::Swimming(ped)) return;
  using namespace pad_words;
  if (Word(pad, kBrakeOrJump) == 0 || PreviousWord(pad, kBrakeOrJump) != 0) return;
  const HostAddr speed = kEntityMoveSpeed.Addr(ped);
  Vec3 v = ReadVec(speed);
  v.z = kJumpSpeed;
  WriteVec(speed, v);
}

}  // namespace

namespace detail {

// The host's simple car: the pedals push along its forward row, drag holds it back, the wheels keep it from
// sliding sideways, and the steering turns it by how fast it goes. Only while a wheel touches the ground and a
// pedal, the steering or the handbrake is worked: left alone, the car keeps the speed it has.
void DriveFromPedals(HostAddr vehicle, float dt) {
  const HostAddr player = PlayerPed();
  if (player == 0 || kVehicleDriver.Read(vehicle) != player || EntityStatus(vehicle) == 2) return;
  if (kVehicleWheelsOnGround.Read(vehicle) == 0) return;
  const float gas = std::clamp(kVehicleGasPedal.Read(vehicle), -1.0f, 1.0f);
  const float brake = std::clamp(kVehicleBrakePedal.Read(vehicle), 0.0f, 1.0f);
  const bool handbrake = (kVehicleFlags1F5.Read(vehicle) & kHandbrakeBit) != 0;
  if (gas == 0 && brake == 0 && !handbrake && kVehicleSteering.Read(vehicle) == 0) return;
  const HostAddr speedAt = kEntityMoveSpeed.Addr(vehicle);
  Vec3 v = ReadVec(speedAt);
  const Vec3 ahead = ReadVec(kEntityMatrix.Addr(vehicle) + kMatrixForward);
  float along = v.x * ahead.x + v.y * ahead.y;
  float push = gas * kCarAcceleration;
  if (brake > 0) push -= brake * (along > kCarBraking * dt ? kCarBraking : kCarReverse);
  along += push * dt;
  along -= along * std::min(1.0f, (kCarDrag + (handbrake ? kCarHandbrakeDrag : 0.0f)) * dt);
  SetHeading(vehicle, HeadingOf(vehicle) + kVehicleSteering.Read(vehicle) * along * kCarTurn * dt);
  const Vec3 turned = ReadVec(kEntityMatrix.Addr(vehicle) + kMatrixForward);
  v.x = turned.x * along;
  v.y = turned.y * along;
  WriteVec(speedAt, v);
}

}  // namespace detail

namespace {

// Where a ped's objective sends it, and how near it stops; false when nowhere.
bool ObjectiveTarget(HostAddr ped, Vec3& target, float& stop, float& speed) {
  speed = kWalkSpeed;
  switch (kPedObjective.Read(ped)) {
    case kGotoCharOnFoot:
    case kFollowCharInFormation: {
      const bool follow = kPedObjective.Read(ped) == kFollowCharInFormation;
      HostAddr other = 0;
      if (follow) {
        other = kPedLeader.Read(ped);
      } else if (const auto it = T().peds.find(ped); it != T().peds.end()) {
        other = it->second;
      }
      if (!PedPool().Contains(other)) return false;
      const HostAddr vehicle = VehicleSatIn(other);
      target = EntityPosition(vehicle != 0 ? vehicle : other);
      stop = follow ? kPedStopNearLeader : kPedStopNearPed;
      return true;
    }
    case kRunToArea: speed = kPedRunSpeed; [[fallthrough]];
    case kGotoAreaAnyMeans:
    case kGotoAreaOnFoot: {
      const auto it = T().points.find(ped);
      if (it == T().points.end()) return false;
      target = it->second;
      stop = kPedStopAtPoint;
      return true;
    }
    default: return false;
  }
}

void WalkToObjective(HostAddr ped) {
  Vec3 target;
  float stop, speed;
  if (!ObjectiveTarget(ped, target, stop, speed)) {
    WalkAt(ped, 0, 0);
    return;
  }
  const Vec3 p = EntityPosition(ped);
  const float dx = target.x - p.x, dy = target.y - p.y, distance = std::sqrt(dx * dx + dy * dy);
  if (distance <= stop) {
    WalkAt(ped, 0, 0);
    // An area reached is done with; a ped followed may move off again.
    const int32_t objective = kPedObjective.Read(ped);
    if (objective == kGotoAreaAnyMeans || objective == kGotoAreaOnFoot || objective == kRunToArea) {
      kPedObjective.Write(ped, 0);
      EntityRoutines().objectives[ped] = 0;
    }
    return;
  }
  detail::SetHeading(ped, std::atan2(-dx, dy));
  const float s = speed / 50.0f / distance;
  WalkAt(ped, dx * s, dy * s);
}

}  // namespace

void SetPedTargetPoint(HostAddr ped, Vec3 point) { T().points[ped] = point; }
void SetPedTargetPed(HostAddr ped, HostAddr target) { T().peds[ped] = target; }

namespace detail {

void ControlPlayer(float dt) {
  const HostAddr ped = PlayerPed();
  if (ped == 0) return;
  const HostAddr pad = kPads.Addr();
  if (VehicleSatIn(ped) != 0) {
    // The enter-and-leave button pressed this frame takes him out the ordinary way (getting in is not modelled).
    using namespace pad_words;
    if (kPadDisabledControls.Read(pad) == 0 && Word(pad, kEnterExit) != 0 && PreviousWord(pad, kEnterExit) == 0)
      GetOutOfVehicle(ped);
    return;
  }
  WalkPlayer(ped, pad, dt);
  JumpPlayer(ped, pad);
}

void WalkPedsToObjectives(float) {
  const HostAddr player = PlayerPed();
  PedPool().ForEach([&](HostAddr ped) {
    if (ped != player && VehicleSatIn(ped) == 0) WalkToObjective(ped);
  });
}

void SetPedalsFromPad(HostAddr vehicle) {
  const HostAddr player = PlayerPed();
  if (player == 0 || kVehicleDriver.Read(vehicle) != player) return;
  const HostAddr pad = kPads.Addr();
  const bool controls = kPadDisabledControls.Read(pad) == 0;
  kVehicleGasPedal.Write(vehicle, controls ? kPadAxisF(pad) / kPedalFull : 0.0f);
  kVehicleBrakePedal.Write(vehicle, controls ? kPadAxisG(pad) / kPedalFull : 0.0f);
  kVehicleSteering.Write(vehicle, controls ? -std::clamp(kPadAxisC(pad) / kStickFull, -1.0f, 1.0f) * kMaxSteering : 0.0f);
  const uint8_t flags = kVehicleFlags1F5.Read(vehicle);
  const bool handbrake = controls && kPadButtonF(pad) != 0;
  kVehicleFlags1F5.Write(vehicle, static_cast<uint8_t>(handbrake ? flags | kHandbrakeBit : flags & ~kHandbrakeBit));
}

void SetHeading(HostAddr entity, float heading) {
  const float c = std::cos(heading), s = std::sin(heading);
  const HostAddr matrix = kEntityMatrix.Addr(entity);
  WriteVec(matrix + kMatrixRight, {c, s, 0});
  WriteVec(matrix + kMatrixForward, {-s, c, 0});
  WriteVec(matrix + kMatrixUp, {0, 0, 1});
}

float HeadingOf(HostAddr entity) {
  const Vec3 ahead = ReadVec(kEntityMatrix.Addr(entity) + kMatrixForward);
  return std::atan2(-ahead.x, ahead.y);
}

}  // namespace detail
}  // namespace sim
