// The kit's device calls, answered by the simulated device (sim/device/): objects, states, state blocks, locks.
#include "kit/device.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/host_calls.h"
#include "sim/device/objects.h"
#include "sim/draw_log.h"
#include "sim/state.h"
#include "sim/world.h"

namespace kit {

using sim::DeviceCall;
using sim::device::ObjectKind;

namespace {

// Null is tested first, so a null device is refused whatever TheDevice() answers.
bool IsDevice(const void* device) { return device != nullptr && device == sim::device::TheDevice(); }
// The current device; a call on one RenderWare ended is counted as a host fault and refused.
bool Usable(const D3DDevice* device) { return !sim::device::OfEndedDevice(device) && IsDevice(device); }
// An object made on an ended device: the call is counted as a host fault.
bool Ended(const void* object, ObjectKind kind) { return sim::device::OfEndedDevice(object, kind); }

// View, projection, the eight texture transforms and the 256 world matrices; anything else is refused.
bool IsTransformType(uint32_t type) {
  return type == kTransformView || type == kTransformProjection || (type >= 16 && type <= 23) ||
         (type >= kTransformWorld && type <= 511);
}

// Also serves as the format check: 0 makes DeviceCreateTexture refuse. Every texture created here
// therefore has 4-byte texels, which the pitch in TextureLockRect relies on.
uint32_t BytesPerTexel(uint32_t format) { return format == kFmtA8R8G8B8 || format == kFmtX8R8G8B8 ? 4 : 0; }

}  // namespace

// The host's word holds the address of a device record, not the pointer callers work with. It is
// compared with the current record and translated; a zero word or one naming another record gives
// null.
D3DDevice* HostD3DDevice() {
  const auto lock = sim::device::Lock();
  const uint32_t word = kHostD3DDeviceWord.Read();
  return word != 0 && word == sim::device::DeviceRecord() ? sim::device::TheDevice() : nullptr;
}

uint32_t DeviceAddRef(D3DDevice* device) {
  const auto lock = sim::device::Lock();
  return Usable(device) ? ++device->refs : 0;
}

// The host owns the device; the module's references only count.
uint32_t DeviceRelease(D3DDevice* device) {
  // The count stops at 1, which stands for the host's own reference: 2 goes to 1, and a further
  // release leaves 1. An unusable device answers 1 as well.
  const auto lock = sim::device::Lock();
  return Usable(device) && device->refs > 1 ? --device->refs : 1;
}

HResult DeviceCreateTexture(D3DDevice* device, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                            uint32_t format, uint32_t pool, D3DTexture** texture) {
  const auto lock = sim::device::Lock();
  if (!Usable(device) || texture == nullptr || width == 0 || height == 0 || BytesPerTexel(format) == 0 ||
      pool > kPoolSystemMem || ((usage & kUsageDynamic) && pool == kPoolManaged))
    return kD3DErrInvalidCall;
  *texture = nullptr;
  // Asked after the arguments are checked and the output is cleared, so this failure leaves the
  // caller with null, while an invalid call leaves the output as it was.
  if (sim::device::Fails(device, DeviceCall::kCreateTexture)) return kD3DErrOutOfVideoMemory;
  // Counts the full mip chain by halving both sides, each held at 1, until both are 1. An 8x2
  // texture goes 8x2, 4x1, 2x1, 1x1, so full is 4.
  uint32_t full = 1;
  for (uint32_t w = width, h = height; w > 1 || h > 1; w = w > 1 ? w / 2 : 1, h = h > 1 ? h / 2 : 1) ++full;
  // Zero asks for the whole chain, and a count beyond it is cut down rather than refused.
  if (levels == 0 || levels > full) levels = full;
  auto* t = new D3DTexture();
  t->device = device;
  t->pool = pool;
  t->usage = usage;
  t->width = width;
  t->height = height;
  t->format = format;
  // Walks the same halving as above, so level sizes agree with the count: 8x2 gets 16, 4, 2 and 1
  // zeroed texels. The product is widened to size_t before multiplying.
  for (uint32_t i = 0, w = width, h = height; i < levels; ++i, w = w > 1 ? w / 2 : 1, h = h > 1 ? h / 2 : 1)
    t->levels.emplace_back(static_cast<size_t>(w) * h, 0u);
  // One flag per level, so different levels can be locked at the same time.
  t->locked.assign(levels, false);
  sim::device::Register(t, ObjectKind::kTexture);
  ++device->counts.texturesCreated;
  *texture = t;
  return kD3DOk;
}

HResult DeviceCreateVertexBuffer(D3DDevice* device, uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool,
                                 D3DVertexBuffer** buffer) {
  const auto lock = sim::device::Lock();
  // Usage and fvf are not checked, just kept with the buffer; a zero length or an unknown pool is
  // refused.
  if (!Usable(device) || buffer == nullptr || length == 0 || pool > kPoolSystemMem) return kD3DErrInvalidCall;
  *buffer = nullptr;
  if (sim::device::Fails(device, DeviceCall::kCreateVertexBuffer)) return kD3DErrOutOfVideoMemory;
  auto* b = new D3DVertexBuffer();
  b->device = device;
  b->pool = pool;
  b->usage = usage;
  b->fvf = fvf;
  // The contents start as zeros, so a draw before the first lock reads defined data.
  b->bytes.assign(length, 0);
  sim::device::Register(b, ObjectKind::kVertexBuffer);
  ++device->counts.vertexBuffersCreated;
  *buffer = b;
  return kD3DOk;
}

HResult DeviceCreateIndexBuffer(D3DDevice* device, uint32_t length, uint32_t usage, uint32_t format, uint32_t pool,
                                D3DIndexBuffer** buffer) {
  const auto lock = sim::device::Lock();
  // Limiting the format to these two lets the draw call take anything that is not 16-bit as
  // 32-bit.
  if (!Usable(device) || buffer == nullptr || length == 0 || pool > kPoolSystemMem ||
      (format != kFmtIndex16 && format != kFmtIndex32))
    return kD3DErrInvalidCall;
  *buffer = nullptr;
  if (sim::device::Fails(device, DeviceCall::kCreateIndexBuffer)) return kD3DErrOutOfVideoMemory;
  auto* b = new D3DIndexBuffer();
  b->device = device;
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
  if (!Usable(device) || token == nullptr || type != kStateBlockAll) return kD3DErrInvalidCall;
  if (sim::device::Fails(device, DeviceCall::kCreateStateBlock)) return kD3DErrOutOfVideoMemory;
  *token = device->nextStateBlock++;
  // A new block starts as a copy of the current state, so it can be applied without a capture
  // first. Tokens count upwards, and deleting a block does not hand its token out again.
  device->stateBlocks[*token] = device->state;
  return kD3DOk;
}

HResult DeviceCaptureStateBlock(D3DDevice* device, uint32_t token) {
  const auto lock = sim::device::Lock();
  if (!Usable(device)) return kD3DErrInvalidCall;
  auto it = device->stateBlocks.find(token);
  // The simulated failure is asked for after the token is found, so an unknown token does not
  // reach it. Either way the block keeps its earlier contents.
  if (it == device->stateBlocks.end() || sim::device::Fails(device, DeviceCall::kCaptureStateBlock))
    return kD3DErrInvalidCall;
  // Replaces the whole saved state under the same token; nothing of the earlier capture is merged
  // in.
  it->second = device->state;
  return kD3DOk;
}

HResult DeviceApplyStateBlock(D3DDevice* device, uint32_t token) {
  const auto lock = sim::device::Lock();
  if (!Usable(device)) return kD3DErrInvalidCall;
  auto it = device->stateBlocks.find(token);
  if (it == device->stateBlocks.end()) return kD3DErrInvalidCall;
  // Everything in the state is replaced at once, bound textures and buffers included. The block
  // remains and can be applied again. Its pointers come back as captured, even if the objects were
  // released since, which is why the draw call checks that its buffers are live.
  device->state = it->second;
  return kD3DOk;
}

HResult DeviceDeleteStateBlock(D3DDevice* device, uint32_t token) {
  const auto lock = sim::device::Lock();
  // Erasing an unknown token removes nothing, so deleting the same block twice fails the second
  // time.
  if (!Usable(device) || device->stateBlocks.erase(token) == 0) return kD3DErrInvalidCall;
  return kD3DOk;
}

HResult DeviceSetTransform(D3DDevice* device, uint32_t type, const D3DMatrix* matrix) {
  const auto lock = sim::device::Lock();
  if (!Usable(device) || matrix == nullptr || !IsTransformType(type)) return kD3DErrInvalidCall;
  device->state.transforms[type] = *matrix;
  return kD3DOk;
}

HResult DeviceGetTransform(D3DDevice* device, uint32_t type, D3DMatrix* matrix) {
  const auto lock = sim::device::Lock();
  if (!Usable(device) || matrix == nullptr || !IsTransformType(type)) return kD3DErrInvalidCall;
  // The map holds just the transforms that were set; one that was not reads as identity. Looking
  // it up with find keeps a read from adding an entry to the state.
  const auto it = device->state.transforms.find(type);
  *matrix = it == device->state.transforms.end() ? sim::device::Identity() : it->second;
  return kD3DOk;
}

HResult DeviceSetViewport(D3DDevice* device, const D3DViewport* viewport) {
  const auto lock = sim::device::Lock();
  // An empty viewport is refused and the old one stays; its position is not compared with any
  // target size.
  if (!Usable(device) || viewport == nullptr || viewport->width == 0 || viewport->height == 0)
    return kD3DErrInvalidCall;
  device->state.viewport = *viewport;
  return kD3DOk;
}

HResult DeviceSetRenderState(D3DDevice* device, uint32_t state, uint32_t value) {
  const auto lock = sim::device::Lock();
  // The bound protects the array index. The value itself is stored unchecked.
  if (!Usable(device) || state >= kRenderStateCount) return kD3DErrInvalidCall;
  device->state.renderStates[state] = value;
  return kD3DOk;
}

HResult DeviceSetTextureStageState(D3DDevice* device, uint32_t stage, uint32_t type, uint32_t value) {
  const auto lock = sim::device::Lock();
  // Both indices are bounded because they address a two-dimensional table directly.
  if (!Usable(device) || stage >= kTextureStageCount || type >= kTextureStageStateCount) return kD3DErrInvalidCall;
  device->state.stageStates[stage][type] = value;
  return kD3DOk;
}

void DeviceSetTexture(void* device, uint32_t stage, void* texture) {
  const auto lock = sim::device::Lock();
  // Logged before any check, so the log also shows binds that are refused below, such as one with
  // a stage out of range.
  sim::Log().boundTextures.push_back(texture);
  if (Ended(texture, ObjectKind::kTexture)) return;
  // The host's own textures are not the simulated device's objects: bound, they sample as white.
  if (!Usable(static_cast<const D3DDevice*>(device)) || stage >= kTextureStageCount) return;
  // Stores the bare pointer and takes no reference, so binding a texture does not raise its count.
  static_cast<D3DDevice*>(device)->state.textures[stage] = texture;
}

HResult DeviceSetStreamSource(D3DDevice* device, uint32_t stream, D3DVertexBuffer* buffer, uint32_t stride) {
  const auto lock = sim::device::Lock();
  // Stream 0 is the one stream simulated. A stride of 0 is accepted here and refused at the draw.
  if (!Usable(device) || stream != 0 || Ended(buffer, ObjectKind::kVertexBuffer)) return kD3DErrInvalidCall;
  device->state.streamSource = buffer;
  device->state.streamStride = stride;
  return kD3DOk;
}

HResult DeviceSetIndices(D3DDevice* device, D3DIndexBuffer* buffer, uint32_t baseVertexIndex) {
  const auto lock = sim::device::Lock();
  if (!Usable(device) || Ended(buffer, ObjectKind::kIndexBuffer)) return kD3DErrInvalidCall;
  device->state.indices = buffer;
  // Kept in the state beside the buffer, so state blocks save and restore the two together.
  device->state.baseVertexIndex = baseVertexIndex;
  return kD3DOk;
}

HResult DeviceSetVertexShader(D3DDevice* device, uint32_t handle) {
  const auto lock = sim::device::Lock();
  if (!Usable(device)) return kD3DErrInvalidCall;
  // Any handle is accepted here; the draw call is what insists on a vertex format below 0x10000
  // that includes kFvfXyz.
  device->state.vertexShader = handle;
  return kD3DOk;
}

HResult DeviceSetPixelShader(D3DDevice* device, uint32_t handle) {
  const auto lock = sim::device::Lock();
  // No pixel shaders are simulated; only the fixed-function pipeline (0) is accepted.
  if (!Usable(device) || handle != 0) return kD3DErrInvalidCall;
  device->state.pixelShader = handle;
  return kD3DOk;
}

HResult DeviceDrawIndexedPrimitive(D3DDevice* device, uint32_t type, uint32_t minIndex, uint32_t numVertices,
                                   uint32_t startIndex, uint32_t primitiveCount) {
  const auto lock = sim::device::Lock();
  if (!Usable(device) || type != kPrimTriangleList) return kD3DErrInvalidCall;
  const sim::DeviceState& s = device->state;
  const auto* vb = s.streamSource;
  const auto* ib = s.indices;
  // The live checks must stay first: the later conditions read through vb and ib, and the short
  // circuit keeps them from touching a released buffer.
  if (!sim::device::IsLive(vb, ObjectKind::kVertexBuffer) || !sim::device::IsLive(ib, ObjectKind::kIndexBuffer) ||
      vb->locked || ib->locked || s.vertexShader >= 0x10000 || (s.vertexShader & kFvfXyz) == 0 || s.streamStride == 0)
    return kD3DErrInvalidCall;
  const uint32_t indexSize = ib->format == kFmtIndex16 ? 2 : 4;
  // Computed in 64 bits so that a huge start or count cannot wrap round and pass. With 12 16-bit
  // indices (24 bytes), start 6 and 2 triangles need (6 + 6) * 2 = 24 and pass; 3 triangles need
  // 30 and are refused. The vertex range is passed on as given.
  if ((static_cast<uint64_t>(startIndex) + 3ull * primitiveCount) * indexSize > ib->bytes.size())
    return kD3DErrInvalidCall;
  // Counts accepted draws, including those on a lost device, but not the ones refused above.
  ++device->counts.draws;
  if (device->lost) return kD3DOk;  // a lost device accepts draws and shows nothing
  sim::device::DrawIndexedTriangles(minIndex, numVertices, startIndex, primitiveCount);
  return kD3DOk;
}

uint32_t TextureAddRef(D3DTexture* texture) {
  const auto lock = sim::device::Lock();
  if (!sim::device::IsLive(texture, ObjectKind::kTexture)) sim::device::StaleObject("AddRef");
  // The answer is ignored: the fault is counted, yet the reference is still taken, as
  // TextureRelease still gives one back.
  Ended(texture, ObjectKind::kTexture);
  return ++texture->refs;
}

uint32_t TextureRelease(D3DTexture* texture) {
  const auto lock = sim::device::Lock();
  // Unlike the lock calls, a release goes on after the fault is counted, so references to a
  // texture of an ended device can still be given up.
  Ended(texture, ObjectKind::kTexture);
  return sim::device::ReleaseObject(texture, ObjectKind::kTexture, "texture Release");
}

// Answers 0 for a texture that is not live or whose device has ended; a live one has at least one
// level.
uint32_t TextureGetLevelCount(D3DTexture* texture) {
  const auto lock = sim::device::Lock();
  if (Ended(texture, ObjectKind::kTexture)) return 0;
  return sim::device::IsLive(texture, ObjectKind::kTexture) ? static_cast<uint32_t>(texture->levels.size()) : 0;
}

HResult TextureGetLevelDesc(D3DTexture* texture, uint32_t level, D3DSurfaceDesc* desc) {
  const auto lock = sim::device::Lock();
  if (Ended(texture, ObjectKind::kTexture) || !sim::device::IsLive(texture, ObjectKind::kTexture) || desc == nullptr ||
      level >= texture->levels.size())
    return kD3DErrInvalidCall;
  desc->format = texture->format;
  desc->usage = texture->usage;
  desc->pool = texture->pool;
  // A shift by the level gives the same size as the repeated halving at creation, held at 1: for
  // 8x2, level 2 is 2 wide and 2 >> 2 = 0, so 1 high.
  desc->width = texture->width >> level ? texture->width >> level : 1;
  desc->height = texture->height >> level ? texture->height >> level : 1;
  return kD3DOk;
}

HResult TextureLockRect(D3DTexture* texture, uint32_t level, D3DLockedRect* locked, const void* rect, uint32_t) {
  const auto lock = sim::device::Lock();
  // Whole levels are locked: any rect is refused, and so is a level already locked. The level is
  // compared with the count before it indexes the lock flags. The flags argument is ignored.
  if (Ended(texture, ObjectKind::kTexture) || !sim::device::IsLive(texture, ObjectKind::kTexture) || locked == nullptr ||
      level >= texture->levels.size() || rect != nullptr || texture->locked[level])
    return kD3DErrInvalidCall;
  // Default-pool textures can be locked only when made dynamic, as on the real device.
  if (texture->pool == kPoolDefault && !(texture->usage & kUsageDynamic)) return kD3DErrInvalidCall;
  // Comes before the level is marked, so a failed lock leaves nothing to unlock.
  if (sim::device::Fails(sim::device::TheDevice(), DeviceCall::kLockTexture)) return kD3DErrInvalidCall;
  const uint32_t width = texture->width >> level ? texture->width >> level : 1;
  // Rows are packed with no padding, at 4 bytes a texel: a level 64 wide has a pitch of 256.
  locked->pitch = static_cast<int32_t>(width * 4);
  // Points into the level's own storage, so the caller's writes land in the texture at once.
  locked->bits = texture->levels[level].data();
  texture->locked[level] = true;
  return kD3DOk;
}

HResult TextureUnlockRect(D3DTexture* texture, uint32_t level) {
  const auto lock = sim::device::Lock();
  if (Ended(texture, ObjectKind::kTexture) || !sim::device::IsLive(texture, ObjectKind::kTexture) ||
      level >= texture->levels.size() || !texture->locked[level])
    return kD3DErrInvalidCall;
  // There is nothing to copy back, as the caller wrote into the level itself; clearing the flag
  // allows the next lock.
  texture->locked[level] = false;
  return kD3DOk;
}

namespace {

// Shared by vertex and index buffers; kind and call tell the checks and the simulated failures
// which one it is. It takes no lock, so the caller must hold the device lock.
template <class Buffer>
HResult LockBuffer(Buffer* b, ObjectKind kind, DeviceCall call, uint32_t offset, uint32_t size, uint8_t** data,
                   uint32_t flags) {
  // The offset is checked first so that the subtraction cannot go below zero, and no sum of offset
  // and size can wrap. In a buffer of 100 bytes, offset 90 with size 10 passes and size 11 is
  // refused. Size 0 passes too, and yields a pointer at the offset.
  if (Ended(b, kind) || !sim::device::IsLive(b, kind) || data == nullptr || b->locked || offset > b->bytes.size() ||
      size > b->bytes.size() - offset)
    return kD3DErrInvalidCall;
  // Asked before the discard fill, so a failed lock leaves the contents as they were.
  if (sim::device::Fails(sim::device::TheDevice(), call)) return kD3DErrInvalidCall;
  // After a DISCARD lock the old contents are gone: fill with a pattern so a reader of stale data shows it.
  if (flags & kLockDiscard) std::memset(b->bytes.data(), 0xCD, b->bytes.size());
  *data = b->bytes.data() + offset;
  // One flag covers the whole buffer: a second lock is refused even for a separate range, and so
  // are draws from the buffer until it is unlocked.
  b->locked = true;
  return kD3DOk;
}

}  // namespace

uint32_t VertexBufferRelease(D3DVertexBuffer* buffer) {
  const auto lock = sim::device::Lock();
  // The answer is ignored here as well, so a buffer that outlived its device can still be
  // released.
  Ended(buffer, ObjectKind::kVertexBuffer);
  return sim::device::ReleaseObject(buffer, ObjectKind::kVertexBuffer, "vertex buffer Release");
}

HResult VertexBufferLock(D3DVertexBuffer* buffer, uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags) {
  const auto lock = sim::device::Lock();
  return LockBuffer(buffer, ObjectKind::kVertexBuffer, DeviceCall::kLockVertexBuffer, offset, size, data, flags);
}

HResult VertexBufferUnlock(D3DVertexBuffer* buffer) {
  const auto lock = sim::device::Lock();
  // Unlocking a buffer that is not locked is an error, so each successful lock pairs with one
  // unlock. The live check comes before the flag is read.
  if (Ended(buffer, ObjectKind::kVertexBuffer) || !sim::device::IsLive(buffer, ObjectKind::kVertexBuffer) || !buffer->locked)
    return kD3DErrInvalidCall;
  buffer->locked = false;
  return kD3DOk;
}

uint32_t IndexBufferRelease(D3DIndexBuffer* buffer) {
  const auto lock = sim::device::Lock();
  Ended(buffer, ObjectKind::kIndexBuffer);
  return sim::device::ReleaseObject(buffer, ObjectKind::kIndexBuffer, "index buffer Release");
}

HResult IndexBufferLock(D3DIndexBuffer* buffer, uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags) {
  const auto lock = sim::device::Lock();
  // The index buffer has its own DeviceCall, so a simulated lock failure can be told apart from
  // one on vertex buffers.
  return LockBuffer(buffer, ObjectKind::kIndexBuffer, DeviceCall::kLockIndexBuffer, offset, size, data, flags);
}

HResult IndexBufferUnlock(D3DIndexBuffer* buffer) {
  const auto lock = sim::device::Lock();
  if (Ended(buffer, ObjectKind::kIndexBuffer) || !sim::device::IsLive(buffer, ObjectKind::kIndexBuffer) || !buffer->locked)
    return kD3DErrInvalidCall;
  // From here the buffer can be locked again and used by DeviceDrawIndexedPrimitive.
  buffer->locked = false;
  return kD3DOk;
}

}  // namespace kit
