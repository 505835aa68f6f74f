#pragma once
// The simulated device's objects. The kit's opaque device types are defined here, for the simulated host only.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "sim/device/device.h"

namespace sim::device {

struct Resource {
  uint32_t refs = 1;
  uint32_t pool = 0;
  uint32_t usage = 0;
  const kit::D3DDevice* device = nullptr;  // the device that made it
};

// Held by every device call: loading tasks make, fill and release textures while the game thread draws.
// Recursive: some device calls make others (a reset counts the live objects).
std::unique_lock<std::recursive_mutex> Lock();

// Every object the device made and not yet destroyed, so a stale pointer is caught instead of followed. Both
// are for callers that hold Lock().
enum class ObjectKind : uint8_t { kTexture, kVertexBuffer, kIndexBuffer };
struct LiveObject {
  ObjectKind kind;
  const Resource* resource;
};
std::unordered_map<const void*, LiveObject>& LiveObjects();
bool IsLive(const void* object, ObjectKind kind);
kit::D3DDevice* TheDevice();
// The device's record in host memory, whose address the host keeps in its device word.
HostAddr DeviceRecord();
// A device that RenderWare ended (a resolution change), or an object made on one: a call on it would follow freed
// memory in the game. Counts the call as a host fault and answers true. For callers that hold Lock().
bool OfEndedDevice(const kit::D3DDevice* device);
bool OfEndedDevice(const void* object, ObjectKind kind);
// RenderWare's engine ends with its device: the host's word no longer names it (0), its record's method table is
// gone, and whatever the module left on it stays counted. Then a new engine makes a new device at a new address,
// with a record and method table of its own, in its default states at the screen's size.
void EndDevice();
void StartNewDevice();

kit::D3DMatrix Identity();
// Whether the call fails now: a failure a test asked for on this call is used up.
bool Fails(kit::D3DDevice* d, DeviceCall call);
// A call on an object the device no longer has would crash the real process; stop here with its name.
[[noreturn]] void StaleObject(const char* what);
template <class T>
void Register(T* object, ObjectKind kind) {
  LiveObjects()[object] = {kind, object};
}
template <class T>
uint32_t ReleaseObject(T* object, ObjectKind kind, const char* what) {
  if (!IsLive(object, kind)) StaleObject(what);
  const uint32_t refs = --object->refs;
  if (refs == 0) {
    LiveObjects().erase(object);
    delete object;
  }
  return refs;
}

// The cross-check's counts while it is on (sim::SetRasterCrossCheck), else null.
RasterCheck* CrossCheck();

void DrawIndexedTriangles(uint32_t minIndex, uint32_t numVertices, uint32_t startIndex, uint32_t primitiveCount);
// The texture behind a pointer the host binds for its own drawing; null for any other pointer.
const kit::D3DTexture* HostOwnTexture(const void* texture);
// Depth of the frame buffer's pixels, cleared with the frame buffer.
void ClearDepth();
// Sets `count` values to `value`: the first row one by one, then whole rows copied, which every build does fast.
template <class T>
void FillRows(T* data, size_t count, size_t rowLength, T value) {
  if (count == 0 || rowLength == 0) return;
  const size_t first = std::min(count, rowLength);
  std::fill_n(data, first, value);
  for (size_t at = first; at < count; at += rowLength) std::memcpy(data + at, data, std::min(rowLength, count - at) * sizeof(T));
}

}  // namespace sim::device

namespace kit {

struct D3DTexture : sim::device::Resource {
  uint32_t width = 0, height = 0, format = 0;
  std::vector<std::vector<uint32_t>> levels;  // ARGB texels, tightly packed
  std::vector<bool> locked;
};

struct D3DVertexBuffer : sim::device::Resource {
  uint32_t fvf = 0;
  std::vector<uint8_t> bytes;
  bool locked = false;
};

struct D3DIndexBuffer : sim::device::Resource {
  uint32_t format = 0;
  std::vector<uint8_t> bytes;
  bool locked = false;
};

struct D3DDevice {
  uint32_t refs = 1;
  bool lost = false;
  bool ended = false;  // RenderWare ended it: kept only so that a call on it is told apart
  sim::DeviceState state;
  std::unordered_map<uint32_t, sim::DeviceState> stateBlocks;
  uint32_t nextStateBlock = 1;
  sim::DeviceCounts counts;
  std::unordered_map<int, int> failures;  // DeviceCall -> calls still to fail
};

}  // namespace kit
