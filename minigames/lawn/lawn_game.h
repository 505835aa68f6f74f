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
extern CLawnSpawnPacing g_LawnSpawnPacing;
extern double g_dLawnWaveTimer;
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
extern std::vector<CLawnChatRequest> g_LawnChatQueue;

extern uint8_t g_bLawnDefenceUnrewarded;  // a start outside a launcher: the end grants nothing
extern uint8_t g_bLawnPaused;
extern uint8_t g_bLawnTutorialOpen;
extern int32_t g_nLawnTutorialPage;
extern double g_dLawnCountdown;
extern double g_dLawnPlaytime;
extern double g_dLawnSkyTimer;
extern uint8_t g_bLawnSeedSelectionPending;
extern int32_t g_nLawnSeedChoice;  // the selected choice of the seed selection screen
extern std::vector<int32_t> g_LawnSeedChoices;
extern uint32_t g_hLawnMusic;
extern uint8_t g_bLawnMusicPaused;
extern uint8_t g_bLawnScoresSeeded;

void StartLawnDefence();
void StartLawnDefencePool();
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
