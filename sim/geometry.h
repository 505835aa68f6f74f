#pragma once
// The map: the simulated host's static world of triangles (land, boxes, ramps, stairs, one-sided quads) beside
// the pooled entities. The host's line test, ground height and the 3D pass answer from it; the water is the
// rectangles of sim/world.h. At boot it holds the sample island (sim/sample_island.cpp); tests and the runner
// add their own pieces.
//
// Faces have a front: the side their corners run counter-clockwise seen from. The line test hits a face from
// either side and always reports its front normal; the nearest hit wins.
#include <array>
#include <cstdint>
#include <vector>

#include "kit/host_memory.h"
#include "kit/pools.h"
#include "sim/world.h"

namespace sim {

// What a piece of the map is made of: how the 3D pass paints it.
enum class Surface : uint8_t {
  kLand,      // grass where it is level enough to walk, earth where it is steep
  kConcrete,  // grey panels
  kWood,      // brown panels
};

// A block of land from the sea floor (0.0) up to `top` over the rectangle: grass on top, earth down its sides.
void AddLand(float minX, float minY, float maxX, float maxY, float top);
// A closed box between two corners.
void AddBox(Vec3 min, Vec3 max, Surface surface = Surface::kConcrete);
// A solid wedge `width` across whose sloping top runs from the middle of its foot edge to the middle of its head
// edge; it stands on the lower of the two heights.
void AddRamp(Vec3 foot, Vec3 head, float width, Surface surface = Surface::kConcrete);
// `steps` boxes climbing from the foot to the head, `width` across; each step stands on the foot's height.
void AddStairs(Vec3 foot, Vec3 head, float width, int steps, Surface surface = Surface::kConcrete);
// A one-sided quad: its front is where a, b, c, d run counter-clockwise. The corners should lie in one plane.
void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Surface surface = Surface::kConcrete);
// Loose triangles (a, b, c counter-clockwise seen from the front), drawn and tested as one piece.
void AddTriangles(const std::vector<std::array<Vec3, 3>>& triangles, Surface surface);
// Triangles in the map now.
size_t MapTriangleCount();

// The host record every hit on the map reports as its entity: a building (type 1) that stands at the origin and
// lies in no pool, as the host's map buildings are its own.
HostAddr MapEntity();

// What the host's line test may hit.
enum LineFlags : uint8_t {
  kLineBuildings = 1,  // the map and the building pool
  kLineVehicles = 2,
  kLinePeds = 4,
  kLineObjects = 8,
};
struct LineHit {
  Vec3 point{};
  Vec3 normal{};       // the front normal of the face hit, of length 1
  HostAddr entity = 0;  // MapEntity() for the map
  float fraction = 0;  // along the line, 0 at its start and 1 at its end
};
// The host's line test from `from` to `to`: the nearest face hit of what `flags` allow, false when none. An
// entity is its collision box through its matrix, and only while its collision bit (+0x51 bit 0) is set; a line
// that starts inside a box hits the face it leaves by. A line lying in a face's plane does not hit that face.
bool TestLine(Vec3 from, Vec3 to, uint8_t flags, LineHit& hit);
// The highest surface of the map or a building below (x, y) at or under the height z (script command 718, and
// what peds and vehicles stand on); 0.0, the sea floor, when there is none.
float GroundBelow(float x, float y, float z);
inline constexpr float kBaseGround = 0.0f;
// An entity's collision box in its own frame: its model's, else the host's default for its kind (peds
// +-(0.35, 0.35, 1.0), vehicles +-(1.0, 2.5, 1.0), objects +-0.5, buildings x and y +-5, z 0..16).
void EntityBox(HostAddr entity, Vec3& min, Vec3& max);
// The box along the world's axes that the entity's collision box covers through its matrix.
void EntityWorldBounds(HostAddr entity, Vec3& lo, Vec3& hi);

namespace detail {
// The map as the 3D pass draws it: pieces with their bounds, in the order they were added.
struct MapPiece {
  uint32_t first, count;  // triangles
  Surface surface;
  Vec3 min, max;
};
struct MapTriangle {
  Vec3 a, b, c;
  Vec3 normal;  // the front's, length 1
};
const std::vector<MapPiece>& MapPieces();
const std::vector<MapTriangle>& MapTriangles();
// The land blocks' rectangles and tops: where no water need be drawn under them.
struct LandRect {
  float minX, minY, maxX, maxY, top;
};
const std::vector<LandRect>& LandRects();
// A count that changes whenever the map does, so the 3D pass knows when to build its vertices again.
uint32_t MapVersion();
// Where the line from `from` to `to` crosses the map's triangle of that index (0 at its start, 1 at its end), from
// either side; false when it does not, or runs along the triangle's plane. The line test's own step, for its
// benchmark.
bool CrossesMapTriangle(uint32_t index, Vec3 from, Vec3 to, double& fraction);
// The highest face whose front looks up, of the map or an entity's box of the kinds `flags` names (line-test
// flags; peds are never ground), below (x, y) at or under the height z; false when there is none.
bool SurfaceBelow(float x, float y, float z, float& height, uint8_t flags = kLineBuildings);
// The slots of a pool the host has ever handed out: every live entity lies below this slot.
int32_t PoolSlotsUsed(const HostPool& pool);
}  // namespace detail

}  // namespace sim
