/*
 * Brings a lawn-defence game on the simulated host to a known state, then lets tests put enemies
 * and plants straight into g_Lawn. StartGame comes before the other helpers, as it replaces the
 * whole record.
 */
#include "tests/minigames/lawn/lawn_fixture.h"

#include "kit/host_vars.h"
#include "minigames/minigame_flags.h"
#include "minigames/minigame_services.h"
#include "minigames/score_table.h"
#include "sim/draw_log.h"
#include "tests/support/test_paths.h"

namespace testing_support {

void LawnTest::SetUp() {
  SimTest::SetUp();
  // The copy below creates only the last folder of its target, so the parent must exist first.
  // Without the recursive option it takes just the files directly in pvz.
  std::filesystem::create_directories(GameDir() / "VelmoraAssets");
  std::filesystem::copy(std::filesystem::path(trennic_test::SourceDir()) / "assets/game/VelmoraAssets/pvz",
                        GameDir() / "VelmoraAssets/pvz");
}

void LawnTest::StartGame(int fps, bool waves) {
  fps_ = fps;
  sim::Configure({320, 180, fps});
  g_Lawn = {};  // a clean record: the game of the test's previous case is gone
  RunFrames(1);
  StartLawnDefence();
  ASSERT_TRUE(IsLawnDefenceRunning());
  g_Lawn.dLawnCountdown = 0.0;
  g_LawnDefenceLevel.noAutoSpawns = !waves;
  g_LawnDefenceLevel.skyPoints = waves;
  RunFrames(1);
}

CLawnEnemy& LawnTest::Spawn(double x, int lane, int type) {
  SpawnLawnEnemyAt(x, lane, type, false, nullptr);
  // Relies on the spawn appending to the list.
  return g_Lawn.LawnEnemies.back();
}

CLawnPlant& LawnTest::Plant(int column, int lane, int type) { return g_Lawn.LawnGrid[column][lane].AddPlant(type); }

std::vector<LawnTest::Drawn> LawnTest::DrawnPictures(const char* name) const {
  // Entries are matched by texture pointer; an undrawn picture gives an empty list.
  const void* texture = LawnPicture(name)->texture;
  std::vector<Drawn> out;
  for (const sim::DrawEntry& e : sim::DrawLog())
    if (e.kind == sim::DrawKind::kTriangles && e.texture == texture) out.push_back({e.left, e.top, e.right, e.bottom});
  return out;
}

}  // namespace testing_support
