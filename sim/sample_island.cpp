// The sample island the host boots with: a block of land around the player's start, in the sea, with a pond, a
// platform reached by a ramp, stairs, a pier, a billboard and a hill in its south, behind the player as he
// starts (he faces +y), and two islets out in the sea. Everything here is map (sim/geometry.h); the buildings of
// the pools come from the sessions.
#include <cmath>

#include "sim/geometry.h"
#include "sim/state.h"
#include "sim/world.h"

namespace sim::detail {
namespace {

constexpr float kTop = 34.75f;  // the island's ground, where the player's start stands
constexpr float kMinX = 650, kMinY = -1100, kMaxX = 980, kMaxY = -840;
// The pond cut into the land: its floor, its water, and a shore sloping up out of it on its east side.
constexpr float kPondMinX = 700, kPondMinY = -1095, kPondMaxX = 760, kPondMaxY = -1045;
constexpr float kPondFloor = 32.75f, kPondWater = 34.25f;
// The hill: a smooth bump of land 7 units high, in cells of 2.5 units.
constexpr float kHillMinX = 880, kHillMinY = -1095, kHillMaxX = 970, kHillMaxY = -1005;
constexpr float kHillHeight = 7.0f;
constexpr int kHillCells = 36;
constexpr Vec3 kDealsVanSpots[] = {
    {33.868f, -401.711f, 15.935f},   {-20.577f, -861.336f, 26.101f}, {32.768f, -1245.646f, 25.935f},
    {199.510f, -1512.224f, 25.935f}, {-492.694f, -88.489f, 3.628f},  {-496.301f, 236.376f, 68.627f},
    {-1112.397f, -50.547f, 48.750f}, {842.458f, -204.312f, 4.713f},  {1134.795f, -79.504f, 7.366f},
    {1232.688f, -876.995f, 14.866f},
};
constexpr float kLotHalf = 50.0f;

float HillHeight(float x, float y) {
  const float u = (x - kHillMinX) / (kHillMaxX - kHillMinX), v = (y - kHillMinY) / (kHillMaxY - kHillMinY);
  const float su = std::sin(3.14159265f * u), sv = std::sin(3.14159265f * v);
  return kTop + kHillHeight * su * su * sv * sv;
}

void AddHill() {
  std::vector<std::array<Vec3, 3>> triangles;
  const float dx = (kHillMaxX - kHillMinX) / kHillCells, dy = (kHillMaxY - kHillMinY) / kHillCells;
  const auto at = [&](int i, int j) {
    const float x = kHillMinX + dx * i, y = kHillMinY + dy * j;
    return Vec3{x, y, (i == 0 || j == 0 || i == kHillCells || j == kHillCells) ? kTop : HillHeight(x, y)};
  };
  for (int j = 0; j < kHillCells; ++j) {
    for (int i = 0; i < kHillCells; ++i) {
      // Counter-clockwise seen from above.
      triangles.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
      triangles.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
    }
  }
  AddTriangles(triangles, Surface::kLand);
}

void BuildSampleIsland() {
  // The land around the pond, then the pond's floor and its shore.
  AddLand(kMinX, kPondMaxY, kMaxX, kMaxY, kTop);
  AddLand(kMinX, kMinY, kMaxX, kPondMinY, kTop);
  AddLand(kMinX, kPondMinY, kPondMinX, kPondMaxY, kTop);
  AddLand(kPondMaxX, kPondMinY, kMaxX, kPondMaxY, kTop);
  AddLand(kPondMinX, kPondMinY, kPondMaxX, kPondMaxY, kPondFloor);
  const float pondMidY = (kPondMinY + kPondMaxY) / 2;
  AddRamp({kPondMaxX - 15, pondMidY, kPondFloor}, {kPondMaxX, pondMidY, kTop}, kPondMaxY - kPondMinY, Surface::kLand);
  AddWater(kPondMinX, kPondMinY, kPondMaxX, kPondMaxY, kPondWater);
  // A platform 4 units up on the pond's north shore, its ramp rising from the north; its south edge drops into
  // the pond.
  AddBox({720, -1045, kTop}, {740, -1025, kTop + 4});
  AddRamp({730, -1005, kTop}, {730, -1025, kTop + 4}, 8);
  // Ten steps up to a landing.
  AddStairs({850, -1000, kTop}, {850, -1020, kTop + 4}, 4, 10);
  AddBox({846, -1030, kTop}, {854, -1020, kTop + 4});
  // A pier out into the sea on the east, and a billboard facing north at the hill's foot.
  AddBox({975, -958, kTop - 1}, {1010, -952, kTop}, Surface::kWood);
  AddQuad({912, -1000, 40}, {900, -1000, 40}, {900, -1000, 46}, {912, -1000, 46}, Surface::kWood);
  AddHill();
  // Two islets where the sessions' teleports land, so a ped put there stands: the first hidden package and the
  // first rampage (the module's own tables), each a unit below the point.
  AddLand(1095.25f, -1030, 1115.25f, -1010, 24.0625f);
  AddLand(947.09f, -437.75f, 967.09f, -417.75f, 13.97f);
  // A lot of land under each of the deals game's ten van spots (the module's own table), a unit below the spot, so
  // that the van stands on land and its customers walk up to it dry, as in the game's streets.
  for (const Vec3& spot : kDealsVanSpots)
    AddLand(spot.x - kLotHalf, spot.y - kLotHalf, spot.x + kLotHalf, spot.y + kLotHalf, spot.z - 1.0f);
}

const BootStep kBoot{"sample island", &BuildSampleIsland};

}  // namespace
}  // namespace sim::detail
