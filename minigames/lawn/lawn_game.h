#pragma once
// The lawn-defence game as a whole: starting a game on the default or the pool level, the frame that runs every
// step in its order (UpdateLawnDefence, minigames/minigame_steps.h), the screens (seed selection, tutorial,
// countdown, pause, status line), the random waves and the difficulty that grows with play time, the enemies viewers
// send from chat ("Z 1 xdd"), and the end: the score table and the results handed to the chaos engine.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "minigames/lawn/lawn_plants.h"
#include "minigames/lawn/lawn_projectiles.h"

// ---- waves and difficulty ----
struct CLawnSpawnPacing {
  uint8_t laneOpen[6] = {1, 1, 1, 1, 1, 1};
  uint8_t jesusWaveDue = 0;
  int32_t maxSecondsBetweenWaves = 20;
  int32_t maxEnemiesPerWave = 1;
};

// One enemy at the right edge (a bungee over a planted tile); false when a bungee finds no plant.
bool SpawnLawnEnemy(int32_t lane, int32_t type, const char* user);
void SpawnLawnEnemies();
void UpdateLawnSpawnPacing();
void UnlockLawnEnemyTypes();
std::vector<int32_t> ListSpawnableLawnTypes();
bool CanLawnTypeUseLane(int32_t type, int32_t lane);
bool CanLawnTypeSpawnInLane(int32_t type, int32_t lane);
bool PickBungeeTarget(int32_t& column, int32_t& lane);

// ---- the game ----
struct CLawnChatRequest {
  int32_t lane;
  int32_t type;
  std::string user;
};
// Bounded: lines wait here only until the next chat spawn step, and a flood beyond this is dropped.
inline constexpr size_t kLawnChatQueueLimit = 256;

// One game, from its start to its end: ResetLawnDefence, which both starts run, assigns it whole.
struct LawnState {
  uint8_t bLawnDefenceRunning = 0;
  uint8_t bLawnDefenceUnrewarded = 0;  // a start outside a launcher: the end grants nothing
  uint8_t bLawnPaused = 0;
  uint8_t bLawnTutorialOpen = 0;
  uint8_t bLawnSeedSelectionPending = 0;
  uint8_t bLawnGameOver = 0;
  uint8_t bLawnJesusSeen = 0;
  uint8_t bLawnExtremeJesusSeen = 0;
  uint8_t bLawnJesusOnField = 0;
  // 1 while the enemies step: a removal that makes an enemy (a gift box under a bungee) queues it instead.
  uint8_t bLawnEnemiesStepping = 0;
  int32_t nLawnPoints = 100;
  int32_t nLawnKills = 0;
  int32_t nLawnTutorialPage = 0;
  int32_t nLawnSeedChoice = 0;  // the selected choice of the seed selection screen
  int32_t nLawnSelectedPacket = 0;
  int32_t nLawnCursorColumn = 0;
  int32_t nLawnCursorLane = 0;
  // The field's geometry, set from the level (SetLawnGridGeometry).
  int32_t nLawnLanes = 5;
  int32_t nLawnColumns = kLawnGridColumns;
  float fLawnColumnWidth = 0.14f;
  float fLawnLaneHeight = 0.16f;
  float fLawnLeftX = -0.2f;
  float fLawnTopY = 0.23f;
  double dLawnCountdown = 0.0;
  double dLawnPlaytime = 0.0;
  double dLawnSkyTimer = 0.0;
  double dLawnWaveTimer = 5.0;
  double dLawnSinceJesusWave = 0.0;
  double dStormFlash = 0.0, dStormClock = 0.0, dStormNextFlash = 0.0;
  uint8_t bLawnDefenderReady[kLawnGridLanes] = {};
  double dLawnDefenderX[kLawnGridLanes] = {};
  CLawnSpawnPacing LawnSpawnPacing{};
  CLawnCell LawnGrid[kLawnGridColumns][kLawnGridLanes]{};
  // Built anew each game: unlocks, caps and spawn clocks change as it is played.
  std::array<CLawnEnemyType, kLawnEnemyTypeCount> LawnEnemyTypes{};
  std::vector<CLawnEnemy> LawnEnemies{};
  CLawnEnemy LawnBoss{};
  std::vector<CLawnSpawnRequest> LawnSpawnQueue{};
  std::vector<CLawnProjectile> LawnProjectiles{};
  std::vector<CLawnSeedPacket> LawnSeedBar{};
  std::vector<int32_t> LawnSeedChoices{};
  std::vector<CLawnChatRequest> LawnChatQueue{};
};
extern LawnState g_Lawn;
// The music outlives a game stopped from outside its end; the next game's music start stops it.
extern uint32_t g_hLawnMusic;
extern uint8_t g_bLawnMusicPaused;
extern uint8_t g_bLawnScoresSeeded;  // once per process

// A game on the default or the pool level; its end grants nothing.
void StartLawnDefence();
void StartLawnDefencePool();
// A launcher's game, whose end grants the results.
void LaunchLawnDefence(bool pool);
void ResetLawnDefence();
void GrantLawnDefenceResults();
void OnLawnDefenceChatLine(const char* user, const char* line);
void SpawnLawnChatEnemies();
void DrawLawnSeedSelection();
void DrawLawnDefenceTutorial();
void HoldGameForLawnDefence();
void StartLawnMusic();
void StopLawnMusic();
void PauseLawnMusic();
void ResumeLawnMusic();
void KeepLawnMusicPlaying();

// The game's keys, each just pressed on the keyboard (alone) or on any pad.
bool IsLawnPrevSeedPressed();
bool IsLawnNextSeedPressed();
bool IsLawnPlacePressed();
bool IsLawnContinuePressed();
bool IsLawnRemovePressed();
bool IsLawnTutorialPressed();
bool IsLawnPausePressed();
