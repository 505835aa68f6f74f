// One frame of the lawn-defence game on the largest field (the pool level's 9 by 6) with a double shooter on every
// tile, 300 enemies and 400 projectiles in flight, against the same frame on the empty field, so the figure compares
// across machines as a ratio. The game's own step: its pictures and texts are queued and then dropped, and the audio
// device is off (every hit's sound would decode a file), as the host's drawing and sound are not the game's cost.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/bench_paths.h"
#include "bench/load_module.h"
#include "core/queues.h"
#include "minigames/lawn/lawn_field.h"
#include "minigames/lawn/lawn_game.h"
#include "minigames/lawn/lawn_plants.h"
#include "minigames/lawn/lawn_projectiles.h"
#include "minigames/minigame_flags.h"
#include "minigames/minigame_steps.h"
#include "sim/audio.h"

namespace {

void PrepareGame(bool full) {
  static const bool loaded = [] {
    EnterTemporaryGameFolder("lawn-bench");
    std::filesystem::create_directories("VelmoraAssets");
    std::filesystem::copy(std::filesystem::path(BenchSourceDir()) / "assets/game/VelmoraAssets/pvz",
                          "VelmoraAssets/pvz");
    LoadModuleIntoHost();
    sim::SetAudioDeviceAvailable(false);
    sim::RunFrames(1);
    return true;
  }();
  (void)loaded;
  g_Lawn = {};  // a game another benchmark left
  StartLawnDefencePool();
  g_Lawn.bLawnSeedSelectionPending = 0;
  g_Lawn.dLawnCountdown = 0.0;
  g_LawnDefenceLevel.noAutoSpawns = 1;
  UpdateLawnDefence();  // the pictures
  if (!full) return;
  for (int column = 0; column < kLawnGridColumns; ++column)
    for (int lane = 0; lane < g_Lawn.nLawnLanes; ++lane) {
      CLawnCell& cell = g_Lawn.LawnGrid[column][lane];
      if (IsLawnWaterLane(lane)) cell.AddPlant(kLawnPadPlant);
      cell.AddPlant(kLawnDoubleShooterPlant);
    }
  for (int i = 0; i < 300; ++i) {
    SpawnLawnEnemyAt(3.0 + (i % 50) * 0.1, i % 6, i % 9, false, nullptr);
    g_Lawn.LawnEnemies.back().health = 1e12;
    g_Lawn.LawnEnemies.back().stun = 1e12;  // they stand, and are stepped and drawn every frame
  }
  for (int i = 0; i < 400; ++i) {
    CLawnProjectile shot;
    shot.x = (i % 40) * 0.2;
    shot.lane = i % 6;
    shot.vx = 2.0;
    shot.kind = i % 3 == 0 ? kLawnRolling : kLawnStraight;
    shot.damage = 50.01f;
    AddLawnProjectile(shot);
  }
}

void LawnFrames(benchmark::State& state) {
  const std::vector<CLawnEnemy> enemies = g_Lawn.LawnEnemies;
  const std::vector<CLawnProjectile> projectiles = g_Lawn.LawnProjectiles;
  for (auto _ : state) {
    UpdateLawnDefence();
    state.PauseTiming();
    ClearQueuedImages();
    ClearQueuedTexts();
    g_Lawn.LawnEnemies = enemies;
    g_Lawn.LawnProjectiles = projectiles;
    state.ResumeTiming();
  }
  g_Lawn = {};
}

void BM_BaselineLawnFrameEmptyField(benchmark::State& state) {
  PrepareGame(false);
  LawnFrames(state);
}
BENCHMARK(BM_BaselineLawnFrameEmptyField);

void BM_LawnFrameFullField(benchmark::State& state) {
  PrepareGame(true);
  LawnFrames(state);
}
BENCHMARK(BM_LawnFrameFullField);

}  // namespace
