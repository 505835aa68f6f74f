// The kit's device interface over the host's real Direct3D 8 device: each call goes through the COM method
// table slot of the same method (written from the interface's method order; no SDK header is used).
#include <cstdint>

#include "kit/device.h"

namespace kit {
namespace {

// Slots of IDirect3DDevice8.
enum DeviceSlot : uint32_t {
  // Each number is an index into the method table, not a byte offset: with 4-byte pointers, slot
  // 20 lies at byte 80. Slots 1 and 2 belong to IUnknown, so they serve textures and buffers as
  // well.
  kAddRef = 1, kRelease = 2, kCreateTexture = 20, kCreateVertexBuffer = 23, kCreateIndexBuffer = 24,
  kSetTransform = 37, kGetTransform = 38, kSetViewport = 40, kSetRenderState = 50, kApplyStateBlock = 54,
  kCaptureStateBlock = 55, kDeleteStateBlock = 56, kCreateStateBlock = 57, kSetTexture = 61,
  kSetTextureStageState = 63, kDrawIndexedPrimitive = 71, kSetVertexShader = 76, kSetStreamSource = 83,
  kSetIndices = 85, kSetPixelShader = 88,
};
// Slots of IDirect3DTexture8 (IUnknown, IDirect3DResource8, IDirect3DBaseTexture8 first).
enum TextureSlot : uint32_t { kGetLevelCount = 13, kGetLevelDesc = 14, kLockRect = 16, kUnlockRect = 17 };
// Slots of IDirect3DVertexBuffer8 and IDirect3DIndexBuffer8.
enum BufferSlot : uint32_t { kBufferLock = 11, kBufferUnlock = 12 };

// Calls the method in the given slot. The result and argument types must be those of the real
// method, since the compiler cannot check them against the table and a stdcall method removes its
// own arguments.
template <class R, class... A>
R Method(const void* object, uint32_t slot, A... args) {
  using Fn = R(KIT_STDCALL*)(const void*, A...);  // COM methods: stdcall with the object first
  // A COM object starts with the pointer to its method table, so the object's address is read as a
  // pointer to that table.
  auto* const* table = *static_cast<void* const* const*>(object);
  return reinterpret_cast<Fn>(table[slot])(object, args...);
}

// D3DSURFACE_DESC of Direct3D 8.
struct NativeSurfaceDesc {
  uint32_t format, type, usage, pool, size, multiSample, width, height;
};
// Direct3D fills this structure itself, so its eight 4-byte fields must match the native layout
// without padding.
static_assert(sizeof(NativeSurfaceDesc) == 32);
// These kit types go to Direct3D as they are. The 8 bytes of the locked rectangle, a pitch and a
// pointer, also hold the build to 32 bits.
static_assert(sizeof(D3DLockedRect) == 8 && sizeof(D3DViewport) == 24 && sizeof(D3DMatrix) == 64);

}  // namespace

// Reads the host's word afresh on each call and takes no reference, so a caller that keeps the
// device longer needs DeviceAddRef.
D3DDevice* HostD3DDevice() { return reinterpret_cast<D3DDevice*>(static_cast<uintptr_t>(kHostD3DDeviceWord.Read())); }

uint32_t DeviceAddRef(D3DDevice* d) { return Method<uint32_t>(d, kAddRef); }
uint32_t DeviceRelease(D3DDevice* d) { return Method<uint32_t>(d, kRelease); }
// A `levels` of 0 asks for the full mip chain down to 1 by 1, which is how the texture-from-file
// loader calls it.
HResult DeviceCreateTexture(D3DDevice* d, uint32_t w, uint32_t h, uint32_t levels, uint32_t usage, uint32_t format,
                            uint32_t pool, D3DTexture** texture) {
  return Method<HResult>(d, kCreateTexture, w, h, levels, usage, format, pool, texture);
}
HResult DeviceCreateVertexBuffer(D3DDevice* d, uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool,
                                 D3DVertexBuffer** buffer) {
  return Method<HResult>(d, kCreateVertexBuffer, length, usage, fvf, pool, buffer);
}
HResult DeviceCreateIndexBuffer(D3DDevice* d, uint32_t length, uint32_t usage, uint32_t format, uint32_t pool,
                                D3DIndexBuffer** buffer) {
  return Method<HResult>(d, kCreateIndexBuffer, length, usage, format, pool, buffer);
}
// A state block in Direct3D 8 is a number, not an object: it is given up through
// DeviceDeleteStateBlock, not through a release.
HResult DeviceCreateStateBlock(D3DDevice* d, uint32_t type, uint32_t* token) {
  return Method<HResult>(d, kCreateStateBlock, type, token);
}
HResult DeviceCaptureStateBlock(D3DDevice* d, uint32_t token) { return Method<HResult>(d, kCaptureStateBlock, token); }
HResult DeviceApplyStateBlock(D3DDevice* d, uint32_t token) { return Method<HResult>(d, kApplyStateBlock, token); }
HResult DeviceDeleteStateBlock(D3DDevice* d, uint32_t token) { return Method<HResult>(d, kDeleteStateBlock, token); }
HResult DeviceSetTransform(D3DDevice* d, uint32_t type, const D3DMatrix* m) { return Method<HResult>(d, kSetTransform, type, m); }
HResult DeviceGetTransform(D3DDevice* d, uint32_t type, D3DMatrix* m) { return Method<HResult>(d, kGetTransform, type, m); }
HResult DeviceSetViewport(D3DDevice* d, const D3DViewport* v) { return Method<HResult>(d, kSetViewport, v); }
// States that are floats, such as the fog start, take the float's bits in `value`, not its
// converted number.
HResult DeviceSetRenderState(D3DDevice* d, uint32_t state, uint32_t value) {
  return Method<HResult>(d, kSetRenderState, state, value);
}
HResult DeviceSetTextureStageState(D3DDevice* d, uint32_t stage, uint32_t type, uint32_t value) {
  return Method<HResult>(d, kSetTextureStageState, stage, type, value);
}
// The method's result is dropped. A null texture unbinds the stage.
void DeviceSetTexture(void* d, uint32_t stage, void* texture) { Method<HResult>(d, kSetTexture, stage, texture); }
HResult DeviceSetStreamSource(D3DDevice* d, uint32_t stream, D3DVertexBuffer* buffer, uint32_t stride) {
  return Method<HResult>(d, kSetStreamSource, stream, buffer, stride);
}
// `base` is added to every index when drawing: with base 100, index 3 picks vertex 103. Direct3D 8
// sets it here, so the draw call has no such argument.
HResult DeviceSetIndices(D3DDevice* d, D3DIndexBuffer* buffer, uint32_t base) {
  return Method<HResult>(d, kSetIndices, buffer, base);
}
// The handle is either a vertex format code for the fixed pipeline or a shader created on the
// device.
HResult DeviceSetVertexShader(D3DDevice* d, uint32_t handle) { return Method<HResult>(d, kSetVertexShader, handle); }
// Handle 0 goes back to the fixed pixel pipeline.
HResult DeviceSetPixelShader(D3DDevice* d, uint32_t handle) { return Method<HResult>(d, kSetPixelShader, handle); }
// The last argument counts primitives, not indices: 12 triangles of a list read 36 indices from
// `startIndex` on.
HResult DeviceDrawIndexedPrimitive(D3DDevice* d, uint32_t type, uint32_t minIndex, uint32_t numVertices,
                                   uint32_t startIndex, uint32_t primitiveCount) {
  return Method<HResult>(d, kDrawIndexedPrimitive, type, minIndex, numVertices, startIndex, primitiveCount);
}

uint32_t TextureAddRef(D3DTexture* t) { return Method<uint32_t>(t, kAddRef); }
uint32_t TextureRelease(D3DTexture* t) { return Method<uint32_t>(t, kRelease); }
uint32_t TextureGetLevelCount(D3DTexture* t) { return Method<uint32_t>(t, kGetLevelCount); }
HResult TextureGetLevelDesc(D3DTexture* t, uint32_t level, D3DSurfaceDesc* desc) {
  NativeSurfaceDesc native{};
  const HResult hr = Method<HResult>(t, kGetLevelDesc, level, &native);
  // Copies over the fields the kit's description has and leaves out type, size and multisampling.
  // On failure `desc` is untouched.
  if (Succeeded(hr)) *desc = {native.format, native.usage, native.pool, native.width, native.height};
  return hr;
}
// A null `rect` locks the whole level. Rows must be stepped by the returned pitch, which may be
// larger than the width in bytes, and each successful lock needs its TextureUnlockRect.
HResult TextureLockRect(D3DTexture* t, uint32_t level, D3DLockedRect* locked, const void* rect, uint32_t flags) {
  return Method<HResult>(t, kLockRect, level, locked, rect, flags);
}
HResult TextureUnlockRect(D3DTexture* t, uint32_t level) { return Method<HResult>(t, kUnlockRect, level); }

uint32_t VertexBufferRelease(D3DVertexBuffer* b) { return Method<uint32_t>(b, kRelease); }
// Offset and size are in bytes; 0 for both locks the whole buffer. The data pointer is valid only
// until the unlock.
HResult VertexBufferLock(D3DVertexBuffer* b, uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags) {
  return Method<HResult>(b, kBufferLock, offset, size, data, flags);
}
HResult VertexBufferUnlock(D3DVertexBuffer* b) { return Method<HResult>(b, kBufferUnlock); }
uint32_t IndexBufferRelease(D3DIndexBuffer* b) { return Method<uint32_t>(b, kRelease); }
// Vertex and index buffers have Lock and Unlock in the same slots, as both interfaces add their
// methods right after the shared resource ones.
HResult IndexBufferLock(D3DIndexBuffer* b, uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags) {
  return Method<HResult>(b, kBufferLock, offset, size, data, flags);
}
HResult IndexBufferUnlock(D3DIndexBuffer* b) { return Method<HResult>(b, kBufferUnlock); }

}  // namespace kit
