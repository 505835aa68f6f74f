/*
 * Creates a vehicle or a ped through the script commands, then moves it to the wanted point. Both
 * spawners keep one order: load the model, create at a fixed low height, place, and release unless
 * kept.
 */
#include "core/spawning.h"

#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_entities.h"
#include "kit/host_records.h"
#include "kit/host_streaming.h"

namespace {

constexpr float kCreationHeight = -90.0f;  // the host is given this; the real height goes into the matrix after
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

// The host's own rotation, then the position written straight into the matrix.
void PlaceEntity(HostAddr entity, float x, float y, float z, float heading) {
  const HostAddr matrix = GetEntityMatrix(entity);
  // The heading arrives in degrees and is passed on in radians: 90 becomes about 1.571.
  kMatrixSetRotation(matrix, 0.0f, 0.0f, heading * kDegreesToRadians);
  const float position[3] = {x, y, z};
  for (uint32_t i = 0; i < 3; ++i) kit::Write<float>(matrix + kMatrixPosition + 4 * i, position[i]);
}

}  // namespace

HostAddr SpawnVehicleAt(int32_t model, float x, float y, float z, float heading, bool keep) {
  LoadModelNow(model, 0);
  const HostAddr vehicle = ScriptCreateVehicle(model, x, y, kCreationHeight);
  if (vehicle == 0) return 0;
  PlaceEntity(vehicle, x, y, z, heading);
  // Released only after placing, since the host may remove it from then on; the address returned
  // is then not the caller's to keep.
  if (!keep) ScriptReleaseVehicle(vehicle);
  return vehicle;
}

HostAddr SpawnPedAt(int32_t model, int32_t pedType, float x, float y, float z, float heading, bool keep) {
  LoadModelNow(model, 0);
  const HostAddr ped = ScriptCreatePed(pedType, model, x, y, kCreationHeight);
  if (ped == 0) return 0;
  PlaceEntity(ped, x, y, z, heading);
  if (!keep) ScriptReleasePed(ped);
  return ped;
}
