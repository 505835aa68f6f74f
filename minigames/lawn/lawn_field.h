#pragma once
// The lawn-defence playing field: 9 columns by 5 or 6 lanes drawn over the held world, the enemies that walk from
// the right towards the house, their eating and the lanes' last-line defenders. Positions are in columns (x) and
// lanes, screen positions in fractions of the screen. Every rate is per second of the game's own frame timer
// (g_LawnTimer, clamped at 1/15 s a frame: below 15 fps the game slows down rather than jump).
#include <cstdint>
#include <string>
#include <vector>

#include "core/frame_timer.h"
#include "minigames/lawn/lawn_level.h"

inline constexpr int kLawnGridColumns = 9;
inline constexpr int kLawnGridLanes = 6;
inline constexpr int kLawnEnemyTypeCount = 13;

// Plant ids the field itself knows.
inline constexpr int kLawnPadPlant = 13;     // OMEGALULpad: plants stand on water on it
inline constexpr int kLawnTallWallPlant = 15;
inline constexpr int kLawnConverterPlant = 10;  // monkaChrist
inline constexpr int kLawnPotPlant = 23;     // TABLE: plants stand on the roof on it

// Enemy type ids.
enum eLawnEnemy : int32_t {
  kLawnXdd = 0, kLawnFast = 1, kLawnMedium = 2, kLawnHeavy = 3, kLawnDancing = 4, kLawnDiving = 5, kLawnDigging = 6,
  kLawnVaulting = 7, kLawnBalloon = 8, kLawnJesus = 9, kLawnExtremeJesus = 10, kLawnBungee = 11, kLawnBossType = 12,
};

struct CLawnPlant {
  int32_t type = -1;
  float health = 0.0f;
  int32_t column = 0, lane = 0;
  float scaleX = 1.0f, scaleY = 1.0f;
  float offsetX = 0.0f, offsetY = 0.0f;  // in columns and lanes
  int32_t frame = 0;
  uint8_t state[256] = {};  // the behaviour's timers (minigames/lawn/lawn_plants.h)

  bool IsAlive() const { return type != -1 && health > 0.001f; }
};

struct CLawnCell {
  uint8_t usable = 1;
  int32_t column = 0, lane = 0;
  std::vector<CLawnPlant> stack;  // bottom first; the last is the top plant

  bool HasPlant() const { return !stack.empty(); }
  bool HasPlantOfType(int32_t type) const;
  // A plant other than a pad or a pot.
  bool HasPlantBesidesPadAndPot() const;
  CLawnPlant& AddPlant(int32_t type);
  void RemoveDeadPlants();
  void Clear() { stack.clear(); }
};

struct CLawnEnemyType {
  int32_t health = 100;
  float speed = 1.0f;  // 0.5 x speed columns a second
  uint8_t tint[4] = {255, 255, 255, 255};  // red, green, blue, alpha
  float width = 1.0f;  // negative mirrors
  float height = 1.0f;
  uint8_t isJesus = 0;
  uint8_t flagB = 0;
  uint8_t isExtremeJesus = 0;
  uint8_t convertible = 1;
  uint8_t flagE = 1;
  std::vector<const CLawnPicture*> pictures;
  uint8_t spawnAllowed = 0;
  uint8_t water = 1;
  uint8_t land = 1;
  int32_t maxAlive = -1;    // not above 0: no cap
  float cooldown = -1.0f;   // seconds after the type's last spawn before a wave picks it again
  double sinceSpawn = 999999.0;
  std::string displayName;
  std::string chatName;  // empty: chat cannot send it
};

struct CLawnEnemy {
  double x = 0.0;
  int32_t lane = 0;
  int32_t type = 0;
  double health = 0.0;
  double chompTimer = 0.0;
  int32_t frame = 0;
  double animTimer = 0.0;    // the bungee's drop clock
  double specialTimer = 0.0;  // vault progress, dance clock
  int32_t special = 0;        // vaulting: the vault is blocked; digging: surfaced
  uint8_t converted = 0;      // on the player's side: walks right and eats enemies
  uint8_t eating = 0;
  uint8_t targetable = 1;
  uint8_t flying = 0;
  float offsetX = 0.0f, offsetY = 0.0f;
  float scaleX = 1.0f, scaleY = 1.0f;
  double stun = 0.0;
  double slow = 0.0;
  std::string user;

  bool IsAlive() const;
};

struct CLawnSpawnRequest {
  float x;
  int32_t lane;
  int32_t type;
  uint8_t converted;
};

extern CFrameTimer g_LawnTimer;

// dt of this frame.
double GetLawnGameSpeed();

// Rectangles with the plain "white" picture. DrawLawnRect hands c1, c2, c3 to the queue as they come, which takes
// them as blue, green and red.
void DrawLawnRect(float left, float top, float right, float bottom, int c1, int c2, int c3, int alpha);
void DrawLawnRectCentred(float cx, float cy, float width, float height, int red, int green, int blue, int alpha);
// A picture centred, coloured; nothing for a missing picture.
void DrawLawnPicture(const CLawnPicture* picture, float cx, float cy, float width, float height, int red, int green,
                     int blue, int alpha);

// Geometry.
float LawnAspectX(float x);
float LawnColumnToScreenX(float column);
float LawnCellToScreenY(float column, float lane);
float LawnRoofHeight(float column);
bool IsLawnWaterLane(int32_t lane);
// Lanes, column widths and offsets by level; every cell emptied, usable, with its place.
void SetLawnGridGeometry();
void ClearLawnGrid();

void BuildLawnEnemyTypes();
void AddLawnPoints(int32_t n);
void SpawnLawnEnemyAt(double x, int32_t lane, int32_t type, bool converted, const char* user);
void QueueLawnSpawn(double x, int32_t lane, int32_t type, bool converted);
void UpdateLawnEnemies();
// The boss on a boss level while it lives, else null.
CLawnEnemy* GetLawnBoss();
// A fresh boss at the right edge, in the middle lane.
void PlaceLawnBoss();
void TriggerLawnDefender(int32_t lane);
void ReadyLawnDefenders();
// Runs the triggered defenders, then draws them all.
void RunLawnDefender();
void DrawLawnDefenders();
// The field of a new game's record: every cell with its place, the defenders ready, the boss on a boss level.
void ResetLawnField();
