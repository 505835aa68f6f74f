#pragma once
// The host's Direct3D 8 device, as far as the module uses it: the overlay renderer, the 3D models and the
// texture loader. Each call has the shape of the device method of the same name; results are HRESULT values.
// Platform objects are opaque pointers, never host addresses.
#include <cstdint>

#include "kit/host_memory.h"

namespace kit {

struct D3DDevice;
struct D3DTexture;
struct D3DVertexBuffer;
struct D3DIndexBuffer;

using HResult = int32_t;
inline constexpr HResult kD3DOk = 0;
inline constexpr HResult kD3DErrInvalidCall = static_cast<HResult>(0x8876086C);
inline constexpr HResult kD3DErrOutOfVideoMemory = static_cast<HResult>(0x8876017C);
inline constexpr HResult kD3DErrDeviceLost = static_cast<HResult>(0x88760868);
inline bool Succeeded(HResult hr) { return hr >= 0; }

// The host keeps its device pointer in this word.
inline constexpr HostWord<uint32_t> kHostD3DDeviceWord{0x662EF0, "HostD3DDeviceWord", kGiven};
// The device whose pointer the host keeps (null before the host made one).
D3DDevice* HostD3DDevice();
// IDirect3DDevice8::Reset: slot 14 of the device's method table, (device, present parameters), an HRESULT.
inline constexpr uint32_t kDeviceResetSlot = 14;
using DeviceResetForm = StdCall<int32_t(HostAddr device, HostAddr presentParameters)>;

// ---- values ----
enum D3DPool : uint32_t { kPoolDefault = 0, kPoolManaged = 1, kPoolSystemMem = 2 };
enum D3DUsage : uint32_t { kUsageWriteOnly = 0x8, kUsageDynamic = 0x200 };
enum D3DLock : uint32_t { kLockReadOnly = 0x10, kLockNoOverwrite = 0x1000, kLockDiscard = 0x2000 };
enum D3DFormat : uint32_t { kFmtA8R8G8B8 = 21, kFmtX8R8G8B8 = 22, kFmtIndex16 = 101, kFmtIndex32 = 102 };
enum D3DFvf : uint32_t { kFvfXyz = 0x2, kFvfNormal = 0x10, kFvfDiffuse = 0x40, kFvfTex1 = 0x100 };
enum D3DPrimitive : uint32_t { kPrimTriangleList = 4 };
enum D3DStateBlockType : uint32_t { kStateBlockAll = 1 };
enum D3DTransform : uint32_t { kTransformView = 2, kTransformProjection = 3, kTransformWorld = 256 };

enum D3DRenderState : uint32_t {
  kRsZEnable = 7,
  kRsFillMode = 8,
  kRsShadeMode = 9,
  kRsZWriteEnable = 14,
  kRsAlphaTestEnable = 15,
  kRsSrcBlend = 19,
  kRsDestBlend = 20,
  kRsCullMode = 22,
  kRsZFunc = 23,
  kRsAlphaRef = 24,
  kRsAlphaFunc = 25,
  kRsAlphaBlendEnable = 27,
  kRsFogEnable = 28,
  kRsSpecularEnable = 29,
  kRsRangeFogEnable = 48,
  kRsStencilEnable = 52,
  kRsTextureFactor = 60,
  kRsClipping = 136,
  kRsLighting = 137,
  kRsBlendOp = 171,
};
inline constexpr uint32_t kRenderStateCount = 256;

enum D3DTextureStageState : uint32_t {
  kTssColorOp = 1,
  kTssColorArg1 = 2,
  kTssColorArg2 = 3,
  kTssAlphaOp = 4,
  kTssAlphaArg1 = 5,
  kTssAlphaArg2 = 6,
  kTssAddressU = 13,
  kTssAddressV = 14,
  kTssMagFilter = 16,
  kTssMinFilter = 17,
  kTssMipFilter = 18,
};
inline constexpr uint32_t kTextureStageCount = 8;
inline constexpr uint32_t kTextureStageStateCount = 32;

enum D3DFillMode : uint32_t { kFillSolid = 3 };
enum D3DShadeMode : uint32_t { kShadeFlat = 1, kShadeGouraud = 2 };
enum D3DCull : uint32_t { kCullNone = 1, kCullCw = 2, kCullCcw = 3 };
enum D3DCmp : uint32_t {
  kCmpNever = 1, kCmpLess = 2, kCmpEqual = 3, kCmpLessEqual = 4,
  kCmpGreater = 5, kCmpNotEqual = 6, kCmpGreaterEqual = 7, kCmpAlways = 8,
};
enum D3DBlend : uint32_t {
  kBlendZero = 1, kBlendOne = 2, kBlendSrcColor = 3, kBlendInvSrcColor = 4, kBlendSrcAlpha = 5,
  kBlendInvSrcAlpha = 6, kBlendDestAlpha = 7, kBlendInvDestAlpha = 8, kBlendDestColor = 9, kBlendInvDestColor = 10,
};
enum D3DBlendOp : uint32_t { kBlendOpAdd = 1, kBlendOpSubtract = 2, kBlendOpRevSubtract = 3, kBlendOpMin = 4, kBlendOpMax = 5 };
enum D3DTextureOp : uint32_t { kTopDisable = 1, kTopSelectArg1 = 2, kTopSelectArg2 = 3, kTopModulate = 4 };
enum D3DTextureArg : uint32_t { kTaDiffuse = 0, kTaCurrent = 1, kTaTexture = 2, kTaTFactor = 3 };

struct D3DMatrix {
  float m[4][4];
};
struct D3DViewport {
  uint32_t x, y, width, height;
  float minZ, maxZ;
};
struct D3DLockedRect {
  int32_t pitch;
  void* bits;
};
struct D3DSurfaceDesc {
  uint32_t format;
  uint32_t usage;
  uint32_t pool;
  uint32_t width;
  uint32_t height;
};

// ---- the device ----
uint32_t DeviceAddRef(D3DDevice* device);
uint32_t DeviceRelease(D3DDevice* device);

HResult DeviceCreateTexture(D3DDevice* device, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                            uint32_t format, uint32_t pool, D3DTexture** texture);
HResult DeviceCreateVertexBuffer(D3DDevice* device, uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool,
                                 D3DVertexBuffer** buffer);
HResult DeviceCreateIndexBuffer(D3DDevice* device, uint32_t length, uint32_t usage, uint32_t format, uint32_t pool,
                                D3DIndexBuffer** buffer);

HResult DeviceCreateStateBlock(D3DDevice* device, uint32_t type, uint32_t* token);
HResult DeviceCaptureStateBlock(D3DDevice* device, uint32_t token);
HResult DeviceApplyStateBlock(D3DDevice* device, uint32_t token);
HResult DeviceDeleteStateBlock(D3DDevice* device, uint32_t token);

HResult DeviceSetTransform(D3DDevice* device, uint32_t type, const D3DMatrix* matrix);
HResult DeviceGetTransform(D3DDevice* device, uint32_t type, D3DMatrix* matrix);
HResult DeviceSetViewport(D3DDevice* device, const D3DViewport* viewport);
HResult DeviceSetRenderState(D3DDevice* device, uint32_t state, uint32_t value);
HResult DeviceSetTextureStageState(D3DDevice* device, uint32_t stage, uint32_t type, uint32_t value);
// The device method a texture bind ends in (method table slot 61); a null texture unbinds.
void DeviceSetTexture(void* device, uint32_t stage, void* texture);

HResult DeviceSetStreamSource(D3DDevice* device, uint32_t stream, D3DVertexBuffer* buffer, uint32_t stride);
HResult DeviceSetIndices(D3DDevice* device, D3DIndexBuffer* buffer, uint32_t baseVertexIndex);
// A vertex shader handle below 0x10000 is a fixed-function vertex format.
HResult DeviceSetVertexShader(D3DDevice* device, uint32_t handle);
HResult DeviceSetPixelShader(D3DDevice* device, uint32_t handle);
HResult DeviceDrawIndexedPrimitive(D3DDevice* device, uint32_t type, uint32_t minIndex, uint32_t numVertices,
                                   uint32_t startIndex, uint32_t primitiveCount);

// ---- textures ----
uint32_t TextureAddRef(D3DTexture* texture);
uint32_t TextureRelease(D3DTexture* texture);
uint32_t TextureGetLevelCount(D3DTexture* texture);
HResult TextureGetLevelDesc(D3DTexture* texture, uint32_t level, D3DSurfaceDesc* desc);
// A null rectangle locks the whole level.
HResult TextureLockRect(D3DTexture* texture, uint32_t level, D3DLockedRect* locked, const void* rect, uint32_t flags);
HResult TextureUnlockRect(D3DTexture* texture, uint32_t level);

// ---- vertex and index buffers ----
uint32_t VertexBufferRelease(D3DVertexBuffer* buffer);
// A size of 0 locks from the offset to the end.
HResult VertexBufferLock(D3DVertexBuffer* buffer, uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags);
HResult VertexBufferUnlock(D3DVertexBuffer* buffer);
uint32_t IndexBufferRelease(D3DIndexBuffer* buffer);
HResult IndexBufferLock(D3DIndexBuffer* buffer, uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags);
HResult IndexBufferUnlock(D3DIndexBuffer* buffer);

}  // namespace kit
