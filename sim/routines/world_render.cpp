// The host's 3D pass: the ground, the land and the map's water, then every pooled entity as a box by kind, drawn
// on the simulated device with the render camera's view and the active field of view. Transforms go through the
// host's own transform sites, textures through RenderWare's texture bind, and each entity is drawn with its render matrix after
// the entity-scaling site, so whatever the module does there shows. One thread, fixed order: the same pixels on
// every machine.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "kit/device.h"
#include "kit/host_first_person.h"
#include "kit/host_patches.h"
#include "kit/host_records.h"
#include "kit/host_vehicles.h"
#include "kit/host_routines.h"
#include "kit/host_sites.h"
#include "kit/host_vars.h"
#include "kit/host_weapon_info.h"
#include "kit/host_world_effects.h"
#include "kit/host_world.h"
#include "kit/pools.h"
#include "sim/device/device.h"
#include "sim/device/host_textures.h"
#include "sim/draw_log.h"
#include "sim/garages.h"
#include "sim/geometry.h"
#include "sim/script/script_world.h"
#include "sim/state.h"
#include "sim/traffic.h"
#include "sim/world.h"

namespace sim::detail {
namespace {

// Vertices one draw of the map may use: three a triangle, within the device's 16-bit indices.
constexpr uint32_t kMaxDrawVertices = 3 * 21000;

using device::HostTextureId;
using kit::D3DMatrix;

// The sky by the game clock and the weather: clear day, dawn and dusk, night; clouds and rain grey the day.
constexpr uint32_t kSky = 0xFF87B5D8, kSkyDusk = 0xFFD89A6A, kSkyNight = 0xFF141C34;
constexpr uint32_t kSkyCloudy = 0xFF9AA4AE, kSkyRain = 0xFF5A626C, kSkyFog = 0xFFC4C4C4;
// The host's water drawing, at the entry the trainer's "No Visible Water" returns from at once.
constexpr HostFunction<void()> kWaterRender{kWaterRenderEntry, "WaterRender", kSimChoice};
// The far clip the render camera holds; a clip at or below this draws with it.
constexpr float kNearestFarClip = 1.0f;
// The far clip the game's time cycle gives (the simulated host's is the same at every hour and in every weather);
// the game sets it again just before it draws the scene.
constexpr float kTimeCycleFarClip = 1000.0f;
// The host's drawing of the sky (it answers the colour to clear to), of one ped and of one vehicle, at the entries
// the world effects return from at once.
constexpr HostFunction<uint32_t()> kSkyRender{kSkyRenderEntry, "SkyRender", kSimChoice};
constexpr HostFunction<void(HostAddr ped)> kPedRender{kPedRenderEntry, "PedRender", kSimChoice};
constexpr HostFunction<void(HostAddr vehicle)> kVehicleRender{kVehicleRenderEntry, "VehicleRender", kSimChoice};
constexpr float kGroundTile = 8.0f;  // world units a ground texture covers (two tiles of the grid)
constexpr float kFacadeTile = 8.0f;   // two windows across, two floors up
constexpr float kWaterTile = 24.0f;
constexpr float kMapEdge = 4000.0f;

// Colours by kind (ARGB, before shading).
constexpr uint32_t kPedColour = 0xFF3C6EDC;
constexpr uint32_t kPlayerColour = 0xFFFF9614;
constexpr uint32_t kMarkerColour = 0xFFFFE000;
constexpr uint32_t kScriptMarkerColour = 0xFFE02848;
constexpr uint32_t kFireColour = 0xFFFF4A10;
constexpr uint32_t kExplosionColour = 0xFFFFC030;
constexpr uint32_t kScorchedColour = 0xFF2E2A28;  // a burnt-out wreck, body and roof alike
constexpr uint32_t kObjectColour = 0xFFAA783C;
constexpr uint32_t kBuildingColour = 0xFFC8C3B9;
constexpr uint32_t kCliffColour = 0xFFA08060;
// A car's wheels: where they stand along its length (of its half length), their radius and half width.
constexpr uint32_t kWheelColour = 0xFF262626;
constexpr float kWheelBase = 0.65f, kWheelRadius = 0.45f, kWheelHalfWidth = 0.18f;
constexpr int32_t kCarKind = 0;
// What the front face of a ped or vehicle is mixed with, so its heading shows.
constexpr uint32_t kPedFront = 0xFFFFFFFF, kVehicleFront = 0xFFFFE496;


// How a face's texture coordinates run: the whole texture once a face, or repeating every `tile` units (on
// facades, roofs and floors take a window-free corner).
enum class Uv { kPerFace, kTiled, kRoofed };

struct Look {
  uint32_t colour;
  uint32_t front;  // the +y face; 0: as the others
  HostTextureId texture;
  Uv uv;
  float tile;
  uint32_t top = 0;  // the +z face; 0: as the others
};

// ---- small vector and matrix helpers ----

Vec3 Add(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 Scale(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Host matrix layout: right, forward, up, position rows of three floats, each followed by a pad.
struct Rows {
  Vec3 right, forward, up, position;
};
Rows ReadRows(HostAddr matrix) {
  return {kit::Read<Vec3>(matrix + kMatrixRight), kit::Read<Vec3>(matrix + kMatrixForward),
          kit::Read<Vec3>(matrix + kMatrixUp), kit::Read<Vec3>(matrix + kMatrixPosition)};
}
Vec3 Apply(const Rows& r, Vec3 p) {
  return Add(Add(Add(Scale(r.right, p.x), Scale(r.forward, p.y)), Scale(r.up, p.z)), r.position);
}

D3DMatrix WorldMatrix(const Rows& r) {
  return {{{r.right.x, r.right.y, r.right.z, 0},
           {r.forward.x, r.forward.y, r.forward.z, 0},
           {r.up.x, r.up.y, r.up.z, 0},
           {r.position.x, r.position.y, r.position.z, 1}}};
}

D3DMatrix Identity() { return WorldMatrix({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}); }

float Determinant3(const D3DMatrix& m) {
  return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[1][2] * m.m[2][1]) -
         m.m[0][1] * (m.m[1][0] * m.m[2][2] - m.m[1][2] * m.m[2][0]) +
         m.m[0][2] * (m.m[1][0] * m.m[2][1] - m.m[1][1] * m.m[2][0]);
}

// The view is the inverse of the render camera's frame (rows right, up, at, position), whatever scaling the
// module gave its rows; false when the frame has collapsed.
bool ViewFromFrame(HostAddr frame, D3DMatrix& view) {
  D3DMatrix f{};
  for (int i = 0; i < 4; ++i) {
    const Vec3 row = kit::Read<Vec3>(frame + static_cast<uint32_t>(i) * 16);
    // The frame's right row points to the viewer's left, as the host camera's does: the view looks along it
    // mirrored, so the screen's x runs the other way.
    const float sign = i == 0 ? -1.0f : 1.0f;
    f.m[i][0] = sign * row.x;
    f.m[i][1] = sign * row.y;
    f.m[i][2] = sign * row.z;
  }
  const float det = Determinant3(f);
  if (!(std::fabs(det) > 1e-12f) || !std::isfinite(det)) return false;
  const float inv = 1.0f / det;
  auto& m = f.m;
  view = {};
  view.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * inv;
  view.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inv;
  view.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv;
  view.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * inv;
  view.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv;
  view.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inv;
  view.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * inv;
  view.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inv;
  view.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv;
  for (int j = 0; j < 3; ++j) view.m[3][j] = -(m[3][0] * view.m[0][j] + m[3][1] * view.m[1][j] + m[3][2] * view.m[2][j]);
  view.m[3][3] = 1;
  return true;
}

// The render camera's far clip as it stands, as the drawing takes it.
float StandingFarClip() { return std::max(std::isfinite(Log().farClip) ? Log().farClip : kTimeCycleFarClip, kNearestFarClip); }

// A perspective projection with the field of view across the screen width, taken as it stands: past 180 degrees
// the half angle's tangent turns negative and the picture is drawn turned half round (upside down).
D3DMatrix Projection(float fovDegrees, float far) {
  const float w = static_cast<float>(kScreenWidth.Read(kScreenRecord));
  const float h = static_cast<float>(kScreenHeight.Read(kScreenRecord));
  const float xs = 1.0f / std::tan(fovDegrees * 3.14159265f / 360.0f);
  const float near = std::min(CameraNearClip(), far * 0.5f);
  const float q = far / (far - near);
  return {{{xs, 0, 0, 0}, {0, xs * w / h, 0, 0}, {0, 0, q, 1}, {0, 0, -q * near, 0}}};
}

// ---- the pass's state ----

struct Pass {
  bool seen = false;  // the render camera's frame gave a view
  D3DMatrix view;
  float fov = 0.0f;       // the field of view the projection was made with
  float farClip = 0.0f;   // the far clip the projection was made with
  float scanFarClip = 0.0f;  // the far clip the render-list scan took: entities wholly beyond it are not drawn
  D3DMatrix viewProjection;
  float viewSign;  // the sign of the view's determinant: its handedness
  HostAddr bound = 0;  // the RenderWare texture last bound
};
Pass& P() {
  static Pass pass;
  return pass;
}

HostAddr HostMatrixBuffer() {
  static const HostAddr at = HeapAlloc(64, 16);
  return at;
}

void SetTransform(int site, int32_t type, const D3DMatrix& m) {
  std::memcpy(kit::HostPtr(HostMatrixBuffer()), &m, 64);
  RunSite(kSetTransformSites[site], type, HostMatrixBuffer());
}

// Binds through RenderWare's texture bind when the texture changes, as the host's renderer does for its ground;
// every entity binds its model's texture as it is drawn.
void Bind(HostTextureId id, bool everyTime = false) {
  const HostAddr texture = HostRwTexture(id);
  if (texture == P().bound && !everyTime) return;
  P().bound = texture;
  BindHostTexture(texture);
}

void SetCull(const D3DMatrix& world) {
  // Faces are wound clockwise as seen from outside; a mirroring matrix turns them over.
  const bool mirrored = Determinant3(world) * P().viewSign > 0;
  kit::DeviceSetRenderState(kit::HostD3DDevice(), kit::kRsCullMode, mirrored ? kit::kCullCw : kit::kCullCcw);
}

// ---- geometry ----

// Channel-wise a x b / 255, rounded.
uint32_t Modulate(uint32_t argb, float shade) {
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const float c = static_cast<float>((argb >> shift) & 0xFF) * shade;
    out |= static_cast<uint32_t>(std::clamp(static_cast<int>(c + 0.5f), 0, 255)) << shift;
  }
  return out;
}
uint32_t Mix(uint32_t a, uint32_t b) {
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) out |= ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) / 2) << shift;
  return out;
}

// Sunlight from high in the south-east: a face's brightness by its normal in the world.
float Shade(Vec3 normal) {
  // The fullbright cheat: every face fully lit. The host reads its own byte, whatever the module may use.
  if (kit::Read<uint8_t>(kFullbrightFlag.addr100) != 0) return 1.0f;
  static const Vec3 sun = [] {
    const Vec3 v{0.4f, -0.55f, 0.75f};
    return Scale(v, 1.0f / std::sqrt(Dot(v, v)));
  }();
  const float length = std::sqrt(Dot(normal, normal));
  if (!(length > 0)) return 0.75f;
  return 0.5f + 0.5f * std::max(0.0f, Dot(normal, sun) / length);
}

struct Face {
  Vec3 normal;
  int u, v;        // the local axes that u and v follow (0 x, 1 y, 2 z)
  float vSign;     // -1: v runs down the axis (facades read top to bottom)
  int corners[4];  // clockwise as seen from outside; bit 0 x, bit 1 y, bit 2 z set: the box's max
};
constexpr Face kFaces[6] = {
    {{0, 0, 1}, 0, 1, 1, {4, 6, 7, 5}},   {{0, 0, -1}, 0, 1, 1, {0, 1, 3, 2}},
    {{1, 0, 0}, 1, 2, -1, {1, 5, 7, 3}},  {{-1, 0, 0}, 1, 2, -1, {0, 2, 6, 4}},
    {{0, 1, 0}, 0, 2, -1, {2, 3, 7, 6}},  {{0, -1, 0}, 0, 2, -1, {0, 4, 5, 1}},
};
constexpr std::array<uint16_t, 36> kBoxIndices = [] {
  std::array<uint16_t, 36> a{};
  for (uint16_t f = 0; f < 6; ++f) {
    const uint16_t b = f * 4;
    const uint16_t tri[6] = {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2),
                             b, static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 3)};
    for (int i = 0; i < 6; ++i) a[f * 6 + i] = tri[i];
  }
  return a;
}();

float Axis(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// A box from min to max in model space; its faces lit by where `rows` turns them.
std::array<HostVertex, 24> Box(Vec3 min, Vec3 max, const Look& look, const Rows& rows) {
  std::array<HostVertex, 24> out{};
  for (int f = 0; f < 6; ++f) {
    const Face& face = kFaces[f];
    const Vec3 n = Add(Add(Scale(rows.right, face.normal.x), Scale(rows.forward, face.normal.y)), Scale(rows.up, face.normal.z));
    const uint32_t body = look.top != 0 && face.normal.z > 0 ? look.top : look.colour;
    const uint32_t base = look.front != 0 && face.normal.y > 0 ? Mix(body, look.front) : body;
    const uint32_t colour = Modulate(base, Shade(n));
    for (int k = 0; k < 4; ++k) {
      const int c = face.corners[k];
      const Vec3 p{(c & 1) ? max.x : min.x, (c & 2) ? max.y : min.y, (c & 4) ? max.z : min.z};
      float u, v;
      if (look.uv == Uv::kRoofed && face.normal.z != 0) {
        u = v = 1.0f / 64;  // a corner of the facade that is all wall: roofs and floors have no windows
      } else if (look.uv != Uv::kPerFace) {
        u = Axis(p, face.u) / look.tile;
        v = face.vSign * Axis(p, face.v) / look.tile;
      } else {
        const float u0 = Axis(min, face.u), u1 = Axis(max, face.u), v0 = Axis(min, face.v), v1 = Axis(max, face.v);
        u = u1 > u0 ? (Axis(p, face.u) - u0) / (u1 - u0) : 0;
        v = v1 > v0 ? (Axis(p, face.v) - v0) / (v1 - v0) : 0;
        if (face.vSign < 0) v = 1 - v;
      }
      out[f * 4 + k] = {p.x, p.y, p.z, colour, u, v};
    }
  }
  return out;
}

// Whether any part of the box can be on screen: not all eight corners outside one plane of the view volume.
bool InView(Vec3 min, Vec3 max, const Rows& rows, float* topZ) {
  const D3DMatrix& m = P().viewProjection;
  int outside[6] = {};
  float top = -INFINITY;
  for (int c = 0; c < 8; ++c) {
    const Vec3 w = Apply(rows, {(c & 1) ? max.x : min.x, (c & 2) ? max.y : min.y, (c & 4) ? max.z : min.z});
    top = std::max(top, w.z);
    float clip[4];
    for (int j = 0; j < 4; ++j) clip[j] = w.x * m.m[0][j] + w.y * m.m[1][j] + w.z * m.m[2][j] + m.m[3][j];
    outside[0] += clip[0] < -clip[3];
    outside[1] += clip[0] > clip[3];
    outside[2] += clip[1] < -clip[3];
    outside[3] += clip[1] > clip[3];
    outside[4] += clip[2] < 0;
    outside[5] += clip[2] > clip[3];
  }
  if (topZ) *topZ = top;
  for (int n : outside)
    if (n == 8) return false;
  return true;
}

// Whether the render-list scan took the entity: not every corner beyond the scan's far clip, in depth from the
// camera.
bool InRenderList(Vec3 min, Vec3 max, const Rows& rows) {
  const D3DMatrix& m = P().view;
  for (int c = 0; c < 8; ++c) {
    const Vec3 w = Apply(rows, {(c & 1) ? max.x : min.x, (c & 2) ? max.y : min.y, (c & 4) ? max.z : min.z});
    if (w.x * m.m[0][2] + w.y * m.m[1][2] + w.z * m.m[2][2] + m.m[3][2] <= P().scanFarClip) return true;
  }
  return false;
}

// ---- the ground, the land and the water ----

using Rect = std::array<float, 4>;  // min x, min y, max x, max y

// A level rectangle facing up, its texture repeating every `tile` units.
void DrawQuad(const Rect& r, float z, float tile) {
  const uint32_t white = 0xFFFFFFFF;
  const HostVertex v[4] = {{r[0], r[1], z, white, r[0] / tile, r[1] / tile},
                           {r[0], r[3], z, white, r[0] / tile, r[3] / tile},
                           {r[2], r[3], z, white, r[2] / tile, r[3] / tile},
                           {r[2], r[1], z, white, r[2] / tile, r[1] / tile}};
  static constexpr uint16_t kIndices[6] = {0, 1, 2, 0, 2, 3};
  DrawHostTriangles(v, kIndices, 0);
}

// What of `area` no hole covers, as rectangles on a grid cut at every hole's edges, merged along each row: the
// floor is drawn only where no water lies, and water only where no land stands over it, so no pixel is drawn
// twice for the ground.
std::vector<Rect> Uncovered(const Rect& area, const std::vector<Rect>& holes) {
  std::vector<float> xs{area[0], area[2]}, ys{area[1], area[3]};
  for (const Rect& h : holes) {
    for (float x : {h[0], h[2]}) xs.push_back(std::clamp(x, area[0], area[2]));
    for (float y : {h[1], h[3]}) ys.push_back(std::clamp(y, area[1], area[3]));
  }
  for (auto* v : {&xs, &ys}) {
    std::sort(v->begin(), v->end());
    v->erase(std::unique(v->begin(), v->end()), v->end());
  }
  std::vector<Rect> out;
  for (size_t j = 0; j + 1 < ys.size(); ++j) {
    const float cy = (ys[j] + ys[j + 1]) / 2;
    const auto open = [&](size_t i) {
      const float cx = (xs[i] + xs[i + 1]) / 2;
      for (const Rect& h : holes)
        if (cx >= h[0] && cx <= h[2] && cy >= h[1] && cy <= h[3]) return false;
      return true;
    };
    for (size_t i = 0; i + 1 < xs.size();) {
      if (!open(i)) {
        ++i;
        continue;
      }
      size_t end = i + 1;
      while (end + 1 < xs.size() && open(end)) ++end;
      out.push_back({xs[i], ys[j], xs[end], ys[j + 1]});
      i = end;
    }
  }
  return out;
}

// Land that stands at or above a height: no water or floor need be drawn under it.
std::vector<Rect> LandAbove(float height) {
  std::vector<Rect> land;
  for (const LandRect& g : LandRects())
    if (g.top >= height) land.push_back({g.minX, g.minY, g.maxX, g.maxY});
  return land;
}

// How the map's surfaces look: land is grass where it is level enough to walk and earth where it is steep.
constexpr float kWalkable = 0.7f;
constexpr uint32_t kConcreteColour = 0xFFB4B0A8, kWoodColour = 0xFF9C6B3C;
constexpr float kConcreteTile = 4.0f, kWoodTile = 2.0f;

HostTextureId TextureOf(Surface surface) { return surface == Surface::kLand ? HostTextureId::kGround : HostTextureId::kPanel; }

// Texture coordinates on the plane the face lies most nearly in, repeating every `tile` units; walls read
// top to bottom.
void PlanarUv(Vec3 p, Vec3 n, float tile, float& u, float& v) {
  const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  if (az >= ax && az >= ay) {
    u = p.x / tile;
    v = p.y / tile;
  } else if (ax >= ay) {
    u = p.y / tile;
    v = -p.z / tile;
  } else {
    u = p.x / tile;
    v = -p.z / tile;
  }
}

// The map's vertices, built again whenever the map changes: three a triangle, wound as the pass culls (clockwise
// seen from the front), each piece's run starting at its first triangle.
const std::vector<HostVertex>& MapVertices() {
  static std::vector<HostVertex> vertices;
  static uint32_t builtFor = 0;
  if (builtFor == MapVersion()) return vertices;
  builtFor = MapVersion();
  vertices.clear();
  const float level = Shade({0, 0, 1});
  const std::vector<MapTriangle>& triangles = MapTriangles();
  for (const MapPiece& piece : MapPieces()) {
    for (uint32_t i = piece.first; i < piece.first + piece.count; ++i) {
      const MapTriangle& t = triangles[i];
      uint32_t colour;
      float tile;
      if (piece.surface == Surface::kLand) {
        const bool grass = t.normal.z > kWalkable;
        // Level grass as the texture has it; slopes lit against it; earth darker by the sun.
        colour = grass ? Modulate(0xFFFFFFFF, std::min(1.0f, Shade(t.normal) / level)) : Modulate(kCliffColour, Shade(t.normal));
        tile = kGroundTile;
      } else {
        colour = Modulate(piece.surface == Surface::kWood ? kWoodColour : kConcreteColour, Shade(t.normal));
        tile = piece.surface == Surface::kWood ? kWoodTile : kConcreteTile;
      }
      for (const Vec3& p : {t.a, t.c, t.b}) {
        float u, v;
        PlanarUv(p, t.normal, tile, u, v);
        vertices.push_back({p.x, p.y, p.z, colour, u, v});
      }
    }
  }
  return vertices;
}

// The map's pieces in view, each bound to its texture and drawn in runs the device's 16-bit indices reach.
void DrawMap() {
  static const std::vector<uint16_t> indices = [] {
    std::vector<uint16_t> all(kMaxDrawVertices);
    for (uint32_t i = 0; i < kMaxDrawVertices; ++i) all[i] = static_cast<uint16_t>(i);
    return all;
  }();
  const Rows identity{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}};
  const std::vector<HostVertex>& vertices = MapVertices();
  for (const MapPiece& piece : MapPieces()) {
    if (!InView(piece.min, piece.max, identity, nullptr)) continue;
    Bind(TextureOf(piece.surface));
    for (uint32_t first = piece.first * 3, end = (piece.first + piece.count) * 3; first < end; first += kMaxDrawVertices) {
      const uint32_t n = std::min(end - first, kMaxDrawVertices);
      DrawHostTriangles(std::span(vertices).subspan(first, n), std::span(indices).first(n), 0);
    }
  }
}

void DrawWater() {
  Bind(HostTextureId::kWater);
  for (const WaterRect& w : Water()) {
    for (const Rect& r : Uncovered({w.minX, w.minY, w.maxX, w.maxY}, LandAbove(w.level)))
      DrawQuad(r, w.level, kWaterTile);
  }
}

// Nearest first, so the depth test spares the pixels that lie behind: the map, then water, then the floor.
void DrawGroundAndWater() {
  SetTransform(0, kit::kTransformWorld, Identity());
  SetCull(Identity());
  DrawMap();
  // The water through the host's water-drawing routine, whose entry the trainer can patch: without it the sky
  // shows where the water lies.
  kWaterRender();
  std::vector<Rect> wet;
  for (const WaterRect& w : Water()) wet.push_back({w.minX, w.minY, w.maxX, w.maxY});
  Bind(HostTextureId::kGround);
  std::vector<Rect> covered = LandAbove(kBaseGround);
  covered.insert(covered.end(), wet.begin(), wet.end());
  for (const Rect& r : Uncovered({-kMapEdge, -kMapEdge, kMapEdge, kMapEdge}, covered))
    DrawQuad(r, kBaseGround, kGroundTile);
}

// ---- entities ----

// The host's matrix code reads each row's second component at the displacement its operand holds (4, the
// component's own place, unless an effect changed it).
Rows RenderRows(HostAddr entity) {
  const HostAddr render = DrawnMatrix(entity);
  Rows rows = ReadRows(render);
  const uint8_t displacement = kit::Read<uint8_t>(kRenderOperand);
  if (displacement != 4) {
    for (auto [row, offset] : {std::pair{&rows.right, kMatrixRight}, {&rows.forward, kMatrixForward},
                               {&rows.up, kMatrixUp}, {&rows.position, kMatrixPosition}})
      row->y = kit::Read<float>(render + offset + displacement);
  }
  return rows;
}


// Draws one entity with its render matrix; false when it was not drawn. `topZ` gets the box's highest point.
bool DrawEntity(HostAddr entity, const Look& look, Vec3 min, Vec3 max, float* topZ = nullptr) {
  if (kEntityRenderMatrix.Read(entity) == 0 || !(kEntityFlagsB.Read(entity) & kEntityVisible)) return false;
  const Rows rows = RenderRows(entity);
  if (!InRenderList(min, max, rows) || !InView(min, max, rows, topZ)) return false;
  const D3DMatrix world = WorldMatrix(rows);
  SetTransform(0, kit::kTransformWorld, world);
  SetCull(world);
  Bind(look.texture, true);
  DrawHostTriangles(Box(min, max, look, rows), kBoxIndices, entity);
  std::vector<DrawEntry>& log = DrawLog();
  if (!log.empty() && log.back().kind == DrawKind::kWorld && log.back().entity == entity) {
    log.back().colour = {static_cast<uint8_t>(look.colour >> 16), static_cast<uint8_t>(look.colour >> 8),
                         static_cast<uint8_t>(look.colour), static_cast<uint8_t>(look.colour >> 24)};
  }
  return true;
}

// Each entity as its collision box; `colourOf`, where given, paints each in a colour of its own.
void DrawPool(const HostPool& pool, const Look& look, uint32_t (*colourOf)(HostAddr) = nullptr) {
  pool.ForEach([&](HostAddr entity) {
    Vec3 min, max;
    EntityBox(entity, min, max);
    Look own = look;
    if (colourOf != nullptr) own.colour = colourOf(entity);
    DrawEntity(entity, own, min, max);
  });
}

// A point-down pyramid floating over the player (or his vehicle), so he is found at a glance.
void DrawPlayerMarker(HostAddr followed) {
  Vec3 min, max;
  EntityBox(followed, min, max);
  if (kEntityRenderMatrix.Read(followed) == 0) return;
  const Rows rows = RenderRows(followed);
  float top = 0;
  if (!InView(min, max, rows, &top)) return;
  const float tip = top + 0.4f, base = top + 0.9f, r = 0.25f;
  const Vec3 p = rows.position;
  const HostVertex v[5] = {{p.x, p.y, tip, Modulate(kMarkerColour, 0.7f), 0.5f, 1},
                           {p.x - r, p.y - r, base, kMarkerColour, 0, 0},
                           {p.x + r, p.y - r, base, Modulate(kMarkerColour, 0.85f), 1, 0},
                           {p.x + r, p.y + r, base, kMarkerColour, 1, 1},
                           {p.x - r, p.y + r, base, Modulate(kMarkerColour, 0.85f), 0, 1}};
  static constexpr uint16_t kIndices[18] = {1, 4, 3, 1, 3, 2, 0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1};
  SetTransform(0, kit::kTransformWorld, Identity());
  SetCull(Identity());
  Bind(HostTextureId::kPanel);
  DrawHostTriangles(v, kIndices, 0);
}

// A box standing level at a point, between corners about it; nothing when out of view.
void DrawLevelBox(Vec3 at, Vec3 min, Vec3 max, const Look& look) {
  const Rows rows{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, at};
  if (!InView(min, max, rows, nullptr)) return;
  const D3DMatrix world = WorldMatrix(rows);
  SetTransform(0, kit::kTransformWorld, world);
  SetCull(world);
  Bind(look.texture, true);
  DrawHostTriangles(Box(min, max, look, rows), kBoxIndices, 0);
}

// The hideout garage: three walls open to the east, and its door across that side while it is shut.
constexpr float kHideoutWallHeight = 4.0f, kHideoutWall = 0.3f;
constexpr uint32_t kHideoutWallColour = 0xFF8C8C94, kHideoutDoorColour = 0xFF3C5A8C;
void DrawHideoutGarage() {
  const Vec3 lo = kHideoutMin, hi = kHideoutMax;
  const float floor = kHideoutFloor, top = kHideoutFloor + kHideoutWallHeight;
  const Look wall{kHideoutWallColour, 0, HostTextureId::kPanel, Uv::kPerFace, 1};
  const Vec3 origin{0, 0, 0};
  DrawLevelBox(origin, {lo.x, lo.y, floor}, {lo.x + kHideoutWall, hi.y, top}, wall);
  DrawLevelBox(origin, {lo.x, lo.y, floor}, {hi.x, lo.y + kHideoutWall, top}, wall);
  DrawLevelBox(origin, {lo.x, hi.y - kHideoutWall, floor}, {hi.x, hi.y, top}, wall);
  if (!Hideout().doorOpen)
    DrawLevelBox(origin, {hi.x - kHideoutWall, lo.y, floor}, {hi.x, hi.y, top},
                 {kHideoutDoorColour, 0, HostTextureId::kPanel, Uv::kPerFace, 1});
}

// The markers mission-script command 929 asked for since the last pass, each for one frame: a flat red square
// `size` across and 0.2 thick, centred on its point.
void DrawScriptMarkers() {
  std::vector<std::vector<float>>& markers = Script().markers;
  const size_t first = std::min(Script().markersDrawn, markers.size());
  Script().markersDrawn = markers.size();
  if (!P().seen) return;
  const Look look{kScriptMarkerColour, 0, HostTextureId::kPanel, Uv::kPerFace, 1};
  for (size_t i = first; i < markers.size(); ++i) {
    const std::vector<float>& m = markers[i];
    const float half = m[3] / 2;
    DrawLevelBox({m[0], m[1], m[2]}, {-half, -half, -0.1f}, {half, half, 0.1f}, look);
  }
}

// Every burning fire of the game's fire table, a flame column standing out of what burns (0.6 above a ped or a
// car) at the fire's position.
void DrawFires() {
  if (!P().seen) return;
  const Look look{kFireColour, 0, HostTextureId::kPanel, Uv::kPerFace, 1};
  for (const BurningFire& fire : BurningFires()) DrawLevelBox(fire.position, {-0.45f, -0.45f, -0.2f}, {0.45f, 0.45f, 1.6f}, look);
  // A car's engine fire stands at its front.
  VehiclePool().ForEach([&](HostAddr vehicle) {
    if (!EngineBurns(vehicle)) return;
    const Vec3 front = Add(kit::Read<Vec3>(kEntityPosition.Addr(vehicle)), Scale(kit::Read<Vec3>(kEntityMatrix.Addr(vehicle) + kMatrixForward), 1.5f));
    DrawLevelBox(front, {-0.45f, -0.45f, 0.4f}, {0.45f, 0.45f, 1.6f}, look);
  });
}

// Every explosion of the game's records while it is active, a fireball growing with its steps to its radius.
void DrawExplosions() {
  if (!P().seen) return;
  constexpr float kSteps = 30.0f;
  const Look look{kExplosionColour, 0, HostTextureId::kPanel, Uv::kPerFace, 1};
  for (uint32_t i = 0; i < kExplosionRecords; ++i) {
    const HostAddr record = kExplosionTable.Addr() + i * kExplosionRecordSize;
    if (kExplosionActive.Read(record) == 0) continue;
    const float grown = std::min(1.0f, static_cast<float>(kExplosionCounter.Read(record)) / kSteps);
    const float half = kExplosionRadius.Read(record) * (0.2f + 0.3f * grown);
    DrawLevelBox(kit::Read<Vec3>(kExplosionPosition.Addr(record)), {-half, -half, -half * 0.5f}, {half, half, half * 1.5f}, look);
  }
}

void DrawPed(HostAddr ped) {
  Vec3 min, max;
  EntityBox(ped, min, max);
  DrawEntity(ped, {ped == PlayerPed() ? kPlayerColour : kPedColour, kPedFront, HostTextureId::kPanel, Uv::kPerFace, 1},
             min, max);
}

// A car's wheels, each a dark block standing out of the body's lower corners; a burst one is drawn flat, half as
// high, and a missing one is not drawn.
void DrawWheels(HostAddr vehicle, Vec3 min, Vec3 max) {
  const Rows rows = RenderRows(vehicle);
  const D3DMatrix world = WorldMatrix(rows);
  const Look look{kWheelColour, 0, HostTextureId::kPanel, Uv::kPerFace, 1};
  for (uint32_t wheel = 0; wheel < 4; ++wheel) {
    const uint8_t status = kit::Read<uint8_t>(kVehicleWheelStatus.Addr(vehicle) + wheel);
    if (status == kWheelMissing) continue;
    // The host's order: front left, rear left, front right, rear right.
    const float x = wheel < 2 ? min.x : max.x, y = (wheel % 2 == 0 ? max.y : min.y) * kWheelBase;
    const Vec3 centre{x, y, min.z + kWheelRadius};
    const Vec3 lo{centre.x - kWheelHalfWidth, centre.y - kWheelRadius, centre.z - kWheelRadius};
    const Vec3 hi{centre.x + kWheelHalfWidth, centre.y + kWheelRadius,
                  status == kWheelBurst ? centre.z : centre.z + kWheelRadius};
    if (!InView(lo, hi, rows, nullptr)) continue;
    SetTransform(0, kit::kTransformWorld, world);
    SetCull(world);
    Bind(look.texture, true);
    DrawHostTriangles(Box(lo, hi, look, rows), kBoxIndices, 0);
  }
}

void DrawVehicle(HostAddr vehicle) {
  Vec3 min, max;
  EntityBox(vehicle, min, max);
  const bool car = kVehicleKind.Read(vehicle) == kCarKind;
  // The wheels-only cheat leaves a car's body out.
  if (car && kWheelsOnlyFlag.Read() != 0) {
    DrawWheels(vehicle, min, max);
    return;
  }
  VehiclePaint paint = PaintVehicle(vehicle);
  if (kEntityFlagsB.Read(vehicle) & kVehicleRenderScorched) paint = {kScorchedColour, kScorchedColour};
  const Look look{.colour = paint.first, .front = kVehicleFront, .texture = HostTextureId::kPanel, .uv = Uv::kPerFace,
                  .tile = 1, .top = paint.second};
  if (!DrawEntity(vehicle, look, min, max)) return;
  if (car) DrawWheels(vehicle, min, max);
}

// This frame's lights, each a flat square of its colour just above the feet of what it lights.
void DrawPointLights() {
  const std::vector<HostLog::PointLight>& lights = Log().pointLights;
  const Look look{0, 0, HostTextureId::kPanel, Uv::kPerFace, 1};
  for (const HostLog::PointLight& light : lights) {
    Look own = look;
    own.colour = 0xFF000000u | static_cast<uint32_t>(light.red) << 16 | static_cast<uint32_t>(light.green) << 8 | light.blue;
    DrawLevelBox({light.position.x, light.position.y, light.position.z - 0.95f}, {-light.halfSize, -light.halfSize, 0.0f},
                 {light.halfSize, light.halfSize, 0.04f}, own);
  }
}

// The drive-by's shots, each a yellow streak out to the Uzi's range from where it left the car, drawn for as long
// as the weapon waits before the next.
void DrawDriveByShots() {
  constexpr uint32_t kShotColour = 0xFFFFE860;
  constexpr uint32_t kShotShownMs = 70;
  constexpr float kShotHalfWidth = 0.08f;
  constexpr int32_t kUzi = 3;
  const uint32_t now = kTimeInMilliseconds.Read();
  const float range = kWeaponInfoRange.Read(kGetWeaponInfo(kUzi));
  const Look look{kShotColour, 0, HostTextureId::kPanel, Uv::kPerFace, 1};
  for (const HostLog::DriveByShot& shot : Log().driveByShots) {
    if (now < shot.time || now - shot.time >= kShotShownMs) continue;
    const Vec3 d = shot.direction;
    const Rows rows{{d.y, -d.x, 0}, d, {0, 0, 1}, shot.from};
    const Vec3 min{-kShotHalfWidth, 0, -kShotHalfWidth}, max{kShotHalfWidth, range, kShotHalfWidth};
    if (!InView(min, max, rows, nullptr)) continue;
    const D3DMatrix world = WorldMatrix(rows);
    SetTransform(0, kit::kTransformWorld, world);
    SetCull(world);
    Bind(look.texture, true);
    DrawHostTriangles(Box(min, max, look, rows), kBoxIndices, 0);
  }
}

// The host's entity renderer, reached through the entity-scaling site: peds, vehicles, objects, buildings.
void RenderEntities() {
  RecordEvent("host EntityRender");
  ++Log().entityRenders;
  if (!P().seen) return;
  const HostAddr player = PlayerPed();
  PedPool().ForEach([](HostAddr entity) { kPedRender(entity); });
  VehiclePool().ForEach([](HostAddr entity) { kVehicleRender(entity); });
  DrawPool(ObjectPool(), {kObjectColour, 0, HostTextureId::kPanel, Uv::kPerFace, 1});
  // With its level-of-detail branch always taken the host draws every building as its plain low-detail model.
  const bool lowDetail = kit::Read<uint8_t>(kLodBranch) == 0xEB;
  DrawPool(BuildingPool(), lowDetail ? Look{kBuildingColour, 0, HostTextureId::kPanel, Uv::kPerFace, 1}
                                     : Look{kBuildingColour, 0, HostTextureId::kFacade, Uv::kRoofed, kFacadeTile});
  DrawPointLights();
  DrawDriveByShots();
  if (player != 0) {
    const HostAddr vehicle = VehicleSatIn(player);
    DrawPlayerMarker(vehicle != 0 ? vehicle : player);
  }
}

// The states the host draws its world with.
void SetHostStates() {
  kit::D3DDevice* dev = kit::HostD3DDevice();
  const Options& o = S().options;
  const kit::D3DViewport viewport{0, 0, static_cast<uint32_t>(o.width), static_cast<uint32_t>(o.height), 0, 1};
  kit::DeviceSetViewport(dev, &viewport);
  const std::pair<uint32_t, uint32_t> states[] = {
      {kit::kRsZEnable, 1},          {kit::kRsZWriteEnable, 1},        {kit::kRsZFunc, kit::kCmpLessEqual},
      {kit::kRsAlphaTestEnable, 0},  {kit::kRsAlphaBlendEnable, 0},    {kit::kRsShadeMode, kit::kShadeGouraud},
      {kit::kRsFillMode, kit::kFillSolid}, {kit::kRsBlendOp, kit::kBlendOpAdd}, {kit::kRsLighting, 0},
  };
  for (const auto& [state, value] : states) kit::DeviceSetRenderState(dev, state, value);
  const std::pair<uint32_t, uint32_t> stage0[] = {
      {kit::kTssColorOp, kit::kTopModulate}, {kit::kTssColorArg1, kit::kTaTexture}, {kit::kTssColorArg2, kit::kTaDiffuse},
      {kit::kTssAlphaOp, kit::kTopSelectArg1}, {kit::kTssAlphaArg1, kit::kTaTexture},
  };
  for (const auto& [type, value] : stage0) kit::DeviceSetTextureStageState(dev, 0, type, value);
  kit::DeviceSetTextureStageState(dev, 1, kit::kTssColorOp, kit::kTopDisable);
  kit::DeviceSetTextureStageState(dev, 1, kit::kTssAlphaOp, kit::kTopDisable);
}

// The projection of the frame's field of view and a far clip, set on the device (through the transform site when
// the camera's update begins) and kept for what the pass puts in view.
void SetProjection(float fov, float farClip, bool throughSite) {
  const D3DMatrix projection = Projection(fov, farClip);
  // A field of view that gives no picture (0, or not a number) draws no world: the sky only.
  const bool pictured = std::isfinite(projection.m[0][0]) && projection.m[0][0] != 0.0f;
  P().seen = P().seen && pictured;
  P().fov = fov;
  P().farClip = farClip;
  if (throughSite) SetTransform(1, kit::kTransformProjection, projection);
  else kit::DeviceSetTransform(kit::HostD3DDevice(), kit::kTransformProjection, &projection);
  P().viewProjection = MatrixProduct(P().view, projection);
}

void RenderWorld() {
  RecordEvent("host World3DRender");
  HostLog& log = Log();
  ++log.worldRenders;
  log.boundTextures.clear();
  log.textureBinds.clear();
  // The host's states stay its own: what the module finds after the pass is what it left before it.
  DeviceState saved = CurrentDeviceState();
  // The scene is drawn with the far clip standing now, one set after the camera's update began included.
  if (const float farClip = StandingFarClip(); farClip != P().farClip) SetProjection(P().fov, farClip, false);
  log.drawnFarClip = P().farClip;
  SetHostStates();
  P().bound = 0;

  if (P().seen) {
    DrawGroundAndWater();
    DrawHideoutGarage();
  }
  // The host's world moves before it is drawn: every ped and vehicle draws where it stands. An object draws from
  // its frame, which only its teleport or its own step in motion brings up to date.
  for (const HostPool& pool : {PedPool(), VehiclePool()}) pool.ForEach(RefreshRenderMatrix);
  RunSite(kEntityScalingSite);
  DrawScriptMarkers();
  DrawFires();
  DrawExplosions();
  // But for the textures: RenderWare keeps what it bound on each stage, so they stay bound as it knows them.
  saved.textures = CurrentDeviceState().textures;
  RestoreDeviceState(saved);
}

uint32_t SkyColour() {
  const int hour = kClockHours.Read();
  if (hour >= 21 || hour < 5) return kSkyNight;
  if (hour < 7 || hour >= 19) return kSkyDusk;
  // The weather showing: the old kind until the blend to the new one is half done.
  switch (kWeatherBlend.Read() < 0.5f ? kWeatherOld.Read() : kWeatherNew.Read()) {
    case 1: return kSkyCloudy;
    case 2: return kSkyRain;
    case 3: return kSkyFog;
    default: return kSky;
  }
}

void BindWorldRender() {
  kWorld3DRender.Simulate(RenderWorld);
  kSkyRender.Simulate(SkyColour);
  kPedRender.Simulate(DrawPed);
  kVehicleRender.Simulate(DrawVehicle);
  kWaterRender.Simulate(DrawWater);
  HostFunction<void()>{kEntityRenderRoutine, "EntityRender", kSimChoice}.Simulate(RenderEntities);
}

const BootStep kBoot{"world render", &BindWorldRender};

}  // namespace

bool ModelBox(int16_t model, Vec3& min, Vec3& max) {
  if (model < 0 || model >= 5500) return false;
  const HostAddr info = kit::Read<HostAddr>(kModelInfoTableOperand.Read() + static_cast<uint32_t>(model) * 4);
  const HostAddr collision = info ? kModelInfoCollision.Read(info) : 0;
  if (collision == 0) return false;
  min = kit::Read<Vec3>(kCollisionBoxMin.Addr(collision));
  max = kit::Read<Vec3>(kCollisionBoxMax.Addr(collision));
  return true;
}

// Without the host's sky (its entry patched to return) the frame is cleared to black.
// Before the 3D pass the host clears the frame and sets the camera's transforms (through its transform sites, so a
// module sees them before it draws its own 3D).
void BeginCameraUpdate() {
  ClearFrameBuffer(0xFF000000u | kSkyRender());
  const HostAddr frame = kRenderCameraFrame.Read(kCameraRenderCamera.Read(kTheCamera.Addr()));
  D3DMatrix view = Identity();
  P().seen = ViewFromFrame(kFrameMatrix.Addr(frame), view);
  P().view = view;
  SetTransform(0, kit::kTransformView, view);
  SetProjection(DrawnFov(), StandingFarClip(), true);
  P().viewSign = Determinant3(view) < 0 ? -1.0f : 1.0f;
}

void Run3DPass() {
  // The render-list scan takes the far clip standing: one set earlier in the frame reaches it, and only it.
  P().scanFarClip = StandingFarClip();
  kCameraSetFarClip(kCameraRenderCamera.Read(kTheCamera.Addr()), kTimeCycleFarClip);
  BeginCameraUpdate();
  RunSite(kWorld3DRenderSite);
}

}  // namespace sim::detail
