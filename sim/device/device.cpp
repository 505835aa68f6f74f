// The simulated Direct3D 8 device: objects, states, state blocks and resets. Drawing is in raster.cpp; the kit's
// calls on the device are answered in kit/sim/device.cpp.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kit/device.h"
#include "kit/host_calls.h"
#include "sim/device/objects.h"
#include "sim/draw_log.h"
#include "sim/state.h"
#include "sim/world.h"

namespace sim {
namespace device {

std::unordered_map<const void*, LiveObject>& LiveObjects() {
  // Never destroyed: objects the module keeps to the end of the process stay known to the end.
  static auto* live = new std::unordered_map<const void*, LiveObject>();
  return *live;
}

std::unique_lock<std::recursive_mutex> Lock() {
  static std::recursive_mutex mutex;
  return std::unique_lock(mutex);
}

bool IsLive(const void* object, ObjectKind kind) {
  const auto it = LiveObjects().find(object);
  return it != LiveObjects().end() && it->second.kind == kind;
}

kit::D3DMatrix Identity() {
  kit::D3DMatrix m{};
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  return m;
}

bool Fails(kit::D3DDevice* d, DeviceCall call) {
  auto it = d->failures.find(static_cast<int>(call));
  if (it == d->failures.end() || it->second <= 0) return false;
  --it->second;
  return true;
}

void StaleObject(const char* what) {
  std::fprintf(stderr, "simulated device: %s on an object that does not exist\n", what);
  std::abort();
}

namespace {

kit::D3DDevice* g_device = nullptr;
HostAddr g_deviceRecord = 0;
constexpr uint32_t kDeviceMethodCount = 97;  // IDirect3DDevice8's, IUnknown's three among them

// The states a freshly made or reset device starts with.
DeviceState DefaultState() {
  using namespace kit;
  DeviceState s;
  auto& rs = s.renderStates;
  rs[kRsZEnable] = 1;
  rs[kRsFillMode] = kFillSolid;
  rs[kRsShadeMode] = kShadeGouraud;
  rs[kRsZWriteEnable] = 1;
  rs[kRsSrcBlend] = kBlendOne;
  rs[kRsDestBlend] = kBlendZero;
  rs[kRsCullMode] = kCullCcw;
  rs[kRsZFunc] = kCmpLessEqual;
  rs[kRsAlphaFunc] = kCmpAlways;
  rs[kRsTextureFactor] = 0xFFFFFFFF;
  rs[kRsClipping] = 1;
  rs[kRsLighting] = 1;
  rs[kRsBlendOp] = kBlendOpAdd;
  for (uint32_t stage = 0; stage < kTextureStageCount; ++stage) {
    auto& ts = s.stageStates[stage];
    ts[kTssColorOp] = stage == 0 ? kTopModulate : kTopDisable;
    ts[kTssColorArg1] = kTaTexture;
    ts[kTssColorArg2] = kTaCurrent;
    ts[kTssAlphaOp] = stage == 0 ? kTopSelectArg1 : kTopDisable;
    ts[kTssAlphaArg1] = kTaTexture;
    ts[kTssAlphaArg2] = kTaCurrent;
    ts[kTssAddressU] = 1;  // wrap
    ts[kTssAddressV] = 1;
    ts[kTssMagFilter] = 1;  // point
    ts[kTssMinFilter] = 1;
    ts[kTssMipFilter] = 0;  // none
  }
  const Options& o = detail::S().options;
  s.viewport = {0, 0, static_cast<uint32_t>(o.width), static_cast<uint32_t>(o.height), 0.0f, 1.0f};
  return s;
}

// Devices RenderWare ended, kept so that a call on one is told apart from a stray pointer. Like the devices, the list
// lives as long as the process: a fresh load of the host drops it whole, still reachable.
std::vector<kit::D3DDevice*>& g_endedDevices = *new std::vector<kit::D3DDevice*>();
int g_endedDeviceCalls = 0;

void CreateDevice() {
  // The host's word points at a device record in host memory; the kit maps that record to the device object.
  g_device = new kit::D3DDevice();  // lives as long as the process, like the host's device
  g_device->state = DefaultState();
  g_deviceRecord = detail::HeapAlloc(16, 16);
  kit::kHostD3DDeviceWord.Write(g_deviceRecord);
  // The record's method table holds the device's Reset: it resets the device (and fails, leaving it lost, while
  // default-pool objects live).
  const HostAddr methods = detail::HeapAlloc(kDeviceMethodCount * 4, 16);
  const HostAddr reset = detail::HeapAlloc(16, 16);
  kit::Write<HostAddr>(g_deviceRecord, methods);
  kit::Write<HostAddr>(methods + kit::kDeviceResetSlot * 4, reset);
  kit::backend::BindRoutine<kit::CallForm<kit::DeviceResetForm>::convention>(reset, "DeviceReset", std::function<int32_t(HostAddr, HostAddr)>([](HostAddr, HostAddr) {
                              RecordEvent("host DeviceReset");
                              return ResetDevice() ? kit::kD3DOk : kit::kD3DErrDeviceLost;
                            }));
}

const detail::BootStep kBoot{"device", &CreateDevice};

}  // namespace

kit::D3DDevice* TheDevice() { return g_device; }
HostAddr DeviceRecord() { return g_deviceRecord; }

bool OfEndedDevice(const kit::D3DDevice* device) {
  // Searched, never followed: the caller's pointer may be anything.
  if (device == nullptr || std::find(g_endedDevices.begin(), g_endedDevices.end(), device) == g_endedDevices.end())
    return false;
  ++g_endedDeviceCalls;
  return true;
}

bool OfEndedDevice(const void* object, ObjectKind kind) {
  return IsLive(object, kind) && OfEndedDevice(LiveObjects().at(object).resource->device);
}

void EndDevice() {
  const auto lock = Lock();
  g_device->ended = true;
  g_endedDevices.push_back(g_device);
  kit::Write<HostAddr>(g_deviceRecord, 0);
  kit::kHostD3DDeviceWord.Write(0);
}

void StartNewDevice() {
  const auto lock = Lock();
  CreateDevice();
}

}  // namespace device

kit::D3DDevice* Device() {
  Boot();
  return device::g_device;
}

bool DeviceState::operator==(const DeviceState& other) const {
  auto transformOf = [](const DeviceState& s, uint32_t type) {
    const auto it = s.transforms.find(type);
    return it == s.transforms.end() ? device::Identity() : it->second;
  };
  for (const auto* s : {this, &other}) {
    for (const auto& [type, m] : s->transforms) {
      const kit::D3DMatrix a = transformOf(*this, type), b = transformOf(other, type);
      if (std::memcmp(&a, &b, sizeof a) != 0) return false;
    }
  }
  return renderStates == other.renderStates && stageStates == other.stageStates && textures == other.textures &&
         std::memcmp(&viewport, &other.viewport, sizeof viewport) == 0 && streamSource == other.streamSource &&
         streamStride == other.streamStride && indices == other.indices && baseVertexIndex == other.baseVertexIndex &&
         vertexShader == other.vertexShader && pixelShader == other.pixelShader;
}

DeviceState CurrentDeviceState() {
  const auto lock = sim::device::Lock();
  return Device()->state;
}

void RestoreDeviceState(const DeviceState& state) {
  const auto lock = sim::device::Lock();
  Device()->state = state;
}

int LiveDeviceObjects(uint32_t pool) {
  const auto lock = sim::device::Lock();
  int n = 0;
  for (const auto& [object, live] : device::LiveObjects()) n += live.resource->pool == pool ? 1 : 0;
  return n;
}

int LiveStateBlocks() {
  const auto lock = sim::device::Lock();
  return static_cast<int>(Device()->stateBlocks.size());
}

DeviceCounts DeviceCallCounts() {
  const auto lock = sim::device::Lock();
  return Device()->counts;
}

BufferDesc DescribeVertexBuffer(const kit::D3DVertexBuffer* b) {
  const auto lock = sim::device::Lock();
  if (!device::IsLive(b, device::ObjectKind::kVertexBuffer)) return {};
  return {static_cast<uint32_t>(b->bytes.size()), b->usage, b->fvf, b->pool};
}

BufferDesc DescribeIndexBuffer(const kit::D3DIndexBuffer* b) {
  const auto lock = sim::device::Lock();
  if (!device::IsLive(b, device::ObjectKind::kIndexBuffer)) return {};
  return {static_cast<uint32_t>(b->bytes.size()), b->usage, b->format, b->pool};
}

uint32_t TexturePixel(const kit::D3DTexture* t, uint32_t x, uint32_t y) {
  const auto lock = sim::device::Lock();
  if (!device::IsLive(t, device::ObjectKind::kTexture) || x >= t->width || y >= t->height) return 0;
  return t->levels[0][static_cast<size_t>(y) * t->width + x];
}

void FailDeviceCall(DeviceCall call, int times) {
  const auto lock = sim::device::Lock();
  Device()->failures[static_cast<int>(call)] = times;
}

bool ResetDevice() {
  const auto lock = sim::device::Lock();
  kit::D3DDevice* d = Device();
  // Only the device's own objects hold its reset back; what an ended device left is none of its business.
  int own = 0;
  for (const auto& [object, live] : device::LiveObjects())
    own += live.resource->pool == kit::kPoolDefault && live.resource->device == d ? 1 : 0;
  if (own > 0) {
    d->lost = true;
    return false;
  }
  d->state = device::DefaultState();
  d->lost = false;
  return true;
}

EndedDevices LeftOnEndedDevices() {
  const auto lock = sim::device::Lock();
  EndedDevices left;
  left.devices = static_cast<int>(device::g_endedDevices.size());
  for (const kit::D3DDevice* ended : device::g_endedDevices) left.references += static_cast<int>(ended->refs) - 1;
  for (const auto& [object, live] : device::LiveObjects())
    left.objects += live.resource->device != nullptr && live.resource->device->ended ? 1 : 0;
  return left;
}

bool MadeOnCurrentDevice(const void* object) {
  const auto lock = sim::device::Lock();
  const auto it = device::LiveObjects().find(object);
  return it != device::LiveObjects().end() && it->second.resource->device == Device();
}

int EndedDeviceCalls() { return device::g_endedDeviceCalls; }
void ClearEndedDeviceCalls() { device::g_endedDeviceCalls = 0; }

int DeviceReferences() {
  const auto lock = sim::device::Lock();
  return static_cast<int>(Device()->refs) - 1;
}

bool IsDeviceLost() {
  const auto lock = sim::device::Lock();
  return Device()->lost;
}

uint32_t FramePixel(int x, int y) {
  const Options& o = detail::S().options;
  if (x < 0 || y < 0 || x >= o.width || y >= o.height) return 0;
  return detail::FrameBuffer()[static_cast<size_t>(y) * o.width + x];
}

}  // namespace sim
