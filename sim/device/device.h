#pragma once
// The simulated Direct3D 8 device: a software rasteriser into the BGRA frame buffer. What tests may ask of it
// beyond the kit's device calls: its state, its objects, failures on demand, and resets.
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "kit/device.h"

namespace sim {

kit::D3DDevice* Device();

// Everything a state block of type ALL records.
struct DeviceState {
  std::array<uint32_t, kit::kRenderStateCount> renderStates{};
  std::array<std::array<uint32_t, kit::kTextureStageStateCount>, kit::kTextureStageCount> stageStates{};
  std::array<const void*, kit::kTextureStageCount> textures{};
  std::map<uint32_t, kit::D3DMatrix> transforms;  // types never set read as identity
  kit::D3DViewport viewport{};
  const kit::D3DVertexBuffer* streamSource = nullptr;
  uint32_t streamStride = 0;
  const kit::D3DIndexBuffer* indices = nullptr;
  uint32_t baseVertexIndex = 0;
  uint32_t vertexShader = 0;
  uint32_t pixelShader = 0;

  bool operator==(const DeviceState& other) const;
};
// A copy of the device's current state, taken under the device's lock.
DeviceState CurrentDeviceState();
// Puts back a state taken before: the host's own drawing leaves the device as it found it.
void RestoreDeviceState(const DeviceState& state);

// Live objects of a pool (kit::kPoolDefault, kit::kPoolManaged, ...).
int LiveDeviceObjects(uint32_t pool);
int LiveStateBlocks();
struct DeviceCounts {
  int texturesCreated = 0, vertexBuffersCreated = 0, indexBuffersCreated = 0;
  int draws = 0;
};
// A copy, taken under the device's lock: loading tasks make objects while the game thread asks.
DeviceCounts DeviceCallCounts();

// What a buffer was created with (length in bytes, usage, format or vertex format, pool).
struct BufferDesc {
  uint32_t length, usage, format, pool;
};
BufferDesc DescribeVertexBuffer(const kit::D3DVertexBuffer* buffer);
BufferDesc DescribeIndexBuffer(const kit::D3DIndexBuffer* buffer);
// A texel of level 0, ARGB.
uint32_t TexturePixel(const kit::D3DTexture* texture, uint32_t x, uint32_t y);

// The next `times` calls of this kind fail (creation: out of video memory; lock or state block: invalid call).
enum class DeviceCall {
  kCreateTexture, kCreateVertexBuffer, kCreateIndexBuffer,
  kLockTexture, kLockVertexBuffer, kLockIndexBuffer,
  kCreateStateBlock, kCaptureStateBlock,
};
void FailDeviceCall(DeviceCall call, int times = 1);

// Resets the device as the host does after a device loss. Fails, leaving the device lost, while any
// default-pool object is alive; a successful reset brings back the device's default states.
bool ResetDevice();
bool IsDeviceLost();
// References to the device beyond the host's own (the module's AddRefs not given back).
int DeviceReferences();

// A resolution change ends RenderWare's engine with its device and starts a new device (sim::ChangeResolution).
// What was left on the ended devices: objects made on them still alive, references never given back.
struct EndedDevices {
  int devices = 0;
  int objects = 0;
  int references = 0;
};
EndedDevices LeftOnEndedDevices();
// Whether a pointer is a live texture or buffer that the current device made.
bool MadeOnCurrentDevice(const void* object);
// Calls on an ended device or on an object made on one: the game would follow freed memory (a host fault).
int EndedDeviceCalls();
void ClearEndedDeviceCalls();

// The host's own drawing (its 3D pass): triangles through the device's current transforms, states and bound
// textures, recorded in the draw log as one world entry for `entity` (0 for the ground, land and water).
struct HostVertex {
  float x, y, z;
  uint32_t diffuse;  // ARGB
  float u, v;
};
void DrawHostTriangles(std::span<const HostVertex> vertices, std::span<const uint16_t> indices, HostAddr entity);

// The rasterisers held to their reference, for tests: while on, every device draw, host rectangle and glyph is
// drawn twice from the same frame and depth, first through the plain per-pixel road alone, then through the
// roads the states choose, and what comes out differently is counted. Setting it starts the counts afresh.
struct RasterCheck {
  int64_t draws = 0;
  int64_t pixelsDrawn = 0;      // pixels whose colour or depth the reference changed
  int64_t pixelsDiffering = 0;  // colours unlike the reference's
  int64_t depthsDiffering = 0;  // depth values unlike the reference's, bit for bit
  // The roads of the second pass: the device's by triangles, "host rectangles" and "host glyphs" by draws.
  std::map<std::string, int64_t> drawsByRoad;
};
void SetRasterCrossCheck(bool on);
RasterCheck RasterCrossCheckCounts();

// a x b, row vectors on the left as the device multiplies them.
kit::D3DMatrix MatrixProduct(const kit::D3DMatrix& a, const kit::D3DMatrix& b);

// Whether a texture pointer is one the host binds for its own 3D pass (ground, water, boxes, facades).
bool IsHostWorldTexture(const void* texture);
// A RenderWare texture of the host's that stands for a device texture (one the device did not make samples
// white), as the host's own world textures do; the device texture behind one (null for none).
HostAddr CreateRwTexture(const void* deviceTexture);
const void* RwTextureDeviceTexture(HostAddr texture);

// A pixel of the frame buffer, ARGB (BGRA in memory).
uint32_t FramePixel(int x, int y);

}  // namespace sim
