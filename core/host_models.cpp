// Model information, model names, the streamer and the archive directory.
#include <algorithm>
#include <cstring>

#include "core/host_helpers.h"
#include "kit/host_records.h"
#include "kit/host_streaming.h"
#include "kit/host_vehicles.h"
#include "kit/host_world.h"

namespace {

// Read once at load, as the host instruction holds it.
const HostAddr g_ModelInfoTableAtLoad = kModelInfoTableOperand.Read();

// Names go to the host through a buffer it can see; longer texts are cut (no model name comes close).
HostAddr HostName(const char* name) {
  // One buffer serves every call, so a returned address holds its name only until the next call.
  static HostBuffer<char[256]> buffer;
  char* text = *buffer.Get();
  std::strncpy(text, name ? name : "", 255);
  // strncpy writes no terminator when the name has 255 or more characters, so the last byte is set
  // by hand.
  text[255] = '\0';
  return buffer.Addr();
}

// The record FindModelByName gives for the name (0 when none), its index in modelIndex.
HostAddr FindNamedModel(const char* name, int32_t& modelIndex) {
  static HostBuffer<int32_t> out;
  *out = -1;
  // The -1 set beforehand is what modelIndex gets when the host leaves the output alone.
  const HostAddr info = kFindModelByName(HostName(name), out.Addr());
  modelIndex = *out;
  return info;
}

// The type byte of the record FindModelByName gives for the name, or -1 when there is none.
int32_t NamedModelType(const char* name) {
  int32_t modelIndex;
  const HostAddr info = FindNamedModel(name, modelIndex);
  return info ? kModelInfoType.Read(info) : -1;
}

}  // namespace

HostAddr GetModelInfo(int32_t modelIndex) {
  static const HostAddr table = g_ModelInfoTableAtLoad;
  return kit::Read<HostAddr>(table + static_cast<uint32_t>(modelIndex) * 4);
}

bool IsModelLoaded(int32_t modelIndex) {
  // Without the streaming table there is no load state to ask for, so the model counts as loaded.
  if (!kModelStreamInfo.Available()) return true;
  const HostAddr record = kModelStreamInfo.Addr() + static_cast<uint32_t>(modelIndex) * kStreamInfoSize;
  return kStreamInfoLoadState.Read(record) == kModelLoaded;
}

bool LoadModelNow(int32_t modelIndex, int32_t flags) {
  kRequestModel(modelIndex, flags);
  kLoadRequestedModels(false);
  return IsModelLoaded(modelIndex);
}

// min and max stay as the caller set them when the model has no record or no collision, so callers
// fill them first.
void GetModelBounds(int32_t modelIndex, CVector3& min, CVector3& max) {
  const HostAddr info = GetModelInfo(modelIndex);
  if (info == 0) return;
  const HostAddr collision = kModelInfoCollision.Read(info);
  if (collision == 0) return;
  min = kit::Read<CVector3>(kCollisionBoxMin.Addr(collision));
  max = kit::Read<CVector3>(kCollisionBoxMax.Addr(collision));
}

// Gives how far the lowest corner of the turned box lies below the model's origin. Only the z
// parts of the three axes matter, and taking the smaller product per axis finds that corner
// without trying all eight. With z from -0.5 to 0.8, an upright model gives 0.5 and one upside
// down gives 0.8.
float ModelBoxDepth(int32_t modelIndex, const CMatrix4& m) {
  CVector3 min{}, max{};
  GetModelBounds(modelIndex, min, max);
  const float lo[3] = {min.x, min.y, min.z}, hi[3] = {max.x, max.y, max.z};
  float lowest = 0.0f;
  for (int row = CMatrix4::kRight; row <= CMatrix4::kUp; ++row) {
    const float z = m.Axis(row).z;
    lowest += std::min(z * lo[row], z * hi[row]);
  }
  return -lowest;
}

bool IsModelIndexObject(int32_t modelIndex) {
  const HostAddr info = GetModelInfo(modelIndex);
  if (info == 0) return false;
  const uint8_t type = kModelInfoType.Read(info);
  return type != kModelInfoVehicle && type != kModelInfoPed;
}

bool IsCarModelIndex(int32_t modelIndex) {
  const HostAddr info = GetModelInfo(modelIndex);
  return info != 0 && kModelInfoType.Read(info) == kModelInfoVehicle && kModelInfoVehicleType.Read(info) == 0;
}

bool IsObjectModelName(const char* name) {
  const int32_t type = NamedModelType(name);
  // A missing name gives -1, which would pass both inequality tests, hence the check for zero or
  // more.
  return type >= 0 && type != kModelInfoVehicle && type != kModelInfoPed;
}

bool IsVehicleModelName(const char* name) { return NamedModelType(name) == kModelInfoVehicle; }

bool IsPedModelName(const char* name) { return NamedModelType(name) == kModelInfoPed; }

bool IsNameInArchiveDirectory(const char* name) {
  static HostBuffer<int32_t[2]> out;
  const HostAddr directory = kArchiveDirectory.Read();
  if (directory == 0) return false;
  return kDirectoryFindEntry(directory, HostName(name), out.Addr(), out.Addr() + 4);
}

bool FindModelIndexByName(const char* name, int32_t& modelIndex) { return FindNamedModel(name, modelIndex) != 0; }

bool RepairAutomobile(HostAddr vehicle) {
  constexpr int32_t kAutomobile = 0, kHelicopter = 3;
  // The stored kind can say automobile while the handling flags say helicopter, so both are
  // checked.
  if (vehicle == 0 || kVehicleKind.Read(vehicle) != kAutomobile || GetVehicleKind(vehicle) == kHelicopter) return false;
  kVehicleFix(vehicle);
  return true;
}

// The handling flags outrank the stored kind, and plane is tested before helicopter, so a record
// with both flags gives 4. A null vehicle gives 0, the same value as an automobile.
int32_t GetVehicleKind(HostAddr vehicle) {
  if (vehicle == 0) return 0;
  const HostAddr handling = kVehicleHandling.Read(vehicle);
  if (handling != 0) {
    const uint32_t flags = kHandlingFlags.Read(handling);
    if (flags & kHandlingPlane) return 4;
    if (flags & kHandlingHelicopter) return 3;
  }
  return kVehicleKind.Read(vehicle);
}
