#pragma once
// The lawn-defence game as a whole: starting a game on the default or the pool level, the frame that runs every
// step in its order (UpdateLawnDefence, minigames/minigame_steps.h), the screens (seed selection, tutorial,
// countdown, pause, status line), the random waves and the difficulty that grows with play time, the enemies viewers
// send from chat ("Z 1 xdd"), and the end: the score table and the results handed to the chaos engine.
#include <cstdint>
#include <string>
#include <vector>

// ---- waves and difficulty ----
struct CLawnSpawnPacing {
  uint8_t laneOpen[6] = {1, 1, 1, 1, 1, 1};
  uint8_t jesusWaveDue = 0;
  int32_t maxSecondsBetweenWaves = 20;
  int32_t maxEnemiesPerWave = 1;
};
extern double g_dLawnSinceJesusWave;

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
  uint8_t bLawnDefenceUnrewarded = 0;  // a start outside a launcher: the end grants nothing
  uint8_t bLawnPaused = 0;
  uint8_t bLawnTutorialOpen = 0;
  uint8_t bLawnSeedSelectionPending = 0;
  int32_t nLawnTutorialPage = 0;
  int32_t nLawnSeedChoice = 0;  // the selected choice of the seed selection screen
  double dLawnCountdown = 0.0;
  double dLawnPlaytime = 0.0;
  double dLawnSkyTimer = 0.0;
  double dLawnWaveTimer = 5.0;
  CLawnSpawnPacing LawnSpawnPacing;
  std::vector<int32_t> LawnSeedChoices;
  std::vector<CLawnChatRequest> LawnChatQueue;
};
extern LawnState g_Lawn;
extern uint32_t g_hLawnMusic;
extern uint8_t g_bLawnMusicPaused;
extern uint8_t g_bLawnScoresSeeded;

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
