// RenderWare's texture bind (RwD3D8SetTexture 0x5B53A0): the host's renderer binds every texture it draws with
// through it, a RenderWare texture on a stage. It keeps the last texture of each stage and skips a bind of that same
// one; otherwise it sets the texture's device texture on the stage. Its entry holds bytes of the simulated host's
// choosing, so a module that moves them finds real instructions there.
#include <array>
#include <string>
#include <unordered_map>

#include "kit/code_writer.h"
#include "kit/device.h"
#include "kit/host_routines.h"
#include "sim/device/device.h"
#include "sim/device/host_textures.h"
#include "sim/state.h"
#include "sim/world.h"

namespace sim {
namespace detail {
namespace {

// sub esp, 8; push ebx; mov ebx, [esp+0x10]: the texture argument.
constexpr uint8_t kEntryCode[] = {0x83, 0xEC, 0x08, 0x53, 0x8B, 0x5C, 0x24, 0x10};
// A RenderWare texture record of the simulated host's: nothing reads its bytes but the host itself.
constexpr uint32_t kRwTextureSize = 0x58;

struct TextureBind {
  std::unordered_map<HostAddr, const void*> deviceTextures;  // each RenderWare texture's device texture
  std::array<HostAddr, device::kHostTextureCount> hostOwn{};
  std::array<HostAddr, kit::kTextureStageCount> stages{};  // the last texture bound on each stage
};
TextureBind& B() {
  static TextureBind bind;
  return bind;
}

// A texture RenderWare does not have, or a stage the device does not have: the game would follow a stray pointer.
int32_t SetTexture(HostAddr texture, uint32_t stage) {
  RecordEvent("host RwD3D8SetTexture");
  Log().textureBinds.push_back(texture);
  TextureBind& b = B();
  const auto known = b.deviceTextures.find(texture);
  if (stage >= kit::kTextureStageCount || (texture != 0 && known == b.deviceTextures.end())) {
    ++Log().textureBindFaults;
    return 0;
  }
  if (b.stages[stage] == texture) return 1;
  b.stages[stage] = texture;
  kit::DeviceSetTexture(kit::HostD3DDevice(), stage, texture != 0 ? const_cast<void*>(known->second) : nullptr);
  return 1;
}

void BindTextureRoutine() {
  TextureBind& b = B();
  b = {};
  for (int id = 0; id < device::kHostTextureCount; ++id) {
    b.hostOwn[id] = HeapAlloc(kRwTextureSize);
    b.deviceTextures[b.hostOwn[id]] = device::HostTexture(static_cast<device::HostTextureId>(id));
  }
  kit::WriteBytes(kRwD3D8SetTexture.addr, kEntryCode);
  kRwD3D8SetTexture.Simulate(SetTexture);
}

const BootStep kBoot{"texture bind", &BindTextureRoutine};

}  // namespace

HostAddr HostRwTexture(device::HostTextureId id) { return B().hostOwn[static_cast<size_t>(id)]; }

void BindHostTexture(HostAddr texture) { kRwD3D8SetTexture(texture, 0); }

void ForgetBoundTextures() { B().stages = {}; }

}  // namespace detail

HostAddr CreateRwTexture(const void* deviceTexture) {
  const HostAddr texture = detail::HeapAlloc(detail::kRwTextureSize);
  detail::B().deviceTextures[texture] = deviceTexture;
  return texture;
}

const void* RwTextureDeviceTexture(HostAddr texture) {
  const auto& textures = detail::B().deviceTextures;
  const auto it = textures.find(texture);
  return it != textures.end() ? it->second : nullptr;
}

}  // namespace sim
