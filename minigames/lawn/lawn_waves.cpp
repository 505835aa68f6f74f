// The enemies that come on their own: random waves on a timer, the difficulty curve over the play time, the
// Griefer Jesus waves.
#include <vector>

#include "chaos/chat_bridge.h"
#include "core/runtime_random.h"
#include "minigames/lawn/lawn_field.h"
#include "minigames/lawn/lawn_game.h"

namespace {

// One row of a time curve: the value holds once the play time is greater than `above`.
struct Step {
  double above;
  int32_t value;
};
// The first matching row wins, so rows must run from the largest time down. The values end up as
// divisors of a remainder and must not be 0.
constexpr Step kWaveSeconds[] = {{350, 1}, {300, 5}, {200, 1}, {120, 2}, {100, 4}, {90, 5}, {80, 8}, {60, 10}, {30, 15}};
constexpr Step kWaveSizes[] = {{280, 10}, {240, 8}, {200, 6}, {150, 5}, {90, 4}, {60, 3}, {30, 2}};

// At 130 seconds kWaveSeconds gives 2 through the 120 row; at exactly 120 that row does not match
// yet and the 100 row gives 4.
int32_t ByPlaytime(const Step* steps, size_t count, double t, int32_t otherwise) {
  for (size_t i = 0; i < count; ++i)
    if (t > steps[i].above) return steps[i].value;
  return otherwise;
}

int CountUnconverted(int32_t type) {
  int n = 0;
  for (const CLawnEnemy& enemy : g_Lawn.LawnEnemies) n += enemy.type == type && !enemy.converted;
  // The boss lives outside the enemy list and would otherwise be missed by its own limit.
  if (type == kLawnBossType && GetLawnBoss() != nullptr) ++n;
  return n;
}

void Allow(int32_t type, bool allowed) { g_Lawn.LawnEnemyTypes[type].spawnAllowed = allowed; }

}  // namespace

// The range checks come first because both indexes are used right after. A water lane asks for the
// type's water flag and a level that permits water enemies, other lanes for its land flag.
bool CanLawnTypeUseLane(int32_t type, int32_t lane) {
  if (lane < 0 || lane >= g_Lawn.nLawnLanes || type < 0 || type >= kLawnEnemyTypeCount) return false;
  const CLawnEnemyType& row = g_Lawn.LawnEnemyTypes[type];
  if (IsLawnWaterLane(lane)) return row.water && !g_LawnDefenceLevel.noWaterEnemies;
  return row.land;
}

bool CanLawnTypeSpawnInLane(int32_t type, int32_t lane) {
  return CanLawnTypeUseLane(type, lane) && g_Lawn.LawnSpawnPacing.laneOpen[lane];
}

// `lane` is a wish: a random planted cell in that lane is preferred, and only without one is a
// cell drawn from the whole field and the lane replaced. Returns false, leaving both arguments
// alone, when no plant stands anywhere.
bool PickBungeeTarget(int32_t& column, int32_t& lane) {
  std::vector<int32_t> columns;
  if (lane >= 0 && lane < g_Lawn.nLawnLanes)
    for (int32_t c = 0; c < kLawnGridColumns; ++c)
      if (g_Lawn.LawnGrid[c][lane].HasPlant()) columns.push_back(c);
  if (!columns.empty()) {
    column = columns[RuntimeRand() % static_cast<int32_t>(columns.size())];
    return true;
  }
  std::vector<std::pair<int32_t, int32_t>> tiles;
  for (int32_t c = 0; c < kLawnGridColumns; ++c)
    for (int32_t l = 0; l < g_Lawn.nLawnLanes; ++l)
      if (g_Lawn.LawnGrid[c][l].HasPlant()) tiles.emplace_back(c, l);
  if (tiles.empty()) return false;
  const auto& tile = tiles[RuntimeRand() % static_cast<int32_t>(tiles.size())];
  column = tile.first;
  lane = tile.second;
  return true;
}

// Enemies start 5.0 to 5.9 columns past the grid's column count, so 14.0 to 14.9 with 9 columns. A
// bungee instead appears at its target's column, possibly in another lane than asked, and is not
// spawned when the field has no plants.
bool SpawnLawnEnemy(int32_t lane, int32_t type, const char* user) {
  double x = g_Lawn.nLawnColumns + 5 + (RuntimeRand() % 10) * 0.1;
  if (type == kLawnBungee) {
    int32_t column = 0;
    if (!PickBungeeTarget(column, lane)) return false;
    x = column;
    static constexpr const char* kScreams[] = {"bungee_scream.ogg", "bungee_scream2.ogg", "bungee_scream3.ogg"};
    PlayLawnSound(kScreams[RuntimeRand() % 3]);
  }
  SpawnLawnEnemyAt(x, lane, type, false, user);
  return true;
}

std::vector<int32_t> ListSpawnableLawnTypes() {
  std::vector<int32_t> list;
  for (int32_t id = 0; id < kLawnEnemyTypeCount; ++id) {
    const CLawnEnemyType& type = g_Lawn.LawnEnemyTypes[id];
    if (!type.spawnAllowed) continue;
    // A maxAlive of 0 means no limit; converted enemies do not use up places.
    if (type.maxAlive > 0 && type.maxAlive <= CountUnconverted(id)) continue;
    if (type.sinceSpawn < type.cooldown) continue;
    list.push_back(id);
  }
  return list;
}

// The cooldown clocks advance before the early returns, so they run even on levels without
// automatic spawns. Connected chat spawning replaces both the timed wave and the Jesus wave.
void SpawnLawnEnemies() {
  const double dt = GetLawnGameSpeed();
  for (CLawnEnemyType& type : g_Lawn.LawnEnemyTypes) type.sinceSpawn += dt;
  if (g_LawnDefenceLevel.noAutoSpawns) return;
  g_Lawn.dLawnSinceJesusWave += dt;
  if (g_LawnDefenceLevel.chatSpawns && g_bChatConnected) {
    SpawnLawnChatEnemies();
    return;
  }
  g_Lawn.dLawnWaveTimer -= dt;
  if (g_Lawn.dLawnWaveTimer <= 0.0) {
    // From 1 up to the maximum: a remainder of 0 to 3 with a maximum of 4 gives 1 to 4.
    const int32_t members = RuntimeRand() % g_Lawn.LawnSpawnPacing.maxEnemiesPerWave + 1;
    for (int32_t i = 0; i < members; ++i) {
      // Listed again for each member, so those already spawned in this wave count towards the
      // limits.
      const std::vector<int32_t> list = ListSpawnableLawnTypes();
      if (list.empty()) continue;  // the timer stays run out: the next frame tries again
      const int32_t type = list[RuntimeRand() % static_cast<int32_t>(list.size())];
      std::vector<int32_t> lanes;
      for (int32_t lane = 0; lane < g_Lawn.nLawnLanes; ++lane)
        if (CanLawnTypeSpawnInLane(type, lane)) lanes.push_back(lane);
      if (!lanes.empty()) SpawnLawnEnemy(lanes[RuntimeRand() % static_cast<int32_t>(lanes.size())], type, nullptr);
      // Assigned, not added, so the last member's draw decides the pause. A maximum of 20 gives
      // 0.0 to 19.9 seconds.
      g_Lawn.dLawnWaveTimer = RuntimeRand() % g_Lawn.LawnSpawnPacing.maxSecondsBetweenWaves + (RuntimeRand() % 10) * 0.1;
    }
  }
  if (g_Lawn.LawnSpawnPacing.jesusWaveDue) {
    int32_t type = kLawnJesus;
    // Remainders 6 to 9 qualify, so about 4 in 10 of these waves bring the extreme type.
    if (g_Lawn.dLawnPlaytime > 400.0 && RuntimeRand() % 10 >= 6) type = kLawnExtremeJesus;
    SpawnLawnEnemy(RuntimeRand() % g_Lawn.nLawnLanes, type, nullptr);
    // With progression on, this restart makes the next pacing update clear jesusWaveDue.
    g_Lawn.dLawnSinceJesusWave = 0.0;
  }
}

// Jesus waves come due from 240 seconds of play, at 60 seconds apart, and after 500 seconds once
// more than 10 have passed. While bLawnJesusOnField is set, the pause limit is a fixed 10 instead
// of the table's value.
void UpdateLawnSpawnPacing() {
  if (!g_LawnDefenceLevel.progression) return;
  const double t = g_Lawn.dLawnPlaytime, s = g_Lawn.dLawnSinceJesusWave;
  CLawnSpawnPacing& pacing = g_Lawn.LawnSpawnPacing;
  if (s > 10 && t > 500)
    pacing.jesusWaveDue = 1;
  else
    pacing.jesusWaveDue = s >= 60 && t >= 240;
  pacing.maxSecondsBetweenWaves =
      g_Lawn.bLawnJesusOnField ? 10 : ByPlaytime(kWaveSeconds, std::size(kWaveSeconds), t, 20);
  pacing.maxEnemiesPerWave = ByPlaytime(kWaveSizes, std::size(kWaveSizes), t, 1);
}

// Recomputed from the play time at each call, so a type is also locked again if the time goes
// back. Levels without progression keep their own settings, and levels that are not pool levels
// get just the first three types.
void UnlockLawnEnemyTypes() {
  if (!g_LawnDefenceLevel.progression) return;
  const double t = g_Lawn.dLawnPlaytime;
  Allow(kLawnXdd, true);
  if (!g_LawnDefenceLevel.poolLevel) {
    Allow(kLawnFast, t > 60);
    Allow(kLawnMedium, t > 120);
    return;
  }
  Allow(kLawnFast, t > 60);
  Allow(kLawnMedium, t > 90);
  Allow(kLawnHeavy, t > 120);
  Allow(kLawnVaulting, t > 120);
  Allow(kLawnDancing, t > 160);
  Allow(kLawnDiving, t > 160);
  Allow(kLawnDigging, t > 160);
  Allow(kLawnJesus, t > 200);
  Allow(kLawnBalloon, t > 240);
  Allow(kLawnBungee, t > 240);
  Allow(kLawnExtremeJesus, t > 300);
  // Closes these two lanes to random waves for the first minute.
  g_Lawn.LawnSpawnPacing.laneOpen[2] = g_Lawn.LawnSpawnPacing.laneOpen[3] = t > 60;
  CLawnEnemyType* types = g_Lawn.LawnEnemyTypes.data();
  types[kLawnDigging].maxAlive = 4;
  types[kLawnDancing].maxAlive = 2;
  types[kLawnBalloon].maxAlive = 2;
  types[kLawnDiving].maxAlive = 6;
  types[kLawnBungee].maxAlive = 3;
  types[kLawnBungee].cooldown = 20.0f;
  // The limits grow with play time: at 700 seconds 7 of this type and 2 of the extreme one may be
  // alive.
  types[kLawnJesus].maxAlive = t > 1500 ? 20 : t > 1000 ? 10 : t > 600 ? 7 : 5;
  types[kLawnExtremeJesus].maxAlive = t > 1500 ? 8 : t > 1000 ? 4 : t > 600 ? 2 : 1;
}
