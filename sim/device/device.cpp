// The simulated Direct3D 8 device: objects, states, state blocks and resets. Drawing is in raster.cpp.
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

namespace {

kit::D3DDevice* g_device = nullptr;
HostAddr g_deviceRecord = 0;
constexpr uint32_t kDeviceMethodCount = 97;  // IDirect3DDevice8's, IUnknown's three among them

kit::D3DMatrix Identity() {
  kit::D3DMatrix m{};
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  return m;
}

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

bool Fails(kit::D3DDevice* d, DeviceCall call) {
  auto it = d->failures.find(static_cast<int>(call));
  if (it == d->failures.end() || it->second <= 0) return false;
  --it->second;
  return true;
}

// A call on an object the device no longer has would crash the real process; stop here with its name.
[[noreturn]] void StaleObject(const char* what) {
  std::fprintf(stderr, "simulated device: %s on an object that does not exist\n", what);
  std::abort();
}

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
  kit::backend::BindRoutine(reset, "DeviceReset", std::function<int32_t(HostAddr, HostAddr)>([](HostAddr, HostAddr) {
                              RecordEvent("host DeviceReset");
                              return ResetDevice() ? kit::kD3DOk : kit::kD3DErrDeviceLost;
                            }));
}

const detail::BootStep kBoot{"device", &CreateDevice};

}  // namespace

kit::D3DDevice* TheDevice() { return g_device; }
HostAddr DeviceRecord() { return g_deviceRecord; }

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
  if (LiveDeviceObjects(kit::kPoolDefault) > 0) {
    d->lost = true;
    return false;
  }
  d->state = device::DefaultState();
  d->lost = false;
  return true;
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

// ---- the kit's device calls, answered by the simulated device ----
namespace kit {

using sim::DeviceCall;
using sim::device::ObjectKind;

namespace {

bool IsDevice(const void* device) { return device != nullptr && device == sim::device::TheDevice(); }

// View, projection, the eight texture transforms and the 256 world matrices; anything else is refused.
bool IsTransformType(uint32_t type) {
  return type == kTransformView || type == kTransformProjection || (type >= 16 && type <= 23) ||
         (type >= kTransformWorld && type <= 511);
}

uint32_t BytesPerTexel(uint32_t format) { return format == kFmtA8R8G8B8 || format == kFmtX8R8G8B8 ? 4 : 0; }

}  // namespace

D3DDevice* HostD3DDevice() {
  const auto lock = sim::device::Lock();
  const uint32_t word = kHostD3DDeviceWord.Read();
  return word != 0 && word == sim::device::DeviceRecord() ? sim::device::TheDevice() : nullptr;
}

uint32_t DeviceAddRef(D3DDevice* device) {
  const auto lock = sim::device::Lock();
  return IsDevice(device) ? ++device->refs : 0;
}

// The host owns the device; the module's references only count.
uint32_t DeviceRelease(D3DDevice* device) {
  const auto lock = sim::device::Lock();
  return IsDevice(device) && device->refs > 1 ? --device->refs : 1;
}

HResult DeviceCreateTexture(D3DDevice* device, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                            uint32_t format, uint32_t pool, D3DTexture** texture) {
  const auto lock = sim::device::Lock();
  if (!IsDevice(device) || texture == nullptr || width == 0 || height == 0 || BytesPerTexel(format) == 0 ||
      pool > kPoolSystemMem || ((usage & kUsageDynamic) && pool == kPoolManaged))
    return kD3DErrInvalidCall;
  *texture = nullptr;
  if (sim::device::Fails(device, DeviceCall::kCreateTexture)) return kD3DErrOutOfVideoMemory;
  uint32_t full = 1;
  for (uint32_t w = width, h = height; w > 1 || h > 1; w = w > 1 ? w / 2 : 1, h = h > 1 ? h / 2 : 1) ++full;
  if (levels == 0 || levels > full) levels = full;
  auto* t = new D3DTexture();
  t->pool = pool;
  t->usage = usage;
  t->width = width;
  t->height = height;
  t->format = format;
  for (uint32_t i = 0, w = width, h = height; i < levels; ++i, w = w > 1 ? w / 2 : 1, h = h > 1 ? h / 2 : 1)
    t->levels.emplace_back(static_cast<size_t>(w) * h, 0u);
  t->locked.assign(levels, false);
  sim::device::Register(t, ObjectKind::kTexture);
  ++device->counts.texturesCreated;
  *texture = t;
  return kD3DOk;
}

HResult DeviceCreateVertexBuffer(D3DDevice* device, uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool,
                                 D3DVertexBuffer** buffer) {
  const auto lock = sim::device::Lock();
  if (!IsDevice(device) || buffer == nullptr || length == 0 || pool > kPoolSystemMem) return kD3DErrInvalidCall;
  *buffer = nullptr;
  if (sim::device::Fails(device, DeviceCall::kCreateVertexBuffer)) return kD3DErrOutOfVideoMemory;
  auto* b = new D3DVertexBuffer();
  b->pool = pool;
  b->usage = usage;
  b->fvf = fvf;
  b->bytes.assign(length, 0);
  sim::device::Register(b, ObjectKind::kVertexBuffer);
  ++device->counts.vertexBuffersCreated;
  *buffer = b;
  return kD3DOk;
}

HResult DeviceCreateIndexBuffer(D3DDevice* device, uint32_t length, uint32_t usage, uint32_t format, uint32_t pool,
                                D3DIndexBuffer** buffer) {
  const auto lock = sim::device::Lock();
  if (!IsDevice(device) || buffer == nullptr || length == 0 || pool > kPoolSystemMem ||
      (format != kFmtIndex16 && format != kFmtIndex32))
    return kD3DErrInvalidCall;
  *buffer = nullptr;
  if (sim::device::Fails(device, DeviceCall::kCreateIndexBuffer)) return kD3DErrOutOfVideoMemory;
  auto* b = new D3DIndexBuffer();
  b->pool = pool;
  b->usage = usage;
  b->format = format;
  b->bytes.assign(length, 0);
  sim::device::Register(b, ObjectKind::kIndexBuffer);
  ++device->counts.indexBuffersCreated;
  *buffer = b;
  return kD3DOk;
}

HResult DeviceCreateStateBlock(D3DDevice* device, uint32_t type, uint32_t* token) {
  const auto lock = sim::device::Lock();
  // Only blocks of every state are simulated.
  if (!IsDevice(device) || token == nullptr || type != kStateBlockAll) return kD3DErrInvalidCall;
  if (sim::device::Fails(device, DeviceCall::kCreateStateBlock)) return kD3DErrOutOfVideoMemory;
  *token = device->nextStateBlock++;
  device->stateBlocks[*token] = device->state;
  return kD3DOk;
}

HResult DeviceCaptureStateBlock(D3DDevice* device, uint32_t token) {
  const auto lock = sim::device::Lock();
  if (!IsDevice(device)) return kD3DErrInvalidCall;
  auto it = device->stateBlocks.find(token);
  if (it == device->stateBlocks.end() || sim::device::Fails(device, DeviceCall::kCaptureStateBlock))
    return kD3DErrInvalidCall;
  it->second = device->state;
  return kD3DOk;
}

HResult DeviceApplyStateBlock(D3DDevice* device, uint32_t token) {
  const auto lock = sim::device::Lock();
  if (!IsDevice(device)) return kD3DErrInvalidCall;
  auto it = device->stateBlocks.find(token);
  if (it == device->stateBlocks.end()) return kD3DErrInvalidCall;
  device->state = it->second;
  return kD3DOk;
}

HResult DeviceDeleteStateBlock(D3DDevice* device, uint32_t token) {
  const auto lock = sim::device::Lock();
  if (!IsDevice(device) || device->stateBlocks.erase(token) == 0) return kD3DErrInvalidCall;
  return kD3DOk;
}

HResult DeviceSetTransform(D3DDevice* device, uint32_t type, const D3DMatrix* matrix) {
  const auto lock = sim::device::Lock();
  if (!IsDevice(device) || matrix == nullptr || !IsTransformType(type)) return kD3DErrInvalidCall;
  device->state.transforms[type] = *matrix;
  return kD3DOk;
}

HResult DeviceGetTransform(D3DDevice* device, uint32_t type, D3DMatrix* matrix) {
  const auto lock = sim::device::Lock();
  if (!IsDevice(device) || matrix == nullptr || !IsTransformType(type)) return kD3DErrInvalidCall;
  const auto it = device->state.transforms.find(type);
  *matrix = it == device->state.transforms.end() ? sim::device::Identity() : it->second;
  return kD3DOk;
}

HResult DeviceSetViewport(D3DDevice* device, const D3DViewport* viewport) {
  const auto lock = sim::device::Lock();
  if (!IsDevice(device) || viewport == nullptr || viewport->width == 0 || viewport->height == 0)
    return kD3DErrInvalidCall;
  device->state.viewport = *viewport;
  return kD3DOk;
}

HResult DeviceSetRenderState(D3DDevice* device, uint32_t state, uint32_t value) {
  const auto lock = sim::device::Lock();
  if (!IsDevice(device) || state >= kRenderStateCount) return kD3DErrInvalidCall;
  device->state.renderStates[state] = value;
  return kD3DOk;
}

HResult DeviceSetTextureStageState(D3DDevice* device, uint32_t stage, uint32_t type, uint32_t value) {
  const auto lock = sim::device::Lock();
  if (!IsDevice(device) || stage >= kTextureStageCount || type >= kTextureStageStateCount) return kD3DErrInvalidCall;
  device->state.stageStates[stage][type] = value;
  return kD3DOk;
}

void DeviceSetTexture(void* device, uint32_t stage, void* texture) {
  const auto lock = sim::device::Lock();
  sim::Log().boundTextures.push_back(texture);
  // The host's own textures are not the simulated device's objects: bound, they sample as white.
  if (!IsDevice(device) || stage >= kTextureStageCount) return;
  static_cast<D3DDevice*>(device)->state.textures[stage] = texture;
}

HResult DeviceSetStreamSource(D3DDevice* device, uint32_t stream, D3DVertexBuffer* buffer, uint32_t stride) {
  const auto lock = sim::device::Lock();
  if (!IsDevice(device) || stream != 0) return kD3DErrInvalidCall;
  device->state.streamSource = buffer;
  device->state.streamStride = stride;
  return kD3DOk;
}

HResult DeviceSetIndices(D3DDevice* device, D3DIndexBuffer* buffer, uint32_t baseVertexIndex) {
  const auto lock = sim::device::Lock();
  if (!IsDevice(device)) return kD3DErrInvalidCall;
  device->state.indices = buffer;
  device->state.baseVertexIndex = baseVertexIndex;
  return kD3DOk;
}

HResult DeviceSetVertexShader(D3DDevice* device, uint32_t handle) {
  const auto lock = sim::device::Lock();
  if (!IsDevice(device)) return kD3DErrInvalidCall;
  device->state.vertexShader = handle;
  return kD3DOk;
}

HResult DeviceSetPixelShader(D3DDevice* device, uint32_t handle) {
  const auto lock = sim::device::Lock();
  // No pixel shaders are simulated; only the fixed-function pipeline (0) is accepted.
  if (!IsDevice(device) || handle != 0) return kD3DErrInvalidCall;
  device->state.pixelShader = handle;
  return kD3DOk;
}

HResult DeviceDrawIndexedPrimitive(D3DDevice* device, uint32_t type, uint32_t minIndex, uint32_t numVertices,
                                   uint32_t startIndex, uint32_t primitiveCount) {
  const auto lock = sim::device::Lock();
  if (!IsDevice(device) || type != kPrimTriangleList) return kD3DErrInvalidCall;
  const sim::DeviceState& s = device->state;
  const auto* vb = s.streamSource;
  const auto* ib = s.indices;
  if (!sim::device::IsLive(vb, ObjectKind::kVertexBuffer) || !sim::device::IsLive(ib, ObjectKind::kIndexBuffer) ||
      vb->locked || ib->locked || s.vertexShader >= 0x10000 || (s.vertexShader & kFvfXyz) == 0 || s.streamStride == 0)
    return kD3DErrInvalidCall;
  const uint32_t indexSize = ib->format == kFmtIndex16 ? 2 : 4;
  if ((static_cast<uint64_t>(startIndex) + 3ull * primitiveCount) * indexSize > ib->bytes.size())
    return kD3DErrInvalidCall;
  ++device->counts.draws;
  if (device->lost) return kD3DOk;  // a lost device accepts draws and shows nothing
  sim::device::DrawIndexedTriangles(minIndex, numVertices, startIndex, primitiveCount);
  return kD3DOk;
}

uint32_t TextureAddRef(D3DTexture* texture) {
  const auto lock = sim::device::Lock();
  if (!sim::device::IsLive(texture, ObjectKind::kTexture)) sim::device::StaleObject("AddRef");
  return ++texture->refs;
}

uint32_t TextureRelease(D3DTexture* texture) {
  const auto lock = sim::device::Lock();
  return sim::device::ReleaseObject(texture, ObjectKind::kTexture, "texture Release");
}

uint32_t TextureGetLevelCount(D3DTexture* texture) {
  const auto lock = sim::device::Lock();
  return sim::device::IsLive(texture, ObjectKind::kTexture) ? static_cast<uint32_t>(texture->levels.size()) : 0;
}

HResult TextureGetLevelDesc(D3DTexture* texture, uint32_t level, D3DSurfaceDesc* desc) {
  const auto lock = sim::device::Lock();
  if (!sim::device::IsLive(texture, ObjectKind::kTexture) || desc == nullptr || level >= texture->levels.size())
    return kD3DErrInvalidCall;
  desc->format = texture->format;
  desc->usage = texture->usage;
  desc->pool = texture->pool;
  desc->width = texture->width >> level ? texture->width >> level : 1;
  desc->height = texture->height >> level ? texture->height >> level : 1;
  return kD3DOk;
}

HResult TextureLockRect(D3DTexture* texture, uint32_t level, D3DLockedRect* locked, const void* rect, uint32_t) {
  const auto lock = sim::device::Lock();
  if (!sim::device::IsLive(texture, ObjectKind::kTexture) || locked == nullptr || level >= texture->levels.size() ||
      rect != nullptr || texture->locked[level])
    return kD3DErrInvalidCall;
  // Default-pool textures can be locked only when made dynamic, as on the real device.
  if (texture->pool == kPoolDefault && !(texture->usage & kUsageDynamic)) return kD3DErrInvalidCall;
  if (sim::device::Fails(sim::device::TheDevice(), DeviceCall::kLockTexture)) return kD3DErrInvalidCall;
  const uint32_t width = texture->width >> level ? texture->width >> level : 1;
  locked->pitch = static_cast<int32_t>(width * 4);
  locked->bits = texture->levels[level].data();
  texture->locked[level] = true;
  return kD3DOk;
}

HResult TextureUnlockRect(D3DTexture* texture, uint32_t level) {
  const auto lock = sim::device::Lock();
  if (!sim::device::IsLive(texture, ObjectKind::kTexture) || level >= texture->levels.size() ||
      !texture->locked[level])
    return kD3DErrInvalidCall;
  texture->locked[level] = false;
  return kD3DOk;
}

namespace {

template <class Buffer>
HResult LockBuffer(Buffer* b, ObjectKind kind, DeviceCall call, uint32_t offset, uint32_t size, uint8_t** data,
                   uint32_t flags) {
  if (!sim::device::IsLive(b, kind) || data == nullptr || b->locked || offset > b->bytes.size() ||
      size > b->bytes.size() - offset)
    return kD3DErrInvalidCall;
  if (sim::device::Fails(sim::device::TheDevice(), call)) return kD3DErrInvalidCall;
  // After a DISCARD lock the old contents are gone: fill with a pattern so a reader of stale data shows it.
  if (flags & kLockDiscard) std::memset(b->bytes.data(), 0xCD, b->bytes.size());
  *data = b->bytes.data() + offset;
  b->locked = true;
  return kD3DOk;
}

}  // namespace

uint32_t VertexBufferRelease(D3DVertexBuffer* buffer) {
  const auto lock = sim::device::Lock();
  return sim::device::ReleaseObject(buffer, ObjectKind::kVertexBuffer, "vertex buffer Release");
}

HResult VertexBufferLock(D3DVertexBuffer* buffer, uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags) {
  const auto lock = sim::device::Lock();
  return LockBuffer(buffer, ObjectKind::kVertexBuffer, DeviceCall::kLockVertexBuffer, offset, size, data, flags);
}

HResult VertexBufferUnlock(D3DVertexBuffer* buffer) {
  const auto lock = sim::device::Lock();
  if (!sim::device::IsLive(buffer, ObjectKind::kVertexBuffer) || !buffer->locked) return kD3DErrInvalidCall;
  buffer->locked = false;
  return kD3DOk;
}

uint32_t IndexBufferRelease(D3DIndexBuffer* buffer) {
  const auto lock = sim::device::Lock();
  return sim::device::ReleaseObject(buffer, ObjectKind::kIndexBuffer, "index buffer Release");
}

HResult IndexBufferLock(D3DIndexBuffer* buffer, uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags) {
  const auto lock = sim::device::Lock();
  return LockBuffer(buffer, ObjectKind::kIndexBuffer, DeviceCall::kLockIndexBuffer, offset, size, data, flags);
}

HResult IndexBufferUnlock(D3DIndexBuffer* buffer) {
  const auto lock = sim::device::Lock();
  if (!sim::device::IsLive(buffer, ObjectKind::kIndexBuffer) || !buffer->locked) return kD3DErrInvalidCall;
  buffer->locked = false;
  return kD3DOk;
}

}  // namespace kit
