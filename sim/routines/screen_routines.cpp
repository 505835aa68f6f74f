// The screen projection, the water query and the timed message display.
#include <cmath>
#include <cstring>
#include <vector>

#include "kit/code_writer.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "sim/state.h"
#include "sim/world.h"

namespace sim::detail {
namespace {

constexpr float kNearClip = 1.0f;

struct Vec {
  float x, y, z;
};
Vec ReadVec(HostAddr at) { return kit::Read<Vec>(at); }
float Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec ToVec(Vec3 v) { return {v.x, v.y, v.z}; }

// A pinhole camera with the drawn field of view across the screen width (so a point lands where the 3D pass draws
// it), looking through the camera's view as its last derivation worked it out, not its matrix as it stands now:
// x right, y down, z the depth in front of the camera. Past 180 degrees the picture turns half round, as the 3D
// pass draws it; a field of view that gives no picture (0, or not a number) places nothing.
bool WorldToScreen(HostAddr world, HostAddr outScreen, HostAddr outScaleX, HostAddr outScaleY, bool) {
  const CameraView& view = DerivedCameraView();
  const Vec p = ReadVec(world), origin = ToVec(view.position);
  const Vec d{p.x - origin.x, p.y - origin.y, p.z - origin.z};
  const float depth = Dot(d, ToVec(view.forward));
  if (depth <= kNearClip) return false;
  const float w = static_cast<float>(kScreenWidth.Read(kScreenRecord));
  const float h = static_cast<float>(kScreenHeight.Read(kScreenRecord));
  const float focal = (w / 2.0f) / std::tan(DrawnFov() * 3.14159265f / 360.0f);
  if (!std::isfinite(focal) || focal == 0.0f) return false;
  const float scale = focal / depth;
  // The camera's right row points to the viewer's left.
  const Vec screen{w / 2.0f - Dot(d, ToVec(view.right)) * scale, h / 2.0f - Dot(d, ToVec(view.up)) * scale, depth};
  kit::Write(outScreen, screen);
  kit::Write(outScaleX, scale);
  kit::Write(outScaleY, scale);
  return true;
}

// The game's water table: 128 by 128 cells of 32 units from -2048 on either axis, read without a bound.
constexpr float kWaterTableOrigin = 2048.0f, kWaterCell = 32.0f;
constexpr int kWaterCells = 128;
bool InWaterTable(float coord) {
  const float cell = (coord + kWaterTableOrigin) / kWaterCell;
  return cell >= 0.0f && cell < static_cast<float>(kWaterCells);
}

// The highest of the rectangles holding (x, y) gives the level (a pond lies above the sea); z and the flag are
// not looked at. Past the table's edge the game reads outside its table: a host fault.
bool WaterLevelQuery(float x, float y, float, HostAddr outLevel, uint8_t) {
  if (!InWaterTable(x) || !InWaterTable(y)) {
    ++Log().waterQueryFaults;
    return false;
  }
  float level;
  if (!WaterLevelAt(x, y, level)) return false;
  kit::Write(outLevel, level);
  return true;
}

bool g_messageTakenOff = false;

void ShowMessage(HostAddr text, uint32_t ms, uint16_t flag) {
  std::u16string copy;
  if (text != 0) copy = kit::HostPtr<const char16_t>(text);
  ShownMessages().push_back({copy, text, ms, flag, kTimeInMilliseconds.Read()});
  g_messageTakenOff = false;
}

void BindScreenRoutines() {
  kWorldToScreen.Simulate(WorldToScreen);
  kWaterLevelQuery.Simulate(WaterLevelQuery);
  kShowMessage.Simulate(ShowMessage);
}

const BootStep kBoot{"screen routines", &BindScreenRoutines};

}  // namespace

bool SeenByCamera(Vec3 centre, float radius) {
  const CameraView& view = DerivedCameraView();
  const Vec d{centre.x - view.position.x, centre.y - view.position.y, centre.z - view.position.z};
  const float depth = Dot(d, ToVec(view.forward));
  if (!(depth > -radius)) return false;
  // The field of view's half angle across the width, and by the screen's shape across the height; the sphere is seen
  // while it reaches inside every side plane.
  const float tanX = std::tan(DrawnFov() * 3.14159265f / 360.0f);
  const float w = static_cast<float>(kScreenWidth.Read(kScreenRecord));
  const float h = static_cast<float>(kScreenHeight.Read(kScreenRecord));
  const float tanY = w > 0 ? tanX * h / w : 0.0f;
  const auto inside = [&](float across, float tanHalf) {
    return std::fabs(across) - depth * tanHalf <= radius * std::sqrt(1.0f + tanHalf * tanHalf);
  };
  return inside(Dot(d, ToVec(view.right)), tanX) && inside(Dot(d, ToVec(view.up)), tanY);
}

std::vector<WaterRect>& Water() {
  static std::vector<WaterRect> water{{-4000.0f, -4000.0f, 4000.0f, 4000.0f, kSeaLevel}};
  return water;
}

bool WaterLevelAt(float x, float y, float& level) {
  bool found = false;
  for (const WaterRect& r : Water()) {
    if (x >= r.minX && x <= r.maxX && y >= r.minY && y <= r.maxY && (!found || r.level > level)) {
      level = r.level;
      found = true;
    }
  }
  return found;
}

void TakeShownMessageOff() { g_messageTakenOff = true; }
bool ShownMessageTakenOff() { return g_messageTakenOff; }

}  // namespace sim::detail

namespace sim {

std::vector<ShownMessage>& ShownMessages() {
  static std::vector<ShownMessage> messages;
  return messages;
}

void AddWater(float minX, float minY, float maxX, float maxY, float level) {
  detail::Water().push_back({minX, minY, maxX, maxY, level});
}

void ClearWater() { detail::Water().clear(); }

}  // namespace sim
