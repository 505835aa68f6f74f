// The host's routines over entity models, peds following a leader and their warp near him, remote control, the camera taking
// control, and matrix rotation: what spawning and model changes reach.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "kit/host_entities.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/pools.h"
#include "sim/geometry.h"
#include "sim/physics.h"
#include "sim/state.h"
#include "sim/streaming.h"
#include "sim/world.h"

namespace sim {
namespace {

constexpr uint8_t kEntityTypes = 5;

// A new model resets the ped's word +0x1D4; an entity of a model without its data is what the real host
// would crash on.
void EntitySetModelIndex(HostAddr entity, int32_t model) {
  if (!IsModelLoaded(model)) {
    ++EntityRoutines().faults;
    return;
  }
  kEntityModelIndex.Write(entity, static_cast<int16_t>(model));
  if (PedPool().Contains(entity)) kPedWord1D4.Write(entity, 0);
}

void EntityReleaseModelObject(HostAddr entity) { EntityRoutines().modelObjectReleases.push_back(entity); }

// Right, forward and up of the rotation Rz(z) Rx(x) Ry(y), as rows (each is one of its columns).
std::array<Vec3, 3> RotationRows(float x, float y, float z) {
  const float cx = std::cos(x), sx = std::sin(x), cy = std::cos(y), sy = std::sin(y), cz = std::cos(z), sz = std::sin(z);
  return {{{cz * cy - sz * sx * sy, sz * cy + cz * sx * sy, -cx * sy},
           {-sz * cx, cz * cx, sx},
           {cz * sy + sz * sx * cy, sz * sy - cz * sx * cy, cx * cy}}};
}

// The position becomes 0.
void MatrixSetRotation(HostAddr matrix, float x, float y, float z) {
  const std::array<Vec3, 3> rows = RotationRows(x, y, z);
  for (uint32_t row = 0; row < 3; ++row) kit::Write(matrix + row * 16, rows[row]);
  kit::Write(matrix + 48, Vec3{0, 0, 0});
}

// Every row, the position too, turned by that rotation: v := R v.
void MatrixRotate(HostAddr matrix, float x, float y, float z) {
  const std::array<Vec3, 3> r = RotationRows(x, y, z);
  for (uint32_t row = 0; row < 4; ++row) {
    const Vec3 v = kit::Read<Vec3>(matrix + row * 16);
    kit::Write(matrix + row * 16, Vec3{r[0].x * v.x + r[1].x * v.y + r[2].x * v.z,
                                       r[0].y * v.x + r[1].y * v.y + r[2].y * v.z,
                                       r[0].z * v.x + r[1].z * v.y + r[2].z * v.z});
  }
}

void MatrixRotateZ(HostAddr matrix, float angle) { MatrixRotate(matrix, 0.0f, 0.0f, angle); }

// The matrix's render matrix (the pointer at +0x40) takes its four rows.
void MatrixUpdateRW(HostAddr matrix) {
  const HostAddr render = kit::Read<HostAddr>(matrix + 0x40);
  if (render == 0) return;
  for (uint32_t row = 0; row < 4; ++row) kit::Write(render + row * 16, kit::Read<Vec3>(matrix + row * 16));
}

// A zero vector becomes (1, 0, 0), as the host's own does.
void VectorNormalise(HostAddr vector) {
  const Vec3 v = kit::Read<Vec3>(vector);
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  kit::Write(vector, length > 0.0f ? Vec3{v.x / length, v.y / length, v.z / length} : Vec3{1.0f, 0.0f, 0.0f});
}

// The objective goes into the ped's own field, where the host's control reads it (routines/control.cpp).
void PedSetObjective(HostAddr ped, int32_t objective) {
  EntityRoutines().objectives[ped] = objective;
  kPedObjective.Write(ped, objective);
}
// The leader goes into the ped's own field, which the host's control follows and drops (routines/ped_process.cpp).
void PedSetLeader(HostAddr ped, HostAddr leader) {
  EntityRoutines().leaders[ped] = leader;
  kPedLeader.Write(ped, leader);
}

// The game's warp of a follower towards his leader out of the camera's sight (its taxi wait's).
constexpr uint32_t kWarpIntervalMs = 3000;  // the ped's timer: now + this at every call that gets past it
constexpr int kWarpMostSteps = 10;
constexpr float kWarpStep = 2.0f;  // metres a step
// The camera sees a ped while it sees any of a sphere this wide round his position: his half height (a choice).
constexpr float kPedSeenRadius = 1.0f;

// The ped's timer the warp waits for (the game's sits with his leave-car timer, whose offset is not known): kept here
// by pool slot with the slot's flag byte, so that a new ped in the slot starts with none.
struct WarpTimer {
  uint8_t flag = 0;
  uint32_t until = 0;
};
uint32_t& WarpTimerOf(HostAddr ped) {
  static std::map<int32_t, WarpTimer> timers;
  const int32_t slot = PedPool().SlotOf(ped);
  WarpTimer& timer = timers[slot];
  const uint8_t flag = PedPool().Flag(slot);
  // A time from before a restart (the game's time starts again at 0) is no wait.
  if (timer.flag != flag || timer.until > kTimeInMilliseconds.Read() + kWarpIntervalMs) timer = {flag, 0};
  return timer.until;
}

// Whether the ped would meet nothing standing at `at`: no map face, vehicle, ped or object across his box there (a
// line down through it from his head to a step above his feet, and its two diagonals at his middle).
bool StandsClear(HostAddr ped, Vec3 at) {
  Vec3 min, max;
  EntityBox(ped, min, max);
  constexpr uint8_t kAll = kLineBuildings | kLineVehicles | kLinePeds | kLineObjects;
  LineHit hit;
  if (TestLine({at.x, at.y, at.z + max.z}, {at.x, at.y, at.z + min.z + kStepHeight}, kAll, hit)) return false;
  return !TestLine({at.x + min.x, at.y + min.y, at.z}, {at.x + max.x, at.y + max.y, at.z}, kAll, hit) &&
         !TestLine({at.x + min.x, at.y + max.y, at.z}, {at.x + max.x, at.y + min.y, at.z}, kAll, hit);
}

// Nothing while the camera sees the ped or before his timer; else the timer is set again and he takes up to
// min(10, distance / 2) steps of 2 m along the line to his leader (or the leader's vehicle), each only onto a spot the
// camera does not see, with nothing of the map, a vehicle or an object between it and the leader (the game's line
// test counts vehicles, so a leader at the wheel hides in his own), where he would stand clear; a spot's height is
// the ground found under it from the height he starts at, plus his own height over his ground.
// He ends on the last spot taken, his speed kept, as the game's ped teleport keeps it. True when he moved. A ped
// that is gone, or one without a leader (the game steps towards him), is what the game would crash on.
bool PedWarpToNearLeaderOffScreen(HostAddr ped) {
  ++EntityRoutines().offScreenWarps;
  const HostAddr leader = PedPool().Contains(ped) ? kPedLeader.Read(ped) : 0;
  if (!PedPool().Contains(leader)) {
    ++EntityRoutines().goneFaults;
    return false;
  }
  const Vec3 start = EntityPosition(ped);
  uint32_t& timer = WarpTimerOf(ped);
  const uint32_t now = kTimeInMilliseconds.Read();
  if (detail::SeenByCamera(start, kPedSeenRadius) || now < timer) return false;
  timer = now + kWarpIntervalMs;
  const HostAddr vehicle = VehicleSatIn(leader);
  const Vec3 to = EntityPosition(vehicle != 0 ? vehicle : leader);
  const Vec3 d{to.x - start.x, to.y - start.y, to.z - start.z};
  const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  const int steps = std::min(kWarpMostSteps, static_cast<int>(distance / kWarpStep));
  const float standHeight = start.z - GroundBelow(start.x, start.y, start.z);
  bool moved = false;
  Vec3 spot = start;
  for (int i = 1; i <= steps; ++i) {
    const float along = kWarpStep * static_cast<float>(i) / distance;
    const float x = start.x + d.x * along, y = start.y + d.y * along;
    const Vec3 at{x, y, GroundBelow(x, y, start.z) + standHeight};
    LineHit hit;
    constexpr uint8_t kHides = kLineBuildings | kLineVehicles | kLineObjects;
    if (detail::SeenByCamera(at, kPedSeenRadius) || TestLine(at, to, kHides, hit) || !StandsClear(ped, at)) continue;
    spot = at;
    moved = true;
  }
  if (moved) kit::Write(kEntityPosition.Addr(ped), spot);
  return moved;
}

void GiveRemoteControl(HostAddr vehicle, HostAddr remoteField) {
  EntityRoutines().remoteControls.push_back({vehicle, remoteField});
}

void CameraTakeControl(HostAddr, HostAddr entity, int16_t mode, int16_t switchType, int32_t controller) {
  EntityRoutines().cameraControls.push_back({entity, mode, switchType, controller});
}

// Every entity type's method table shares one implementation of each slot.
template <class Virtual, class Handler>
void BindSlot(const Virtual& slot, Handler handler) {
  const HostAddr impl = detail::HeapAlloc(16);
  slot.SimulateAt(impl, handler);
  for (uint8_t type = 0; type < kEntityTypes; ++type)
    kit::Write<HostAddr>(detail::EntityMethodTable(type) + slot.slot * 4, impl);
}

void BindEntityRoutines() {
  BindSlot(kEntitySetModelIndex, EntitySetModelIndex);
  BindSlot(kEntityReleaseModelObject, EntityReleaseModelObject);
  kMatrixSetRotation.Simulate(MatrixSetRotation);
  kMatrixRotate.Simulate(MatrixRotate);
  kMatrixRotateZ.Simulate(MatrixRotateZ);
  kMatrixUpdateRW.Simulate(MatrixUpdateRW);
  kEntityUpdateRwFrame.Simulate([](HostAddr entity) {
    ++EntityRoutines().renderMatrixUpdates;
    detail::UpdateRwFrame(entity);
  });
  kVectorNormalise.Simulate(VectorNormalise);
  kPedSetObjective.Simulate(PedSetObjective);
  kPedSetLeader.Simulate(PedSetLeader);
  kPedWarpToNearLeaderOffScreen.Simulate(PedWarpToNearLeaderOffScreen);
  kGiveRemoteControl.Simulate(GiveRemoteControl);
  kCameraTakeControl.Simulate(CameraTakeControl);
  kPedLabelQuery.Simulate([](HostAddr ped) -> uint8_t {
    ++EntityRoutines().labelQueries;
    return EntityRoutines().labelQueryPeds.count(ped) != 0 ? 1 : 0;
  });
}

const detail::BootStep kBoot{"entity routines", &BindEntityRoutines};

}  // namespace

EntityRoutineLog& EntityRoutines() {
  static EntityRoutineLog log;
  return log;
}

}  // namespace sim
