// The map's triangles and the grid that finds them, the host's line test over the map and the pooled entities,
// and the ground below a point.
#include "sim/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "sim/physics.h"
#include "sim/state.h"

namespace sim {
namespace {

using detail::LandRect;
using detail::MapPiece;
using detail::MapTriangle;

// The line test works in doubles: the map's coordinates run to thousands and its faces meet edge to edge.
struct V {
  double x, y, z;
};
V ToV(Vec3 p) { return {p.x, p.y, p.z}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V operator*(V a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V Cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Length(V a) { return std::sqrt(Dot(a, a)); }
Vec3 ToVec3(V a) { return {static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(a.z)}; }

// The sea floor: a plane at 0.0 under the whole map.
constexpr float kFloorEdge = 4000.0f;
// The map entity's model: one the host keeps no information for, as none is loaded for the map's own pieces.
constexpr int16_t kMapModel = 4999;
// The ground query looks no deeper than this.
constexpr double kDeepest = -10000.0;
// A line shorter than this, or a face narrower, hits nothing.
constexpr double kTiny = 1e-9;
// A line within this angle's sine of a face's plane runs along it.
constexpr double kParallel = 1e-7;

// A triangle whose bounds cover more cells than this is tested by every line instead.
constexpr int64_t kLargeCells = 16384;
constexpr float kCellSize = 4.0f;
constexpr int kMaxCells = 512;  // along either axis; the cells grow for a wider map

struct Grid {
  float cell = kCellSize, minX = 0, minY = 0;
  int nx = 0, ny = 0;
  std::vector<uint32_t> start;  // each cell's first item, and one past the last cell
  std::vector<uint32_t> items;  // triangle indices, cell by cell
  std::vector<uint32_t> large;  // triangles too wide for the grid
};

// A triangle as the line test takes it: a corner, its two edges from there and twice its area.
struct Prepared {
  V a, e1, e2;
  double area2;
};

Prepared Prepare(const MapTriangle& t) {
  const V a = ToV(t.a), e1 = ToV(t.b) - a, e2 = ToV(t.c) - a;
  return {a, e1, e2, Length(Cross(e1, e2))};
}

struct Map {
  std::vector<MapTriangle> triangles;
  std::vector<Prepared> prepared;
  std::vector<MapPiece> pieces;
  std::vector<LandRect> land;
  uint32_t version = 1;
  bool gridBuilt = false;
  Grid grid;
  std::vector<uint32_t> tested;  // the query that last tested each triangle
  uint32_t query = 0;
};
Map& M() {
  static Map map;
  return map;
}

int CellOf(float v, float origin, float cell, int n) {
  return std::clamp(static_cast<int>(std::floor((v - origin) / cell)), 0, n - 1);
}

void BuildGrid() {
  Map& m = M();
  Grid& g = m.grid;
  g = Grid{};
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  const auto boundsOf = [](const MapTriangle& t, float& x0, float& y0, float& x1, float& y1) {
    x0 = std::min({t.a.x, t.b.x, t.c.x});
    y0 = std::min({t.a.y, t.b.y, t.c.y});
    x1 = std::max({t.a.x, t.b.x, t.c.x});
    y1 = std::max({t.a.y, t.b.y, t.c.y});
  };
  for (const MapTriangle& t : m.triangles) {
    float x0, y0, x1, y1;
    boundsOf(t, x0, y0, x1, y1);
    minX = std::min(minX, x0);
    minY = std::min(minY, y0);
    maxX = std::max(maxX, x1);
    maxY = std::max(maxY, y1);
  }
  m.tested.assign(m.triangles.size(), 0);
  m.query = 0;
  m.gridBuilt = true;
  if (!(minX <= maxX)) return;  // no map: the grid stays empty
  g.cell = std::max(kCellSize, std::max(maxX - minX, maxY - minY) / kMaxCells);
  g.minX = minX;
  g.minY = minY;
  g.nx = std::max(1, static_cast<int>(std::ceil((maxX - minX) / g.cell)));
  g.ny = std::max(1, static_cast<int>(std::ceil((maxY - minY) / g.cell)));
  // Two passes: count each cell's triangles, then place them.
  std::vector<uint32_t> counts(static_cast<size_t>(g.nx) * g.ny + 1, 0);
  std::vector<bool> large(m.triangles.size());
  const auto forCells = [&](size_t i, auto&& f) {
    float x0, y0, x1, y1;
    boundsOf(m.triangles[i], x0, y0, x1, y1);
    const int cx0 = CellOf(x0, g.minX, g.cell, g.nx), cx1 = CellOf(x1, g.minX, g.cell, g.nx);
    const int cy0 = CellOf(y0, g.minY, g.cell, g.ny), cy1 = CellOf(y1, g.minY, g.cell, g.ny);
    for (int cy = cy0; cy <= cy1; ++cy)
      for (int cx = cx0; cx <= cx1; ++cx) f(static_cast<size_t>(cy) * g.nx + cx);
  };
  for (size_t i = 0; i < m.triangles.size(); ++i) {
    int64_t cells = 0;
    forCells(i, [&](size_t) { ++cells; });
    large[i] = cells > kLargeCells;
    if (large[i]) g.large.push_back(static_cast<uint32_t>(i));
    else forCells(i, [&](size_t c) { ++counts[c + 1]; });
  }
  for (size_t c = 1; c < counts.size(); ++c) counts[c] += counts[c - 1];
  g.start = counts;
  g.items.resize(counts.back());
  for (size_t i = 0; i < m.triangles.size(); ++i)
    if (!large[i]) forCells(i, [&](size_t c) { g.items[counts[c]++] = static_cast<uint32_t>(i); });
}

Map& Ready() {
  Map& m = M();
  if (!m.gridBuilt) BuildGrid();
  return m;
}

// A fresh mark for the triangles one query tests, so a triangle in several cells is tested once.
uint32_t NextQuery(Map& m) {
  if (++m.query == 0) {
    std::fill(m.tested.begin(), m.tested.end(), 0);
    m.query = 1;
  }
  return m.query;
}

void AddTriangle(Vec3 a, Vec3 b, Vec3 c) {
  const V n = Cross(ToV(b) - ToV(a), ToV(c) - ToV(a));
  const double length = Length(n);
  if (!(length > kTiny)) return;  // no area: nothing to hit or draw
  M().triangles.push_back({a, b, c, ToVec3(n * (1.0 / length))});
  M().prepared.push_back(Prepare(M().triangles.back()));
}

// Opens a piece; the triangles added until CloseTriangles belong to it.
void OpenPiece(Surface surface) {
  Map& m = M();
  m.pieces.push_back({static_cast<uint32_t>(m.triangles.size()), 0, surface, {}, {}});
}

void ClosePiece() {
  Map& m = M();
  MapPiece& piece = m.pieces.back();
  piece.count = static_cast<uint32_t>(m.triangles.size()) - piece.first;
  if (piece.count == 0) {
    m.pieces.pop_back();
    return;
  }
  Vec3 lo{INFINITY, INFINITY, INFINITY}, hi{-INFINITY, -INFINITY, -INFINITY};
  for (uint32_t i = piece.first; i < piece.first + piece.count; ++i) {
    for (const Vec3& p : {m.triangles[i].a, m.triangles[i].b, m.triangles[i].c}) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
  }
  piece.min = lo;
  piece.max = hi;
  m.gridBuilt = false;
  ++m.version;
}

// A solid of eight corners, numbered as a box's: bit 0 picks the side across, bit 1 the far end, bit 2 the top.
// Each face is turned to look away from the solid's middle, so any such corners give outward fronts.
void AddHexahedron(const Vec3 (&c)[8]) {
  V middle{0, 0, 0};
  for (const Vec3& p : c) middle = middle + ToV(p) * 0.125;
  for (int fixed = 0; fixed < 3; ++fixed) {
    const int i = fixed == 0 ? 1 : 0, j = fixed == 2 ? 1 : 2;  // the two bits that vary over the face
    for (int side = 0; side < 2; ++side) {
      const int base = side << fixed;
      Vec3 q[4] = {c[base], c[base | (1 << i)], c[base | (1 << i) | (1 << j)], c[base | (1 << j)]};
      V centre{0, 0, 0};
      for (const Vec3& p : q) centre = centre + ToV(p) * 0.25;
      const V n = Cross(ToV(q[1]) - ToV(q[0]), ToV(q[2]) - ToV(q[0])) + Cross(ToV(q[2]) - ToV(q[0]), ToV(q[3]) - ToV(q[0]));
      if (Dot(n, centre - middle) < 0) std::swap(q[1], q[3]);
      AddTriangle(q[0], q[1], q[2]);
      AddTriangle(q[0], q[2], q[3]);
    }
  }
}

// The corners of a slab `width` across between two points of its centre line, from `bottom` up to each end's top.
void SlabCorners(Vec3 foot, Vec3 head, float width, float bottom, Vec3 (&c)[8]) {
  const double dx = head.x - foot.x, dy = head.y - foot.y, run = std::sqrt(dx * dx + dy * dy);
  const float sx = run > kTiny ? static_cast<float>(-dy / run * width / 2) : width / 2;
  const float sy = run > kTiny ? static_cast<float>(dx / run * width / 2) : 0.0f;
  for (int k = 0; k < 8; ++k) {
    const Vec3& end = (k & 2) ? head : foot;
    const float s = (k & 1) ? 1.0f : -1.0f;
    c[k] = {end.x + s * sx, end.y + s * sy, (k & 4) ? end.z : bottom};
  }
}

// ---- the line test ----

struct Line {
  V o, d;
  double length;
};

// Where the line crosses the triangle (0 at its start, 1 at its end), from either side; false when it does not or
// runs along its plane.
bool Crosses(const Prepared& t, const Line& l, double& at) {
  const V &e1 = t.e1, &e2 = t.e2;
  const V p = Cross(l.d, e2);
  const double det = Dot(e1, p);
  if (std::fabs(det) <= kParallel * l.length * t.area2) return false;
  const double inv = 1.0 / det;
  const V s = l.o - t.a;
  const double u = Dot(s, p) * inv;
  if (u < 0 || u > 1) return false;
  const V q = Cross(s, e1);
  const double v = Dot(l.d, q) * inv;
  if (v < 0 || u + v > 1) return false;
  const double hit = Dot(e2, q) * inv;
  if (hit < 0 || hit > 1) return false;
  at = hit;
  return true;
}

struct Best {
  double at = INFINITY;
  V normal{};
  HostAddr entity = 0;
};

void TestTriangle(Map& m, uint32_t i, uint32_t query, const Line& l, Best& best) {
  if (m.tested[i] == query) return;
  m.tested[i] = query;
  double at;
  if (Crosses(m.prepared[i], l, at) && at < best.at) {
    best.at = at;
    best.normal = ToV(m.triangles[i].normal);
    best.entity = MapEntity();
  }
}

// The map's triangles along the line: the cells it passes through, in order, stopping once a hit lies before the
// cell's far side; then the wide triangles and the sea floor.
void TestMap(const Line& l, Best& best) {
  Map& m = Ready();
  const uint32_t query = NextQuery(m);
  const Grid& g = m.grid;
  if (g.nx > 0) {
    // The part of the line over the grid.
    double enter = 0, exit = 1;
    const double lo[2] = {g.minX, g.minY}, hi[2] = {g.minX + g.nx * double(g.cell), g.minY + g.ny * double(g.cell)};
    const double o[2] = {l.o.x, l.o.y}, d[2] = {l.d.x, l.d.y};
    for (int k = 0; k < 2 && enter <= exit; ++k) {
      if (std::fabs(d[k]) < kTiny) {
        if (o[k] < lo[k] || o[k] > hi[k]) exit = -1;
        continue;
      }
      double t0 = (lo[k] - o[k]) / d[k], t1 = (hi[k] - o[k]) / d[k];
      if (t0 > t1) std::swap(t0, t1);
      enter = std::max(enter, t0);
      exit = std::min(exit, t1);
    }
    if (enter <= exit) {
      const double px = o[0] + d[0] * enter, py = o[1] + d[1] * enter;
      int cx = CellOf(static_cast<float>(px), g.minX, g.cell, g.nx);
      int cy = CellOf(static_cast<float>(py), g.minY, g.cell, g.ny);
      const int stepX = d[0] > 0 ? 1 : d[0] < 0 ? -1 : 0, stepY = d[1] > 0 ? 1 : d[1] < 0 ? -1 : 0;
      const auto nextCrossing = [&](int c, int step, double origin, double from, double dir) {
        if (step == 0) return double(INFINITY);
        return (origin + (c + (step > 0 ? 1 : 0)) * double(g.cell) - from) / dir;
      };
      double nextX = nextCrossing(cx, stepX, g.minX, o[0], d[0]);
      double nextY = nextCrossing(cy, stepY, g.minY, o[1], d[1]);
      const double deltaX = stepX ? g.cell / std::fabs(d[0]) : INFINITY;
      const double deltaY = stepY ? g.cell / std::fabs(d[1]) : INFINITY;
      while (true) {
        const size_t cell = static_cast<size_t>(cy) * g.nx + cx;
        for (uint32_t k = g.start[cell]; k < g.start[cell + 1]; ++k) TestTriangle(m, g.items[k], query, l, best);
        const double cellExit = std::min({nextX, nextY, exit});
        if (best.at <= cellExit || cellExit >= exit) break;
        if (nextX < nextY) {
          cx += stepX;
          nextX += deltaX;
        } else {
          cy += stepY;
          nextY += deltaY;
        }
        if (cx < 0 || cx >= g.nx || cy < 0 || cy >= g.ny) break;
      }
    }
  }
  for (uint32_t i : g.large) TestTriangle(m, i, query, l, best);
  // The sea floor, from either side.
  if (std::fabs(l.d.z) > kParallel * l.length) {
    const double at = -l.o.z / l.d.z;
    if (at >= 0 && at <= 1 && at < best.at) {
      const double x = l.o.x + l.d.x * at, y = l.o.y + l.d.y * at;
      if (std::fabs(x) <= kFloorEdge && std::fabs(y) <= kFloorEdge) best = {at, {0, 0, 1}, MapEntity()};
    }
  }
}

struct Frame {
  V right, forward, up, position;
};
Frame FrameOf(HostAddr entity) {
  const HostAddr m = detail::CollisionMatrix(entity);
  return {ToV(kit::Read<Vec3>(m + kMatrixRight)), ToV(kit::Read<Vec3>(m + kMatrixForward)),
          ToV(kit::Read<Vec3>(m + kMatrixUp)), ToV(kit::Read<Vec3>(m + kMatrixPosition))};
}

// The line against an entity's box through its matrix (rows at right angles, of any length): the face it enters
// by, or the one it leaves by when it starts inside.
void TestBox(HostAddr entity, const Line& l, Best& best) {
  Vec3 min, max;
  EntityBox(entity, min, max);
  const Frame f = FrameOf(entity);
  const V rows[3] = {f.right, f.forward, f.up};
  const double lo[3] = {min.x, min.y, min.z}, hi[3] = {max.x, max.y, max.z};
  // A quick miss: the line passes wide of the box's sphere.
  const V centre = f.position + rows[0] * ((lo[0] + hi[0]) / 2) + rows[1] * ((lo[1] + hi[1]) / 2) + rows[2] * ((lo[2] + hi[2]) / 2);
  double radius = 0;
  for (int k = 0; k < 3; ++k) radius += (hi[k] - lo[k]) * (hi[k] - lo[k]) * Dot(rows[k], rows[k]);
  radius = std::sqrt(radius) / 2;
  const double along = std::clamp(Dot(centre - l.o, l.d) / (l.length * l.length), 0.0, 1.0);
  const V nearest = l.o + l.d * along - centre;
  if (Dot(nearest, nearest) > radius * radius) return;

  double enter = -INFINITY, exit = INFINITY;
  int enterAxis = -1, exitAxis = -1;
  double enterSign = 0, exitSign = 0;
  for (int k = 0; k < 3; ++k) {
    const double scale = Dot(rows[k], rows[k]);
    if (!(scale > kTiny)) return;  // a collapsed box
    const double o = Dot(l.o - f.position, rows[k]) / scale, d = Dot(l.d, rows[k]) / scale;
    if (std::fabs(d) < kTiny) {
      if (o <= lo[k] || o >= hi[k]) return;  // along a face, or beside the box
      continue;
    }
    double t0 = (lo[k] - o) / d, t1 = (hi[k] - o) / d;
    const double sign = d > 0 ? 1 : -1;  // the far face's outward side
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      enterAxis = k;
      enterSign = -sign;
    }
    if (t1 < exit) {
      exit = t1;
      exitAxis = k;
      exitSign = sign;
    }
  }
  if (enter > exit || exit < 0) return;
  double at;
  int axis;
  double sign;
  if (enter >= 0) {
    at = enter;
    axis = enterAxis;
    sign = enterSign;
  } else {
    at = exit;  // from inside: the face it leaves by
    axis = exitAxis;
    sign = exitSign;
  }
  if (axis < 0 || at > 1 || at >= best.at) return;
  const V n = rows[axis] * (sign / Length(rows[axis]));
  best = {at, n, entity};
}

template <class F>
void ForEachLive(const HostPool& pool, F&& f) {
  if (!pool.Valid()) return;
  const int32_t n = std::min(pool.Capacity(), detail::PoolSlotsUsed(pool));
  for (int32_t i = 0; i < n; ++i) {
    if (!pool.IsUsed(i)) continue;
    const HostAddr entity = pool.At(i);
    if (kEntityFlags.Read(entity) & kEntityUsesCollision) f(entity);
  }
}

}  // namespace

// ---- building the map ----

void AddLand(float minX, float minY, float maxX, float maxY, float top) {
  OpenPiece(Surface::kLand);
  const float bottom = std::min(kBaseGround, top);
  const Vec3 c[8] = {{minX, minY, bottom}, {maxX, minY, bottom}, {minX, maxY, bottom}, {maxX, maxY, bottom},
                     {minX, minY, top},    {maxX, minY, top},    {minX, maxY, top},    {maxX, maxY, top}};
  AddHexahedron(c);
  ClosePiece();
  M().land.push_back({minX, minY, maxX, maxY, top});
}

void AddBox(Vec3 min, Vec3 max, Surface surface) {
  OpenPiece(surface);
  Vec3 c[8];
  for (int k = 0; k < 8; ++k) c[k] = {(k & 1) ? max.x : min.x, (k & 2) ? max.y : min.y, (k & 4) ? max.z : min.z};
  AddHexahedron(c);
  ClosePiece();
}

void AddRamp(Vec3 foot, Vec3 head, float width, Surface surface) {
  OpenPiece(surface);
  Vec3 c[8];
  SlabCorners(foot, head, width, std::min(foot.z, head.z), c);
  AddHexahedron(c);
  ClosePiece();
}

void AddStairs(Vec3 foot, Vec3 head, float width, int steps, Surface surface) {
  if (steps < 1) return;
  OpenPiece(surface);
  for (int k = 0; k < steps; ++k) {
    const float a = static_cast<float>(k) / steps, b = static_cast<float>(k + 1) / steps;
    const Vec3 from{foot.x + (head.x - foot.x) * a, foot.y + (head.y - foot.y) * a, foot.z + (head.z - foot.z) * b};
    const Vec3 to{foot.x + (head.x - foot.x) * b, foot.y + (head.y - foot.y) * b, from.z};
    Vec3 c[8];
    SlabCorners(from, to, width, foot.z, c);
    AddHexahedron(c);
  }
  ClosePiece();
}

void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Surface surface) {
  OpenPiece(surface);
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
  ClosePiece();
}

void AddTriangles(const std::vector<std::array<Vec3, 3>>& triangles, Surface surface) {
  OpenPiece(surface);
  for (const auto& t : triangles) AddTriangle(t[0], t[1], t[2]);
  ClosePiece();
}

size_t MapTriangleCount() { return M().triangles.size(); }

HostAddr MapEntity() {
  static const HostAddr map = [] {
    const HostAddr at = detail::HeapAlloc(kBuildingSize, 16);
    const float identity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    std::memcpy(kit::HostPtr(kEntityMatrix.Addr(at)), identity, sizeof identity);
    kEntityTypeStatus.Write(at, kEntityTypeBuilding);
    kEntityFlags.Write(at, kEntityUsesCollision);
    kEntityModelIndex.Write(at, kMapModel);
    return at;
  }();
  return map;
}

// ---- asking it ----

bool TestLine(Vec3 from, Vec3 to, uint8_t flags, LineHit& hit) {
  Line l{ToV(from), ToV(to) - ToV(from), 0};
  l.length = Length(l.d);
  if (!(l.length > kTiny) || !std::isfinite(l.length)) return false;
  Best best;
  if (flags & kLineBuildings) {
    TestMap(l, best);
    ForEachLive(BuildingPool(), [&](HostAddr e) { TestBox(e, l, best); });
  }
  if (flags & kLineVehicles) ForEachLive(VehiclePool(), [&](HostAddr e) { TestBox(e, l, best); });
  if (flags & kLinePeds) ForEachLive(PedPool(), [&](HostAddr e) { TestBox(e, l, best); });
  if (flags & kLineObjects) ForEachLive(ObjectPool(), [&](HostAddr e) { TestBox(e, l, best); });
  if (!std::isfinite(best.at)) return false;
  hit.point = ToVec3(l.o + l.d * best.at);
  hit.normal = ToVec3(best.normal);
  hit.entity = best.entity;
  hit.fraction = static_cast<float>(best.at);
  return true;
}

float GroundBelow(float x, float y, float z) {
  float height;
  return detail::SurfaceBelow(x, y, z, height) ? height : kBaseGround;
}

void EntityBox(HostAddr entity, Vec3& min, Vec3& max) {
  if (detail::SharedCollisionBox(entity, min, max)) return;
  if (detail::ModelBox(kEntityModelIndex.Read(entity), min, max)) return;
  switch (kEntityTypeStatus.Read(entity) & 7) {
    case kEntityTypePed: min = {-0.35f, -0.35f, -1.0f}, max = {0.35f, 0.35f, 1.0f}; break;
    case kEntityTypeVehicle: min = {-1.0f, -2.5f, -1.0f}, max = {1.0f, 2.5f, 1.0f}; break;
    case kEntityTypeBuilding: min = {-5.0f, -5.0f, 0.0f}, max = {5.0f, 5.0f, 16.0f}; break;
    default: min = {-0.5f, -0.5f, -0.5f}, max = {0.5f, 0.5f, 0.5f}; break;
  }
}

void EntityWorldBounds(HostAddr entity, Vec3& lo, Vec3& hi) {
  Vec3 min, max;
  EntityBox(entity, min, max);
  const HostAddr m = kEntityMatrix.Addr(entity);
  const Vec3 right = kit::Read<Vec3>(m + kMatrixRight), forward = kit::Read<Vec3>(m + kMatrixForward),
             up = kit::Read<Vec3>(m + kMatrixUp), at = kit::Read<Vec3>(m + kMatrixPosition);
  lo = hi = at;
  bool first = true;
  for (int corner = 0; corner < 8; ++corner) {
    const float x = corner & 1 ? max.x : min.x, y = corner & 2 ? max.y : min.y, z = corner & 4 ? max.z : min.z;
    const Vec3 p{at.x + right.x * x + forward.x * y + up.x * z, at.y + right.y * x + forward.y * y + up.y * z,
                 at.z + right.z * x + forward.z * y + up.z * z};
    lo = first ? p : Vec3{std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = first ? p : Vec3{std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    first = false;
  }
}

namespace detail {

const std::vector<MapPiece>& MapPieces() { return M().pieces; }
const std::vector<MapTriangle>& MapTriangles() { return M().triangles; }
const std::vector<LandRect>& LandRects() { return M().land; }
uint32_t MapVersion() { return M().version; }

bool SurfaceBelow(float x, float y, float z, float& height, uint8_t flags) {
  bool found = false;
  double best = -INFINITY;
  // A face's height over (x, y) from its plane: exact for a level face, whose normal is (0, 0, 1).
  const auto consider = [&](const MapTriangle& t) {
    if (!(t.normal.z > 0)) return;
    const double ax = t.a.x, ay = t.a.y, bx = t.b.x, by = t.b.y, cx = t.c.x, cy = t.c.y;
    // Inside, edges included: the three edge functions agree in sign (the face looks up: counter-clockwise).
    const double e0 = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
    const double e1 = (cx - bx) * (y - by) - (cy - by) * (x - bx);
    const double e2 = (ax - cx) * (y - cy) - (ay - cy) * (x - cx);
    if (e0 < 0 || e1 < 0 || e2 < 0) return;
    const double h = t.a.z - (t.normal.x * (x - ax) + t.normal.y * (y - ay)) / double(t.normal.z);
    if (h <= z && h > best) {
      best = h;
      found = true;
    }
  };
  Map& m = Ready();
  const Grid& g = m.grid;
  if (g.nx > 0 && x >= g.minX && y >= g.minY && x <= g.minX + g.nx * g.cell && y <= g.minY + g.ny * g.cell) {
    const size_t cell = static_cast<size_t>(CellOf(y, g.minY, g.cell, g.ny)) * g.nx + CellOf(x, g.minX, g.cell, g.nx);
    for (uint32_t k = g.start[cell]; k < g.start[cell + 1]; ++k) consider(m.triangles[g.items[k]]);
  }
  for (uint32_t i : g.large) consider(m.triangles[i]);
  if (std::fabs(x) <= kFloorEdge && std::fabs(y) <= kFloorEdge && kBaseGround <= z && kBaseGround > best) {
    best = kBaseGround;
    found = true;
  }
  // Entities: the top of each box that stands below the point.
  const double depth = z > kDeepest ? z - kDeepest : 1.0;
  const Line down{{x, y, z}, {0, 0, -depth}, depth};
  const auto top = [&](HostAddr entity) {
    Best hit;
    TestBox(entity, down, hit);
    if (!std::isfinite(hit.at) || !(hit.normal.z > 0)) return;
    const Frame f = FrameOf(entity);
    double h = z - depth * hit.at;
    if (f.up.x == 0 && f.up.y == 0 && f.right.z == 0 && f.forward.z == 0) {
      Vec3 min, max;
      EntityBox(entity, min, max);
      h = f.position.z + f.up.z * max.z;  // a level top, exactly
    }
    if (h <= z && h > best) {
      best = h;
      found = true;
    }
  };
  if (flags & kLineBuildings) ForEachLive(BuildingPool(), top);
  if (flags & kLineVehicles) ForEachLive(VehiclePool(), top);
  if (flags & kLineObjects) ForEachLive(ObjectPool(), top);
  height = static_cast<float>(best);
  return found;
}

int32_t PoolSlotsUsed(const HostPool& pool) { return PoolHighWater(pool.pool); }

bool CrossesMapTriangle(uint32_t index, Vec3 from, Vec3 to, double& fraction) {
  Line l{ToV(from), ToV(to) - ToV(from), 0};
  l.length = Length(l.d);
  return l.length > kTiny && Crosses(M().prepared.at(index), l, fraction);
}

}  // namespace detail
}  // namespace sim
