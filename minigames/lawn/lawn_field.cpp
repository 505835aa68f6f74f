/*
 * Moves, feeds, converts and draws the enemies that cross a grid of lanes from right to left,
 * together with the boss and the defender at the left end of each lane. Positions are fractional
 * columns, turned into screen coordinates by the geometry functions, and timed motion is scaled by
 * the frame time from g_LawnTimer. SetLawnGridGeometry and BuildLawnEnemyTypes have to run before
 * ResetLawnField, which relies on the lane count and the boss's table entry. In each frame
 * UpdateLawnEnemies steps and draws the enemies, then removes the dead, then adds the spawns
 * queued meanwhile.
 */
#include "minigames/lawn/lawn_field.h"

#include <algorithm>
#include <cmath>

#include "core/host_helpers.h"
#include "core/maths.h"
#include "core/queues.h"
#include "core/runtime_random.h"
#include "minigames/lawn/lawn_game.h"
#include "minigames/lawn/lawn_plants.h"

CFrameTimer g_LawnTimer;

namespace {

constexpr float kEnemyBaseSize = 0.1f;
constexpr double kEatRate = 25.0;  // health a second
constexpr double kChompInterval = 0.5;
constexpr double kDanceCallSeconds = 3.0;
constexpr double kDefenderSpeed = 4.0;  // columns a second
// Despite the name these are offsets, not gradients: LawnRoofHeight blends neighbouring entries
// and the result is added to screen Y, so the left columns sit lower.
constexpr float kRoofSlope[kLawnGridColumns] = {0.15f, 0.12f, 0.09f, 0.06f, 0.02f, 0.0f, 0.0f, 0.0f, 0.0f};

float Inv() { return static_cast<float>(GetInverseAspectRatio()); }

bool IsLaneUsed(int32_t lane) { return lane >= 0 && lane < g_Lawn.nLawnLanes; }

bool IsOnScreen(double x) { return LawnColumnToScreenX(static_cast<float>(x)) < 1.0f; }

// frame steps once per `seconds` of the clock, which runs at `rate`; past the last picture it starts again.
void AnimateEnemy(CLawnEnemy& enemy, double rate, double seconds) {
  const CLawnEnemyType& type = g_Lawn.LawnEnemyTypes[enemy.type];
  enemy.animTimer += GetLawnGameSpeed() * rate;
  // A loop, so that a long frame moves on several pictures: with 0.03 seconds a picture, 0.1 on
  // the timer advances three and leaves 0.01.
  while (enemy.animTimer > seconds) {
    ++enemy.frame;
    enemy.animTimer -= seconds;
  }
  if (enemy.frame >= static_cast<int32_t>(type.pictures.size())) enemy.frame = 0;
}

void DrawLawnEnemy(const CLawnEnemy& enemy) {
  const CLawnEnemyType& type = g_Lawn.LawnEnemyTypes[enemy.type];
  if (type.pictures.empty()) return;
  // An enemy whose type has fewer pictures than its frame number falls back to the first; a
  // negative frame becomes huge in the cast and does the same.
  const size_t frame = static_cast<size_t>(enemy.frame) < type.pictures.size() ? enemy.frame : 0;
  const float x = static_cast<float>(enemy.x) + enemy.offsetX;
  const float lane = static_cast<float>(enemy.lane) - (enemy.flying ? 0.5f : 0.0f) + enemy.offsetY;
  const float s = g_LawnDefenceLevel.sizeFactor;
  float width = kEnemyBaseSize * s * enemy.scaleX * type.width * Inv();
  // A negative width mirrors the picture, so a converted enemy faces the way it now walks.
  if (enemy.converted) width = -width;
  const float height = kEnemyBaseSize * s * enemy.scaleY * type.height;
  int red = type.tint[0], green = type.tint[1];
  if (enemy.converted) green = 0;
  if (enemy.stun > 0.0 || enemy.slow > 0.0) red = green = 0;  // blue: frozen
  const float cx = LawnColumnToScreenX(x), cy = LawnCellToScreenY(x, lane);
  DrawLawnPicture(type.pictures[frame], cx, cy, width, height, red, green, type.tint[2], type.tint[3]);
  if (g_LawnDefenceLevel.showChatNames && !enemy.user.empty()) {
    CTextStyle style;
    style.centre = 1;
    style.scale = 1.5f;
    QueueStyledText(&style, cx, cy - height / 2 - 0.03f, enemy.user.c_str());
  }
}

// The first enemy of the lane on the other side whose x lies in [from, to].
CLawnEnemy* FindEnemyToEat(const CLawnEnemy& eater, bool converted, double from, double to) {
  // Takes the first match in list order, which need not be the nearest one.
  for (CLawnEnemy& other : g_Lawn.LawnEnemies)
    if (&other != &eater && other.lane == eater.lane && (other.converted != 0) == converted && other.x >= from &&
        other.x <= to)
      return &other;
  return nullptr;
}

// Sounds at most once per half second of eating; a slowed enemy passes half the rate, so its
// chomps come a second apart.
void ChompSound(CLawnEnemy& enemy, double rate) {
  enemy.chompTimer += GetLawnGameSpeed() * rate;
  if (enemy.chompTimer > kChompInterval) {
    PlayLawnSound(RuntimeRand() % 2 ? "chomp.ogg" : "chomp2.ogg");
    enemy.chompTimer = 0.0;
  }
}

template <class Victim>
void Bite(Victim& health, double rate) {
  health -= static_cast<Victim>(GetLawnGameSpeed() * kEatRate * rate);
  if (health <= 0.001) PlayLawnSound("gulp.ogg");
}

// Whether the enemy ate this frame; the type of the plant it met, -1 for none.
bool LawnEnemyEatPlant(CLawnEnemy& enemy, int32_t& plantMet) {
  plantMet = -1;
  if (!IsLaneUsed(enemy.lane) || enemy.stun > 0.0) return false;
  const double rate = enemy.slow > 0.0 ? 0.5 : 1.0;
  // A converted enemy walks right, so it looks half a column to the right, and it bites enemies
  // but leaves plants alone.
  if (enemy.converted) {
    CLawnEnemy* victim = FindEnemyToEat(enemy, false, enemy.x, enemy.x + 0.5);
    if (victim == nullptr) return false;
    Bite(victim->health, rate);
    return true;
  }
  if (CLawnEnemy* victim = FindEnemyToEat(enemy, true, enemy.x - 0.5, enemy.x)) {
    ChompSound(enemy, rate);
    Bite(victim->health, rate);
    return true;
  }
  // A digging enemy eats after it has turned round, so its window also covers the half column to
  // its right. For the others at x = 3.3 the window is 2.8 to 3.3 and holds column 3; at x = 3.8
  // it holds no column and they walk on.
  const double reach = enemy.type == kLawnDigging ? enemy.x + 0.5 : enemy.x;
  for (int column = 0; column < kLawnGridColumns; ++column) {
    CLawnCell& cell = g_Lawn.LawnGrid[column][enemy.lane];
    if (!cell.HasPlant() || column < enemy.x - 0.5 || column > reach) continue;
    // The top of the stack is eaten first, so a plant standing on a pad or pot shields what is
    // under it.
    CLawnPlant& plant = cell.stack.back();
    plantMet = plant.type;
    const CLawnEnemyType& type = g_Lawn.LawnEnemyTypes[enemy.type];
    // The converter plant is used up at once, and the conversion counts as a kill. The check that
    // it is alive keeps a second enemy in the same frame from being converted by a plant already
    // spent.
    if (type.convertible && plant.type == kLawnConverterPlant && plant.IsAlive()) {
      plant.health = 0.0f;
      PlayLawnSound("gulp.ogg");
      PlayLawnSound("mindcontrolled.ogg");
      enemy.converted = 1;
      ++g_Lawn.nLawnKills;
      // Restarts the dancer's call clock, so three seconds later it calls helpers again, this time
      // converted ones.
      if (enemy.type == kLawnDancing) enemy.specialTimer = 0.0;
      return true;
    }
    // A permanent plant takes no damage, but returning true still holds the enemy in place.
    if (IsLawnPlantPermanent(plant.type)) return true;
    ChompSound(enemy, rate);
    Bite(plant.health, rate);
    return true;
  }
  return false;
}

void RunBungeeDrop(CLawnEnemy& enemy) {
  const double dt = GetLawnGameSpeed();
  // The clock splits the visit into phases: down during the first second, hanging during the next,
  // up during the third, then gone. The old value is kept so that the grab happens just in the
  // frame that crosses 2.0.
  const double before = enemy.animTimer;
  enemy.animTimer += enemy.slow > 0.0 ? dt * 0.5 : dt;
  enemy.offsetY = Lerp(-8.0f, -0.5f, static_cast<float>(std::min(enemy.animTimer, 1.0)));
  if (enemy.animTimer > 2.0) {
    enemy.offsetY = Lerp(-0.5f, -8.0f, static_cast<float>(enemy.animTimer - 2.0));
    const int column = static_cast<int>(enemy.x);
    if (before <= 2.0 && column >= 0 && column < kLawnGridColumns && IsLaneUsed(enemy.lane) &&
        g_Lawn.LawnGrid[column][enemy.lane].HasPlant()) {
      RemoveTopLawnPlant(g_Lawn.LawnGrid[column][enemy.lane]);
      PlayLawnSound("floop.ogg");
    }
    if (enemy.animTimer > 3.0) enemy.health = 0.0;
  }
  // It can be hit near the ground: with offsets from -8 to -0.5, that is from about 0.87 to 2.13
  // on its clock.
  enemy.targetable = enemy.offsetY > -1.5f;
}

void EndVault(CLawnEnemy& enemy) {
  // The enemy goes on as a plain walker with the health it has left, so it vaults once at most.
  enemy.type = kLawnXdd;
  enemy.frame = 0;
  enemy.specialTimer = 0.0;
  enemy.special = 0;
  enemy.offsetX = enemy.offsetY = 0.0f;
}

// Returns whether a vault is in progress this frame (the enemy then does not eat).
bool RunVault(CLawnEnemy& enemy) {
  // specialTimer is 0 while it walks and is set to 1.0 by UpdateLawnEnemy when it meets something
  // to jump. From there it runs at 1.5 a second up to 3.0, so a full jump lasts about 1.33
  // seconds, half rising and half falling.
  if (enemy.type != kLawnVaulting || enemy.specialTimer < 1.0) return false;
  enemy.specialTimer += GetLawnGameSpeed() * 1.5;
  const double b = enemy.specialTimer - 1.0;
  // A tall wall ends the jump after about 0.22 seconds. At level speed 1 the enemy has moved some
  // 0.22 columns by then, so it lands still within reach of the wall and starts eating it. A full
  // jump covers about 1.33 columns and clears the plant.
  const bool blocked = b > 0.33 && enemy.special;
  if (!blocked)
    enemy.offsetY = b <= 1.0 ? LerpSineEased(0.0f, -0.75f, static_cast<float>(b))
                             : LerpSineEased(-0.75f, 0.0f, static_cast<float>(b - 1.0));
  if (blocked || b >= 2.0) EndVault(enemy);
  return true;
}

void WalkEnemy(CLawnEnemy& enemy) {
  const CLawnEnemyType& type = g_Lawn.LawnEnemyTypes[enemy.type];
  // In columns a second: a type speed of 1 at level speed 1 gives half a column.
  double v = g_LawnDefenceLevel.speedFactor * type.speed * 0.5;
  if (enemy.stun > 0.0)
    v = 0.0;
  else if (enemy.slow > 0.0)
    v = 0.5 * type.speed * 0.5;  // slowed, whatever the level's speed
  // A converted enemy, or a digger that has come up at the left end, walks back to the right.
  if (enemy.converted || (enemy.type == kLawnDigging && enemy.special)) v = -v;
  enemy.x -= v * GetLawnGameSpeed();
  // The left screen edge lies beyond column -1, where the defender starts. With the default layout
  // and an inverse aspect ratio of 0.5625 it is near column -1.35, so a ready defender gets its
  // turn first. Flying enemies do not set it off.
  if (!enemy.converted && LawnColumnToScreenX(static_cast<float>(enemy.x)) < 0.0f) g_Lawn.bLawnGameOver = 1;
  if (IsLaneUsed(enemy.lane) && !enemy.flying && !enemy.converted && enemy.x < -1.0 &&
      g_Lawn.bLawnDefenderReady[enemy.lane])
    TriggerLawnDefender(enemy.lane);
}

void UpdateLawnEnemy(CLawnEnemy& enemy) {
  // The type indexes the table below, so an out-of-range one is ignored before any use.
  if (enemy.type < 0 || enemy.type >= kLawnEnemyTypeCount) return;
  const double dt = GetLawnGameSpeed();
  // Both clocks run on below zero; the tests elsewhere ask whether they are above zero.
  enemy.stun -= dt;
  enemy.slow -= dt;
  // The bungee enemy neither walks nor eats; its drop does all its work, and a stun freezes it
  // where it hangs.
  if (enemy.type == kLawnBungee) {
    if (enemy.stun <= 0.0) RunBungeeDrop(enemy);
    DrawLawnEnemy(enemy);
    return;
  }
  const double rate = enemy.stun > 0.0 ? 0.0 : enemy.slow > 0.0 ? 0.5 : 1.0;
  if (enemy.type == kLawnDancing) AnimateEnemy(enemy, rate, 0.03);
  if (enemy.type == kLawnVaulting) AnimateEnemy(enemy, rate, 0.04);
  // Picture 1 shows it under water or under ground. It follows the targetable flag left by the
  // previous frame, since that flag is renewed further down.
  if (enemy.type == kLawnDiving || enemy.type == kLawnDigging) enemy.frame = enemy.targetable ? 0 : 1;

  const CLawnEnemyType& type = g_Lawn.LawnEnemyTypes[enemy.type];
  if (type.isJesus) {
    if (!enemy.converted) g_Lawn.bLawnJesusOnField = 1;
    if (IsOnScreen(enemy.x)) {
      if (!g_Lawn.bLawnJesusSeen) {
        PlayLawnSound("jesus.mp3");
        g_Lawn.bLawnJesusSeen = 1;
      }
      if (type.isExtremeJesus) g_Lawn.bLawnExtremeJesusSeen = 1;
    }
  }

  const bool vaulting = RunVault(enemy);
  // Until it surfaces a digger passes under plants and enemies without eating.
  const bool buried = enemy.type == kLawnDigging && !enemy.special;
  enemy.eating = 0;
  bool ate = false;
  if (!vaulting && !buried) {
    int32_t plantMet = -1;
    ate = LawnEnemyEatPlant(enemy, plantMet);
    if (ate) {
      enemy.eating = 1;
      // The first contact starts the jump instead of a meal; RunVault takes over from the next
      // frame. Meeting a converted enemy leaves plantMet at -1, so that jump is not blocked.
      if (enemy.type == kLawnVaulting) {
        enemy.special = plantMet == kLawnTallWallPlant ? 1 : 0;
        enemy.specialTimer = 1.0;
        PlayLawnSound("polevault.ogg");
      }
    }
  }
  // An enemy either eats or walks in a frame. A jumping one skips the meal above, so it keeps
  // moving while in the air.
  if (!ate) WalkEnemy(enemy);

  // A diver can be hit while it eats or before it is properly on the lawn, and is submerged
  // otherwise.
  if (enemy.type == kLawnDiving) enemy.targetable = enemy.eating || enemy.x >= g_Lawn.nLawnColumns - 0.5;
  // A digger can be hit before it reaches the lawn, then tunnels left until it is past -0.5. There
  // special is set for good, which turns it round in WalkEnemy before it gets to the defender's
  // column at -1.
  if (enemy.type == kLawnDigging) {
    enemy.targetable = 0;
    if (enemy.x >= g_Lawn.nLawnColumns)
      enemy.targetable = 1;  // seen before it digs in
    else if (enemy.x < -0.5)
      enemy.special = 1;
    if (enemy.special) enemy.targetable = 1;
  }
  if (enemy.type == kLawnDancing && IsOnScreen(enemy.x) && enemy.stun <= 0.0) {
    enemy.specialTimer += dt;
    if (enemy.specialTimer > kDanceCallSeconds) {
      const bool converted = enemy.converted;
      // Queued rather than added, because the enemy list is being walked. Helpers asked for above
      // the first lane or below the last are dropped by SpawnLawnEnemyAt, so no lane check is
      // needed here.
      QueueLawnSpawn(enemy.x, enemy.lane - 1, kLawnXdd, converted);
      QueueLawnSpawn(enemy.x, enemy.lane + 1, kLawnXdd, converted);
      QueueLawnSpawn(enemy.x - 1.0, enemy.lane, kLawnXdd, converted);
      QueueLawnSpawn(enemy.x + 1.0, enemy.lane, kLawnXdd, converted);
      PlayLawnSound("watchmyfeet.mp3");
      enemy.specialTimer = -9999.0;  // once, unless a conversion sets the clock back
    }
  }
  DrawLawnEnemy(enemy);
}

void DrawBossHealthBar(const CLawnEnemy& boss) {
  const float inv = Inv();
  DrawLawnRectCentred(0.5f, 0.9f, 0.5f * inv, 0.032f, 0, 0, 0, 255);
  const float left = 0.5f - 0.25f * inv;
  const float base = static_cast<float>(g_Lawn.LawnEnemyTypes[kLawnBossType].health);
  // A base of zero gives an empty bar instead of a division by zero.
  const float fill = base > 0.0f ? static_cast<float>(boss.health) / base : 0.0f;
  // Blue 200: the queue takes the first colour as blue.
  DrawLawnRect(left, 0.9f - 0.016f, Lerp(left, 0.5f + 0.25f * inv, fill), 0.9f + 0.016f, 200, 0, 0, 255);
}

void SetType(int id, const char* display, const char* chat, int32_t health, float speed, float width, float height) {
  CLawnEnemyType& type = g_Lawn.LawnEnemyTypes[id];
  // The reset to defaults also empties the picture list, so building the table again does not pile
  // up duplicates. Exceptions and pictures therefore have to be set after this call.
  type = CLawnEnemyType{};
  type.displayName = display;
  type.chatName = chat;
  type.health = health;
  type.speed = speed;
  type.width = width;
  type.height = height;
}

}  // namespace

bool CLawnCell::HasPlantOfType(int32_t type) const {
  return std::any_of(stack.begin(), stack.end(), [type](const CLawnPlant& p) { return p.type == type; });
}

// False for an empty cell as well as for one holding just a pad or a pot.
bool CLawnCell::HasPlantBesidesPadAndPot() const {
  return std::any_of(stack.begin(), stack.end(),
                     [](const CLawnPlant& p) { return p.type != kLawnPadPlant && p.type != kLawnPotPlant; });
}

// Puts the plant on top without checking whether it may stand there. The place comes from the
// cell's own column and lane, which ClearLawnGrid fills in. The reference points into the stack,
// so do not keep it once the stack changes.
CLawnPlant& CLawnCell::AddPlant(int32_t type) {
  CLawnPlant& plant = stack.emplace_back();
  plant.type = type;
  plant.health = GetLawnPlantHealth(type);
  plant.column = column;
  plant.lane = lane;
  return plant;
}

void CLawnCell::RemoveDeadPlants() {
  // The search starts afresh after each erase, since erasing can invalidate the iterator; the
  // plants that remain keep their order.
  for (auto dead = std::find_if(stack.begin(), stack.end(), [](const CLawnPlant& p) { return !p.IsAlive(); });
       dead != stack.end();
       dead = std::find_if(stack.begin(), stack.end(), [](const CLawnPlant& p) { return !p.IsAlive(); }))
    stack.erase(dead);
}

bool CLawnEnemy::IsAlive() const {
  // A converted enemy that has walked off the right side counts as dead, so the normal sweep
  // removes it.
  if (converted && LawnColumnToScreenX(static_cast<float>(x)) > 1.1f) return false;
  return health > 0.001;
}

// This is the frame's time step in seconds, so multiplying a rate per second by it gives the
// change for this frame.
double GetLawnGameSpeed() { return g_LawnTimer.delta; }

namespace {
// Found once: a picture's entry never moves.
const CLawnPicture* WhitePicture() {
  static const CLawnPicture* const kWhite = LawnPicture("white");
  return kWhite;
}
}  // namespace

void DrawLawnRect(float left, float top, float right, float bottom, int c1, int c2, int c3, int alpha) {
  // The queue wants both horizontal edges before the vertical ones, unlike this function's own
  // parameters.
  QueueImageByEdgesAlt(WhitePicture()->texture, left, right, top, bottom, c1, c2, c3, alpha);
}

void DrawLawnRectCentred(float cx, float cy, float width, float height, int red, int green, int blue, int alpha) {
  QueueImageCentred(WhitePicture()->texture, cx, cy, width, height, red, green, blue, alpha);
}

void DrawLawnPicture(const CLawnPicture* picture, float cx, float cy, float width, float height, int red, int green,
                     int blue, int alpha) {
  if (picture == nullptr || picture->texture == nullptr) return;
  QueueImageCentred(picture->texture, cx, cy, width, height, red, green, blue, alpha);
}

// Squeezes x towards the screen's centre, which stays put: with an inverse aspect ratio of 0.5625,
// 0.1 becomes 0.275.
float LawnAspectX(float x) { return (x - 0.5f) * Inv() + 0.5f; }

float LawnColumnToScreenX(float column) { return LawnAspectX(g_Lawn.fLawnLeftX + g_Lawn.fLawnColumnWidth * column); }

float LawnCellToScreenY(float column, float lane) {
  return g_Lawn.fLawnTopY + g_Lawn.fLawnLaneHeight * lane + LawnRoofHeight(column);
}

float LawnRoofHeight(float column) {
  if (!g_LawnDefenceLevel.roofLevel) return 0.0f;
  if (column <= 0.0f) return kRoofSlope[0];
  // Besides giving the flat end of the roof, this keeps left + 1 inside the table below. In
  // between the value is blended: column 1.5 lies between 0.12 and 0.09 and gives 0.105.
  if (column >= kLawnGridColumns - 1) return 0.0f;
  const int left = static_cast<int>(column);
  return Lerp(kRoofSlope[left], kRoofSlope[left + 1], column - static_cast<float>(left));
}

bool IsLawnWaterLane(int32_t lane) { return g_LawnDefenceLevel.poolLevel && (lane == 2 || lane == 3); }

void SetLawnGridGeometry() {
  const CLawnDefenceLevel& level = g_LawnDefenceLevel;
  // The smaller lane height makes room at the bottom: six pool lanes put the last one at 0.23 + 5
  // * 0.142 = 0.94. On the roof five lanes end at 0.798, and the largest roof offset brings that
  // to 0.948.
  const bool tight = level.poolLevel || level.roofLevel;
  g_Lawn.nLawnLanes = level.poolLevel ? 6 : 5;
  g_Lawn.nLawnColumns = kLawnGridColumns;
  g_Lawn.fLawnColumnWidth = tight ? 0.137f : 0.14f;
  g_Lawn.fLawnLaneHeight = tight ? 0.142f : 0.16f;
  g_Lawn.fLawnLeftX = tight ? -0.19f : -0.2f;
  g_Lawn.fLawnTopY = 0.23f;
}

void ClearLawnGrid() {
  // Covers the whole grid, including lanes this level does not use, so nothing is left over from a
  // level with more lanes.
  for (int column = 0; column < kLawnGridColumns; ++column)
    for (int lane = 0; lane < kLawnGridLanes; ++lane) {
      CLawnCell& cell = g_Lawn.LawnGrid[column][lane];
      cell.column = column;
      cell.lane = lane;
      cell.usable = 1;
      cell.Clear();
    }
}

// Reads the boss health and the detail setting from the level, so the level has to be chosen
// first.
void BuildLawnEnemyTypes() {
  // A fresh table each game: the pool level's unlocks and caps do not carry over into a game on the default level.
  SetType(kLawnXdd, "xdd", "xdd", 100, 1.0f, 1.5f, 1.0f);
  SetType(kLawnFast, "fast xdd", "fast", 100, 2.0f, 1.0f, 1.0f);
  SetType(kLawnMedium, "medium xdd", "medium", 200, 0.75f, 1.5f, 1.0f);
  SetType(kLawnHeavy, "heavy xdd", "heavy", 300, 1.0f, 1.5f, 1.0f);
  SetType(kLawnDancing, "dancing xdd", "dancing", 300, 1.0f, 1.5f, 1.0f);
  SetType(kLawnDiving, "diving xdd", "diving", 200, 1.0f, 1.5f, 1.0f);
  SetType(kLawnDigging, "digging xdd", "digging", 200, 1.0f, -1.5f, 1.0f);
  SetType(kLawnVaulting, "vaulting xdd", "vaulting", 200, 2.0f, 1.5f, 1.0f);
  SetType(kLawnBalloon, "balloon xdd", "balloon", 100, 1.0f, 1.5f, 1.5f);
  SetType(kLawnJesus, "Griefer Jesus", "jesus", 5000, 0.33f, 1.5f, 1.5f);
  SetType(kLawnExtremeJesus, "Extreme Griefer Jesus", "extreme jesus", 15000, 0.75f, 1.5f, 1.5f);
  SetType(kLawnBungee, "bungee xdd", "bungee", 500, 0.0f, 1.5f, 16.0f);
  SetType(kLawnBossType, "", "", static_cast<int32_t>(g_LawnDefenceLevel.bossHealth), 0.0f, 6.0f, 4.0f);
  CLawnEnemyType* t = g_Lawn.LawnEnemyTypes.data();
  t[kLawnDancing].maxAlive = 2;
  t[kLawnDiving].land = 0;
  t[kLawnDigging].water = 0;
  t[kLawnDigging].convertible = 0;
  t[kLawnDigging].flagE = 0;
  t[kLawnVaulting].maxAlive = 2;
  t[kLawnVaulting].water = 0;
  t[kLawnVaulting].convertible = 0;
  t[kLawnJesus].isJesus = 1;
  t[kLawnJesus].flagB = 1;
  t[kLawnExtremeJesus].isJesus = 1;
  t[kLawnExtremeJesus].isExtremeJesus = 1;
  t[kLawnExtremeJesus].convertible = 0;
  // Both Jesus types use the same picture; dropping green and blue sets this one apart.
  t[kLawnExtremeJesus].tint[1] = t[kLawnExtremeJesus].tint[2] = 0;
  t[kLawnBungee].convertible = 0;
  t[kLawnBungee].cooldown = 30.0f;
  t[kLawnBossType].convertible = 0;
  t[kLawnBossType].cooldown = 30.0f;

  const auto pictures = [](int id, std::initializer_list<const char*> names) {
    for (const char* name : names) g_Lawn.LawnEnemyTypes[id].pictures.push_back(LawnPicture(name));
  };
  const auto numbered = [](int id, const char* name, int last) {
    for (int n = 1; n <= last; ++n) g_Lawn.LawnEnemyTypes[id].pictures.push_back(LawnPicture(name, n));
  };
  pictures(kLawnXdd, {"xdd"});
  pictures(kLawnFast, {"xdx"});
  pictures(kLawnMedium, {"ddx"});
  pictures(kLawnHeavy, {"xpp"});
  // At 0.03 seconds a picture the full set loops in 1.92 seconds and the short one in 0.48.
  numbered(kLawnDancing, "xdding", g_LawnDefenceLevel.lowDetail ? 16 : 64);
  pictures(kLawnDiving, {"xddaqua", "xddaqua2"});
  pictures(kLawnDigging, {"xdd", "xdddig"});
  numbered(kLawnVaulting, "xdders", 12);
  pictures(kLawnBalloon, {"xddBalloon", "xdd"});
  pictures(kLawnJesus, {"SpawnExtremeGrieferJesus"});
  pictures(kLawnExtremeJesus, {"SpawnExtremeGrieferJesus"});
  pictures(kLawnBungee, {"xddbungee"});
  pictures(kLawnBossType, {"xddwicked"});
}

void AddLawnPoints(int32_t n) {
  PlayLawnSound("points.ogg");
  g_Lawn.nLawnPoints += n;
}

// Appends to the enemy list straight away, so code that runs while the enemies are being stepped
// has to use QueueLawnSpawn instead. An unused lane or unknown type is dropped silently.
void SpawnLawnEnemyAt(double x, int32_t lane, int32_t type, bool converted, const char* user) {
  if (!IsLaneUsed(lane) || type < 0 || type >= kLawnEnemyTypeCount) return;
  CLawnEnemy enemy;
  enemy.x = x;
  enemy.lane = lane;
  enemy.type = type;
  enemy.health = g_Lawn.LawnEnemyTypes[type].health * static_cast<double>(g_LawnDefenceLevel.healthFactor);
  enemy.converted = converted;
  if (user != nullptr) enemy.user = user;
  if (type == kLawnBalloon) {
    enemy.flying = 1;
    PlayLawnSound("ballooninflate.ogg");
  }
  g_Lawn.LawnEnemyTypes[type].sinceSpawn = 0.0;
  g_Lawn.LawnEnemies.push_back(std::move(enemy));
}

void QueueLawnSpawn(double x, int32_t lane, int32_t type, bool converted) {
  g_Lawn.LawnSpawnQueue.push_back({static_cast<float>(x), lane, type, static_cast<uint8_t>(converted)});
}

void UpdateLawnEnemies() {
  // Cleared before the walk because each unconverted Jesus sets it again while being stepped.
  g_Lawn.bLawnJesusOnField = 0;
  g_Lawn.bLawnEnemiesStepping = 1;
  // By index: nothing is appended during the walk (spawns are queued), so the list does not move under it.
  for (size_t i = 0; i < g_Lawn.LawnEnemies.size(); ++i) UpdateLawnEnemy(g_Lawn.LawnEnemies[i]);
  // A second drawing puts these above the enemies that were drawn after them.
  for (const CLawnEnemy& enemy : g_Lawn.LawnEnemies)
    if (enemy.type >= 0 && enemy.type < kLawnEnemyTypeCount && g_Lawn.LawnEnemyTypes[enemy.type].isJesus)
      DrawLawnEnemy(enemy);
  if (CLawnEnemy* boss = GetLawnBoss()) {
    UpdateLawnEnemy(*boss);
    DrawBossHealthBar(*boss);
  }
  g_Lawn.bLawnEnemiesStepping = 0;
  // The dead leave after all steps are done, since erasing during the walk would shift the
  // indexes. Queued spawns come after this and take their first step in the next frame.
  std::erase_if(g_Lawn.LawnEnemies, [](const CLawnEnemy& enemy) { return !enemy.IsAlive(); });
  for (const CLawnSpawnRequest& request : g_Lawn.LawnSpawnQueue)
    SpawnLawnEnemyAt(request.x, request.lane, request.type, request.converted, nullptr);
  g_Lawn.LawnSpawnQueue.clear();
}

// The boss lives outside the enemy list, and null means there is none or it is dead, so callers
// have to check.
CLawnEnemy* GetLawnBoss() {
  return g_LawnDefenceLevel.bossLevel && g_Lawn.LawnBoss.IsAlive() ? &g_Lawn.LawnBoss : nullptr;
}

// Needs the lane and column counts and the type table in place. The boss stands one column beyond
// the last, in lane 2 of five or 3 of six.
void PlaceLawnBoss() {
  g_Lawn.LawnBoss = CLawnEnemy{};
  g_Lawn.LawnBoss.x = g_Lawn.nLawnColumns;
  g_Lawn.LawnBoss.lane = g_Lawn.nLawnLanes / 2;
  g_Lawn.LawnBoss.type = kLawnBossType;
  g_Lawn.LawnBoss.health =
      g_Lawn.LawnEnemyTypes[kLawnBossType].health * static_cast<double>(g_LawnDefenceLevel.healthFactor);
}

// The lane is used as an index unchecked, so callers must pass one in use. Clearing the ready flag
// is what lets RunLawnDefender move it.
void TriggerLawnDefender(int32_t lane) {
  PlayLawnSound("lawnmower.ogg");
  g_Lawn.dLawnDefenderX[lane] = -1.0;
  g_Lawn.bLawnDefenderReady[lane] = 0;
}

void ReadyLawnDefenders() {
  for (int lane = 0; lane < kLawnGridLanes; ++lane) {
    g_Lawn.bLawnDefenderReady[lane] = IsLaneUsed(lane);
    g_Lawn.dLawnDefenderX[lane] = -1.0;
  }
}

void RunLawnDefender() {
  const double dt = GetLawnGameSpeed();
  for (int lane = 0; lane < g_Lawn.nLawnLanes; ++lane) {
    double& front = g_Lawn.dLawnDefenderX[lane];
    // Skips a defender still waiting and one that has already left the screen.
    if (g_Lawn.bLawnDefenderReady[lane] || LawnColumnToScreenX(static_cast<float>(front)) >= 1.1f) continue;
    for (CLawnEnemy& enemy : g_Lawn.LawnEnemies)
      if (enemy.lane == lane && !enemy.converted && !enemy.flying && enemy.x < front) {
        enemy.health = 0.0;  // no kill counted
        PlayLawnSplat();
      }
    front += kDefenderSpeed * dt;
    // In a water lane it stops short of the first column, and the huge position makes it count as
    // gone from then on.
    if (IsLawnWaterLane(lane) && front > -0.25) front = 9999.0;  // sinks
  }
  DrawLawnDefenders();
}

void DrawLawnDefenders() {
  const float inv = Inv();
  static const CLawnPicture* const kDefender = LawnPicture("Widega");
  for (int lane = 0; lane < g_Lawn.nLawnLanes; ++lane) {
    const float column = g_Lawn.bLawnDefenderReady[lane] ? -1.0f : static_cast<float>(g_Lawn.dLawnDefenderX[lane]);
    if (!g_Lawn.bLawnDefenderReady[lane] && LawnColumnToScreenX(column) >= 1.0f) continue;
    DrawLawnPicture(kDefender, LawnColumnToScreenX(column), LawnCellToScreenY(column, static_cast<float>(lane)) + 0.01f,
                    0.15f * inv, 0.05f, 255, 255, 255, 255);
  }
}

// The grid and the defenders are reset, and the boss on a boss level; the enemy list and the spawn
// queue are left as they are.
void ResetLawnField() {
  ClearLawnGrid();
  ReadyLawnDefenders();
  if (g_LawnDefenceLevel.bossLevel) PlaceLawnBoss();
}
