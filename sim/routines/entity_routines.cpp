// The host's routines over entity models, peds following a leader, remote control, the camera taking
// control, and matrix rotation: what spawning and model changes reach.
#include <array>
#include <cmath>

#include "kit/host_entities.h"
#include "kit/host_records.h"
#include "kit/pools.h"
#include "sim/state.h"
#include "sim/streaming.h"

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
void PedSetLeader(HostAddr ped, HostAddr leader) { EntityRoutines().leaders[ped] = leader; }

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
