/*
 * Runs and draws the plants, and keeps the seed bar they are bought from. DrawLawnGrid is also the
 * plants' update step: for each cell it calls the behaviour of each plant in the stack, draws the
 * plant, and then removes the dead ones. Behaviours keep their clocks in the plant's raw state
 * bytes and act on the enemies through projectiles or direct damage. BuildLawnPlantTypes has to
 * fill the type table after the level is chosen and before plants are placed or drawn.
 * PlaceLawnPlant takes the selected packet, checks packet, cell and ground, and then charges the
 * points and starts the recharge.
 */
#include "minigames/lawn/lawn_plants.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/host_helpers.h"
#include "core/input.h"
#include "core/queues.h"
#include "core/runtime_random.h"
#include "minigames/lawn/lawn_game.h"
#include "minigames/lawn/lawn_projectiles.h"

CLawnPlantType g_LawnPlantTypes[kLawnPlantTypeCount];

namespace {

// The behaviour state's layout.
constexpr int kTimer = 0;       // seconds since the last action; the biter's chewing left
constexpr int kInterval = 4;    // seconds between actions
constexpr int kStarted = 8;     // the interval was set
// A four-byte float like the timer and the interval, so the state must hold at least 16 bytes; the
// started flag at 8 is a single byte.
constexpr int kSecondTimer = 12;  // animation, second shot, growth

constexpr float kShotDamage = 50.01f;
constexpr float kWeakShotDamage = 25.01f;
constexpr double kShotSpeed = 2.0;
constexpr double kSecondShotDelay = 0.33;
constexpr double kGrowSeconds = 90.0;
constexpr double kFuseSeconds = 1.5;
constexpr float kPlantSize = 0.1f;
constexpr float kPacketSpacing = 0.17f;
constexpr float kPacketY = 0.07f;
constexpr float kHighlightSize = 0.125f;
// Plant ids, so they must follow the numbering in BuildLawnPlantTypes. GiveGiftPacket offers just
// those the bar lacks.
constexpr int32_t kGiftPlants[] = {0, 2, 3, 4, 5, 7, 9};
constexpr int32_t kGiftEnemies[] = {kLawnXdd, kLawnFast, kLawnMedium, kLawnDancing};

float Inv() { return static_cast<float>(GetInverseAspectRatio()); }
bool PadLast() { return GetLastInputDevice() == 1; }

float Get(const CLawnPlant& plant, int offset) {
  float value;
  // The state is plain bytes, and copying avoids the alignment and aliasing trouble of reading it
  // through a float pointer.
  std::memcpy(&value, plant.state + offset, sizeof value);
  return value;
}
void Set(CLawnPlant& plant, int offset, float value) { std::memcpy(plant.state + offset, &value, sizeof value); }
void Add(CLawnPlant& plant, int offset, double value) {
  Set(plant, offset, Get(plant, offset) + static_cast<float>(value));
}
float Dt() { return static_cast<float>(GetLawnGameSpeed()); }

// The first call sets the interval; returns whether this is it.
bool Start(CLawnPlant& plant, float interval) {
  // The flag is not cleared again here, so the first caller's interval wins and later calls change
  // nothing.
  if (plant.state[kStarted]) return false;
  plant.state[kStarted] = 1;
  Set(plant, kInterval, interval);
  return true;
}

CLawnCell& CellOf(const CLawnPlant& plant) { return g_Lawn.LawnGrid[plant.column][plant.lane]; }

float Lift(const CLawnPlant& plant) { return GetLawnPlantLift(CellOf(plant), plant.type); }

// The shooters' clock: true when the timer is past the interval (the plant may fire).
bool ShotDue(CLawnPlant& plant) {
  Start(plant, 1.0f);
  // The clock keeps running past the interval while there is no target, so a plant that has waited
  // fires as soon as an enemy appears.
  Add(plant, kTimer, Dt());
  return Get(plant, kTimer) > Get(plant, kInterval);
}

void Reload(CLawnPlant& plant) {
  Set(plant, kTimer, 0.0f);
  // Gives 1.00 to 1.09 seconds, for example 1.07 when the remainder is 7, so plants set down
  // together drift out of step.
  Set(plant, kInterval, 1.0f + static_cast<float>(RuntimeRand() % 10) * 0.01f);
}

// The lane is passed apart from the plant because the triple shooter also fires into its
// neighbours' lanes. The plant's lift goes along so that a shot from a pad or pot starts at the
// drawn height.
void Shoot(const CLawnPlant& plant, int32_t lane, double vx, float damage, bool high) {
  CLawnProjectile shot;
  shot.x = plant.column;
  shot.lane = lane;
  shot.extraHeight = Lift(plant);
  shot.vx = vx;
  shot.damage = damage;
  shot.high = high;
  AddLawnProjectile(shot);
}

bool HasTargetAhead(const CLawnPlant& plant) {
  return HasLawnEnemyAhead(static_cast<float>(plant.column), plant.lane, false);
}

void ShootAhead(CLawnPlant& plant, float damage) {
  // ShotDue must stay on the left: it advances the clock, and behind the target test the clock
  // would stand still whenever the lane is empty.
  if (ShotDue(plant) && HasTargetAhead(plant)) {
    Shoot(plant, plant.lane, kShotSpeed, damage, false);
    Reload(plant);
  }
}

void ShooterBehaviour(CLawnPlant& plant) { ShootAhead(plant, kShotDamage); }

void WeakShooterBehaviour(CLawnPlant& plant) { ShootAhead(plant, kWeakShotDamage); }

void BackwardsShooterBehaviour(CLawnPlant& plant) {
  if (ShotDue(plant) && HasLawnEnemyBehind(static_cast<float>(plant.column), plant.lane)) {
    Shoot(plant, plant.lane, -kShotSpeed, kShotDamage, false);
    Reload(plant);
  }
}

void HighShooterBehaviour(CLawnPlant& plant) {
  if (!ShotDue(plant)) return;
  const float x = static_cast<float>(plant.column);
  // A high target takes precedence over a ground one. With neither, the function returns before
  // Reload, so the shot stays due.
  if (HasLawnEnemyAhead(x, plant.lane, true))
    Shoot(plant, plant.lane, kShotSpeed, kShotDamage, true);
  else if (HasLawnEnemyAhead(x, plant.lane, false))
    Shoot(plant, plant.lane, kShotSpeed, kShotDamage, false);
  else
    return;
  Reload(plant);
}

void DoubleShooterBehaviour(CLawnPlant& plant) {
  // This Start has to come before the one in ShotDue, which would otherwise use up the first call
  // and leave the second shot's clock unset. The large negative value means that no second shot is
  // pending.
  if (Start(plant, 1.0f)) Set(plant, kSecondTimer, -999999.0f);
  Add(plant, kSecondTimer, Dt());
  // The second shot follows 0.33 seconds after the first without looking for a target again. The
  // reload takes at least a second, so it is normally gone before the next pair begins.
  if (Get(plant, kSecondTimer) > kSecondShotDelay) {
    Shoot(plant, plant.lane, kShotSpeed, kShotDamage, false);
    Set(plant, kSecondTimer, -999999.0f);
  }
  if (ShotDue(plant) && HasTargetAhead(plant)) {
    Shoot(plant, plant.lane, kShotSpeed, kShotDamage, false);
    Reload(plant);
    Set(plant, kSecondTimer, 0.0f);
  }
}

void TripleShooterBehaviour(CLawnPlant& plant) {
  const float x = static_cast<float>(plant.column);
  const int32_t lane = plant.lane;
  if (ShotDue(plant) && (HasLawnEnemyAhead(x, lane - 1, false) || HasLawnEnemyAhead(x, lane, false) ||
                         HasLawnEnemyAhead(x, lane + 1, false))) {
    // One enemy in any of the three lanes is enough to fire into all three.
    for (int32_t l = lane - 1; l <= lane + 1; ++l) Shoot(plant, l, kShotSpeed, kShotDamage, false);
    Reload(plant);
    // A timer above 0 marks the animation as running, so a tiny value starts it. A volley during a
    // running animation does not restart it.
    if (Get(plant, kSecondTimer) <= 0.0f) Set(plant, kSecondTimer, 0.0001f);
  }
  if (Get(plant, kSecondTimer) > 0.0f || plant.frame > 0) {
    Add(plant, kSecondTimer, Dt());
    // Each picture lasts 0.03 seconds: at 0.1 seconds frame 3 shows, and 60 pictures take 1.8
    // seconds, longer than a reload. Past the last picture both frame and timer return to 0, which
    // ends the animation.
    plant.frame = static_cast<int32_t>(Get(plant, kSecondTimer) / 0.03f);
    if (plant.frame >= static_cast<int32_t>(g_LawnPlantTypes[plant.type].pictures.size())) {
      plant.frame = 0;
      Set(plant, kSecondTimer, 0.0f);
    }
  }
}

void ShyShooterBehaviour(CLawnPlant& plant) {
  // While an enemy is near, the plant is drawn at a quarter of its height and returns before
  // ShotDue, so its reload clock stops too.
  if (HasLawnEnemyNear(static_cast<float>(plant.column), plant.lane, 4.0f)) {
    plant.scaleY = 0.25f;
    plant.offsetY = 0.25f;
    return;
  }
  plant.scaleY = 1.0f;
  plant.offsetY = 0.0f;
  ShooterBehaviour(plant);
}

// Columns a second the enemy walks now.
double WalkingSpeed(const CLawnEnemy& enemy) {
  const double speed = g_Lawn.LawnEnemyTypes[enemy.type].speed;
  // Stun is tested before slow because the freezer sets both. With a type speed of 1 and a level
  // factor of 1, an enemy covers 0.5 columns a second, 0.25 when slowed and 0 when stunned.
  if (enemy.stun > 0.0) return 0.0;
  if (enemy.slow > 0.0) return 0.5 * speed * 0.5;
  return g_LawnDefenceLevel.speedFactor * speed * 0.5;
}

void LobberBehaviour(CLawnPlant& plant) {
  if (!ShotDue(plant)) return;
  const CLawnEnemy* target = FindLawnTargetAhead(static_cast<float>(plant.column), plant.lane);
  if (target == nullptr) return;
  // Where the target will be when the lob comes down, two seconds on.
  const double landing = target->x - (target->eating ? 0.0 : 2.0 * WalkingSpeed(*target));
  // An enemy at 5.0 walking 0.5 columns a second gives a landing at 4.0, which a plant in column 3
  // can reach. If the landing is not ahead of the plant, no lob is made but the reload below still
  // runs.
  if (plant.column < landing) {
    CLawnProjectile lob;
    lob.x = plant.column;
    lob.lane = plant.lane;
    lob.extraHeight = Lift(plant);
    lob.kind = kLawnLobbed;
    lob.lobStartX = static_cast<float>(plant.column);
    lob.lobTargetX = static_cast<float>(landing);
    lob.damage = kShotDamage;
    AddLawnProjectile(lob);
  }
  Reload(plant);
}

void Produce(CLawnPlant& plant, int32_t points) {
  Start(plant, 3.0f);
  Add(plant, kTimer, Dt());
  // The first points come after three seconds, later ones after 0 to 19 whole seconds. With
  // plantsProduce off the clock runs on but nothing is paid.
  if (Get(plant, kTimer) > Get(plant, kInterval) && g_LawnDefenceLevel.plantsProduce) {
    AddLawnPoints(points);
    Set(plant, kTimer, 0.0f);
    Set(plant, kInterval, static_cast<float>(RuntimeRand() % 20));  // 0 produces again the next frame
  }
}

void ProducerBehaviour(CLawnPlant& plant) { Produce(plant, 25); }

void GrowingProducerBehaviour(CLawnPlant& plant) {
  Start(plant, 3.0f);
  // Growth needs its own clock, since Produce resets kTimer at each payment.
  Add(plant, kSecondTimer, Dt());
  if (Get(plant, kSecondTimer) > kGrowSeconds) {
    // Only the type changes: health, timer and interval carry over, and the started flag keeps
    // Produce from setting a new interval. From the next frame ProducerBehaviour pays 25 instead
    // of 15.
    plant.type = kLawnProducerPlant;
    PlayLawnSound("plantgrow.ogg");
    return;
  }
  Produce(plant, 15);
}

void Explode(CLawnPlant& plant, float radius, float laneRange, bool thaw, const char* sound) {
  DamageLawnArea(static_cast<float>(plant.column), static_cast<float>(plant.lane), radius, laneRange, 500.0f, thaw);
  PlayLawnSound(sound);
  // Zero health leaves the removal to RemoveDeadPlants at the end of DrawLawnCell. Erasing the
  // plant here would invalidate the reference the cell's loop still draws from.
  plant.health = 0.0f;
}

void MineBehaviour(CLawnPlant& plant) {
  // There is no arming time: the tile is tested from the first frame on. Both ranges stay below
  // one whole column or lane.
  if (FindLawnEnemyOnTile(static_cast<float>(plant.column), plant.lane) != nullptr)
    Explode(plant, 0.9f, 0.9f, false, "potato_mine.ogg");
}

// The fuse of the bomb, the lane burner and the freezer: true once it has burnt down.
bool Fuse(CLawnPlant& plant) {
  // The fuse counts from the plant's first frame and uses neither the interval nor the started
  // flag.
  Add(plant, kTimer, Dt());
  return Get(plant, kTimer) > kFuseSeconds;
}

void BombBehaviour(CLawnPlant& plant) {
  const bool burnt = Fuse(plant);
  // Swells from 1 to about 2.5 times its size over the 1.5 seconds of the fuse.
  plant.scaleX = plant.scaleY = 1.0f + Get(plant, kTimer);
  if (burnt) Explode(plant, 3.0f, 3.0f, false, "cherrybomb.ogg");
}

void LaneBurnerBehaviour(CLawnPlant& plant) {
  const bool burnt = Fuse(plant);
  // Stretches sideways only, up to about 8.5 times its width when the fuse ends.
  plant.scaleX = 1.0f + 5.0f * Get(plant, kTimer);
  // The radius of 999 spans the whole row, while the lane range of 0.5 stays short of the
  // neighbouring lanes.
  if (burnt) Explode(plant, 999.0f, 0.5f, true, "jalapeno.ogg");
}

void FreezerBehaviour(CLawnPlant& plant) {
  if (!Fuse(plant)) return;
  // Enemies converted to the player's side are spared. The boss is not part of this list and is
  // handled separately below.
  for (CLawnEnemy& enemy : g_Lawn.LawnEnemies)
    if (!enemy.converted) {
      enemy.stun = 5.0;
      enemy.slow = 15.0;
    }
  if (CLawnEnemy* boss = GetLawnBoss()) {
    boss->stun = 5.0;
    boss->slow = 15.0;
  }
  PlayLawnSound("frozen.ogg");
  plant.health = 0.0f;
}

void RollerBehaviour(CLawnPlant& plant) {
  CLawnProjectile roll;
  roll.x = plant.column;
  roll.lane = plant.lane;
  roll.vx = kShotSpeed;
  roll.spinSpeed = 4.0;
  roll.kind = kLawnRolling;
  roll.damage = 100.01f;
  AddLawnProjectile(roll);
  plant.health = 0.0f;  // it becomes the rolling projectile
}

void BiterBehaviour(CLawnPlant& plant) {
  // Here kTimer counts down, unlike in the shooters. Frame 1 means chewing, so after a kill the
  // plant waits, spends one frame on the gulp, and can bite again on the frame after that.
  if (Get(plant, kTimer) > 0.0f) {
    Add(plant, kTimer, -Dt());
    return;
  }
  if (plant.frame == 1) {  // done chewing
    plant.frame = 0;
    PlayLawnSound("gulp.ogg");
    return;
  }
  const CLawnEnemy* bitten =
      HitLawnEnemyAt(static_cast<float>(plant.column), static_cast<float>(plant.lane), 500.01f, kLawnLobbed, false);
  if (bitten == nullptr) return;
  // A victim that survives the 500.01 damage costs a one-second pause with the frame left at 0; a
  // kill costs 30 seconds of chewing.
  if (bitten->health > 0.001) {
    Set(plant, kTimer, 1.0f);
    return;
  }
  Set(plant, kTimer, 30.0f);
  plant.frame = 1;
}

// One line of the table in BuildLawnPlantTypes, in the order of its braces. A null behaviour makes
// a plant that DrawLawnCell just draws.
struct PlantRow {
  int32_t cost;
  float recharge;
  float health;
  void (*behaviour)(CLawnPlant&);
  const char* description;
};

void SetPlant(int id, std::initializer_list<const char*> pictures, const PlantRow& row) {
  CLawnPlantType& type = g_LawnPlantTypes[id];
  // Clearing the row first lets the table be built again for another game without doubling the
  // pictures or keeping old flags.
  type = CLawnPlantType{};
  for (const char* name : pictures) type.pictures.push_back(LawnPicture(name));
  type.cost = row.cost;
  type.recharge = row.recharge;
  type.health = row.health;
  type.behaviour = row.behaviour;
  type.description = row.description;
}

bool GiveGiftPacket() {
  std::vector<int32_t> missing;
  for (int32_t id : kGiftPlants)
    if (FindLawnSeedPacket(id) == nullptr) missing.push_back(id);
  // With all the gift plants already in the bar there is nothing to give; RemoveTopLawnPlant
  // answers that for a plain gift box with an enemy.
  if (missing.empty()) return false;
  AddLawnGiftPacket(missing[RuntimeRand() % static_cast<int32_t>(missing.size())]);
  return true;
}

void SpawnGiftEnemy(const CLawnCell& cell) {
  const int32_t type = kGiftEnemies[RuntimeRand() % 4];
  // Under a bungee the enemies are stepping: the new one waits for the end of their walk.
  if (g_Lawn.bLawnEnemiesStepping)
    QueueLawnSpawn(cell.column, cell.lane, type, false);
  else
    SpawnLawnEnemyAt(cell.column, cell.lane, type, false, nullptr);
}

void DrawText(float x, float y, float scale, bool centre, bool modeC, const char* text) {
  CTextStyle style;
  style.centre = centre;
  style.modeC = modeC;
  style.scale = scale;
  QueueStyledText(&style, x, y, text);
}

void DrawCursorHint(const CLawnCell& cell) {
  const float inv = Inv();
  const float x = LawnColumnToScreenX(static_cast<float>(cell.column));
  const float y = LawnCellToScreenY(static_cast<float>(cell.column), static_cast<float>(cell.lane));
  const char* hint;
  // A pad or pot alone already counts as a plant, so the hint there is for removal even though
  // another plant may still be set on it.
  if (cell.HasPlant())
    hint = !g_LawnDefenceLevel.canRemove ? " " : PadLast() ? "[B]" : "[DEL]";
  else
    hint = g_Lawn.LawnSeedBar.empty() ? " " : PadLast() ? "[A]" : "[ENTER]";
  DrawText(x + 0.05f * inv, y - 0.05f - 0.02f, 2.0f, true, false, hint);
  DrawLawnRectCentred(x, y, 0.1f * inv, 0.1f, 255, 255, 255, 127);
}

void DrawPlant(const CLawnCell& cell, const CLawnPlant& plant) {
  const CLawnPlantType& type = g_LawnPlantTypes[plant.type];
  if (type.pictures.empty()) return;
  // The cast turns a negative frame into a huge one, so any frame outside the list falls back to
  // the first picture.
  const size_t frame = static_cast<size_t>(plant.frame) < type.pictures.size() ? plant.frame : 0;
  const float x = static_cast<float>(cell.column) + plant.offsetX;
  const float lane = static_cast<float>(cell.lane) + plant.offsetY;
  const float inv = Inv();
  DrawLawnPicture(type.pictures[frame], LawnColumnToScreenX(x), LawnCellToScreenY(x, lane) + Lift(plant),
                  kPlantSize * inv * plant.scaleX * type.width, kPlantSize * plant.scaleY * type.height, 255, 255,
                  255, 255);
}

// Guards the index into g_LawnPlantTypes; test an id with it before using it there.
bool IsPlantId(int32_t id) { return id >= 0 && id < kLawnPlantTypeCount; }

}  // namespace

// The first argument is the plant's id and its index in the table. The gift list and the named
// plant constants refer to these ids, so reordering rows changes what they mean.
void BuildLawnPlantTypes() {
  static constexpr const char* kGiftText = "If you're reading this, you either cheated or found a 5Head exploit";
  SetPlant(0, {"Pepega"}, {100, 10, 100, ShooterBehaviour, "Pepega - shoots projectiles at enemies"});
  SetPlant(1, {"peepoHappy"}, {50, 10, 100, ProducerBehaviour, "peepoHappy - generates points"});
  SetPlant(2, {"Clueless"}, {25, 30, 100, MineBehaviour, "Clueless - blows up enemies that step on it"});
  SetPlant(3, {"peepoHYPERDEMAND"}, {150, 30, 200, BombBehaviour, "peepoHYPERDemand - creates a large explosion"});
  SetPlant(4, {"peepoFat"}, {50, 30, 1000, nullptr, "peepoFat - stalls enemies"});
  SetPlant(5, {"COGGERS"}, {0, 2, 100, RollerBehaviour, "temp350"});
  SetPlant(6, {"COGGERS"}, {50, 5, 100, RollerBehaviour, "COGGERS - rolls into enemies"});
  SetPlant(7, {"Wokege"}, {0, 10, 100, WeakShooterBehaviour, "Wokege - shoots projectiles at enemies"});
  SetPlant(8, {"peepoHappyBedge"}, {25, 10, 100, GrowingProducerBehaviour, "peepoHappyBedge - generates points"});
  SetPlant(9, {"monkaWBedge"}, {50, 20, 100, ShyShooterBehaviour, "monkaWBedge - shoots enemies at a distance"});
  SetPlant(10, {"monkaChrist"}, {75, 30, 100, nullptr, "monkaChrist - turns enemies to your side"});
  SetPlant(11, {"hmmBox"}, {50, 10, 100, nullptr, kGiftText});
  SetPlant(12, {"hmmBoxGreen"}, {50, 10, 100, nullptr, kGiftText});
  SetPlant(13, {"OMEGALULpad"}, {25, 10, 50, nullptr, "OMEGALUL - allows plants to be placed on water"});
  SetPlant(14, {"doublePepega"},
           {200, 10, 100, DoubleShooterBehaviour, "Pepepega - shoots twice as many projectiles at enemies"});
  SetPlant(15, {"peepoFatTall"}, {125, 30, 2000, nullptr, "peepoFatTall - stalls enemies for twice as long"});
  SetPlant(16, {"Grabge", "Okayge"}, {75, 30, 100, BiterBehaviour, "Grabge - instakills an enemy, rechargeable"});
  SetPlant(17, {"Pepega"},
           {100, 10, 100, BackwardsShooterBehaviour, "agepeP - shoots projectiles at enemies behind it"});
  SetPlant(18, {"WokegeAqua"},
           {0, 30, 100, WeakShooterBehaviour, "WokegeAqua - shoots projectiles at enemies (water only)"});
  SetPlant(19, {"PepegaCover"}, {100, 30, 1000, nullptr, "PepegaCover - protects an existing plant"});
  SetPlant(20, {"PepegaStack"},
           {125, 10, 100, HighShooterBehaviour, "PepegaStack - shoots projectiles at high-up enemies"});
  SetPlant(21, {"peepoHYPERDEMANDBlue"},
           {150, 30, 200, FreezerBehaviour, "peepoHYPERDemandIce - freezes all enemies"});
  SetPlant(22, {"table"}, {50, 10, 100000000.0f, nullptr, "Set the table, the night is long and the lawn is ours"});
  SetPlant(23, {"table"}, {25, 10, 50, nullptr, "TABLE - allows plants to be placed on the roof"});
  SetPlant(24, {"PepegaTilt"}, {100, 10, 100, LobberBehaviour, "PepegaTilt - shoots falling projectiles at enemies"});
  SetPlant(25, {"Redga"}, {125, 30, 200, LaneBurnerBehaviour, "Redga - burns an lane of enemies"});
  SetPlant(26, {}, {325, 30, 100, TripleShooterBehaviour, "PepegaAim - shoots projectiles at enemies in 3 lanes"});
  SetPlant(27, {"pole"}, {50, 10, 100000000.0f, nullptr, "P OMEGALUL LE"});
  // The number of pictures also sets the length of the animation in TripleShooterBehaviour: a
  // single one ends it after 0.03 seconds.
  if (g_LawnDefenceLevel.lowDetail)
    g_LawnPlantTypes[26].pictures.push_back(LawnPicture("PepegaAim2"));
  else
    for (int n = 1; n <= 60; ++n) g_LawnPlantTypes[26].pictures.push_back(LawnPicture("PepegaAim", n));

  // These settings must follow the SetPlant calls, each of which resets its whole row to the
  // defaults.
  CLawnPlantType* t = g_LawnPlantTypes;
  t[7].nightOnly = 1;
  t[8].nightOnly = 1;
  t[9].nightOnly = 1;
  t[13].aquatic = t[13].poolOnly = 1;
  t[15].height = 2.0f;
  t[16].height = 0.8f;
  // Plant 17 shares its picture with plant 0; the minus sign reaches DrawLawnPicture as a negative
  // width.
  t[17].width = -1.0f;
  t[18].aquatic = t[18].nightOnly = t[18].poolOnly = 1;
  t[20].height = 2.0f;
  t[20].notOnRoof = 1;
  t[22].permanent = 1;
  t[23].potPlant = t[23].roofOnly = 1;
  t[27].permanent = 1;
}

float GetLawnPlantHealth(int32_t type) { return IsPlantId(type) ? g_LawnPlantTypes[type].health : 0.0f; }

bool IsLawnPlantPermanent(int32_t type) { return IsPlantId(type) && g_LawnPlantTypes[type].permanent; }

// Screen y grows downward, so a negative lift raises the picture: 0.01 on a pad, 0.07 on a pot.
// The aquatic and potPlant flags keep the pad and the pot from lifting themselves.
float GetLawnPlantLift(const CLawnCell& cell, int32_t type) {
  if (!IsPlantId(type)) return 0.0f;
  const CLawnPlantType& row = g_LawnPlantTypes[type];
  float lift = 0.0f;
  if (cell.HasPlantOfType(kLawnPadPlant) && !row.aquatic) lift -= 0.01f;
  if (cell.HasPlantOfType(kLawnPotPlant) && !row.potPlant) lift -= 0.07f;
  return lift;
}

// Tests only what already stands in the cell; water, roof and usable ground are left to
// PlaceLawnPlant. A cover may join a shooter, but a second cover is refused as a duplicate, and a
// pad or pot needs an empty cell because it forms the bottom of the stack.
bool CanPlaceLawnPlant(const CLawnCell& cell, int32_t plant) {
  if (GetLawnBoss() != nullptr && cell.column > 6) return false;
  const bool stacks = plant == kLawnPadPlant || plant == kLawnCoverPlant || plant == kLawnPotPlant;
  if (!stacks && cell.HasPlantBesidesPadAndPot()) return false;
  if (cell.HasPlantOfType(plant)) return false;
  if ((plant == kLawnPadPlant || plant == kLawnPotPlant) && cell.HasPlant()) return false;
  return true;
}

bool PlaceLawnPlant() {
  if (g_Lawn.LawnSeedBar.empty()) return false;
  // Clamps the selection into the bar, so the index below is valid. The empty bar has to be ruled
  // out before this, since the clamp then yields 0, which is no packet.
  RenumberLawnSeedBar();
  const size_t index = static_cast<size_t>(g_Lawn.nLawnSelectedPacket);
  CLawnSeedPacket& packet = g_Lawn.LawnSeedBar[index];
  if (!IsLawnPacketUsable(packet)) return false;
  CLawnCell& cell = g_Lawn.LawnGrid[g_Lawn.nLawnCursorColumn][g_Lawn.nLawnCursorLane];
  if (!CanPlaceLawnPlant(cell, packet.plant) || !cell.usable) return false;
  const CLawnPlantType& type = g_LawnPlantTypes[packet.plant];
  const bool openWater = IsLawnWaterLane(cell.lane) && !cell.HasPlantOfType(kLawnPadPlant);
  // The test works both ways: open water takes only aquatic plants, and aquatic plants go nowhere
  // else. A pad ends the open water, so a land plant fits on it and an aquatic one does not.
  if (openWater != (type.aquatic != 0)) return false;
  const bool potNeeded = g_LawnDefenceLevel.roofLevel && !cell.HasPlantOfType(kLawnPotPlant);
  // The same pairing for pots: a roof cell without one takes just the pot, and the pot is refused
  // where none is needed.
  if (potNeeded != (type.potPlant != 0)) return false;
  cell.AddPlant(packet.plant);
  packet.rechargeLeft = type.recharge;
  g_Lawn.nLawnPoints -= type.cost;  // a gift packet too: the points may go below 0
  PlayLawnSound(RuntimeRand() % 2 ? "plant.ogg" : "plant2.ogg");
  // Removal comes last because erasing from the bar invalidates the packet reference used above.
  if (packet.singleUse) {
    RemoveLawnSeedPacket(index);
    RenumberLawnSeedBar();
  }
  return true;
}

bool RemoveLawnPlantAtCursor() {
  CLawnCell& cell = g_Lawn.LawnGrid[g_Lawn.nLawnCursorColumn][g_Lawn.nLawnCursorLane];
  // Only the top of the stack counts, so a cover has to come off before the plant under it.
  if (!cell.HasPlant() || IsLawnPlantPermanent(cell.stack.back().type)) return false;
  RemoveTopLawnPlant(cell);
  PlayLawnSound("shovel.ogg");
  return true;
}

void RemoveTopLawnPlant(CLawnCell& cell) {
  if (!cell.HasPlant()) return;
  const int32_t top = cell.stack.back().type;
  if (top == kLawnGiftBoxPlant) {
    const bool barFull = static_cast<int32_t>(g_Lawn.LawnSeedBar.size()) == g_LawnDefenceLevel.seedSlots;
    // With exactly seedSlots packets in the bar, three draws in four bring an enemy and one adds a
    // packet beyond the slots. Otherwise a packet is tried first, and the enemy comes only if
    // GiveGiftPacket had none to give. The order matters because that call itself changes the bar.
    if ((RuntimeRand() % 4 != 1 && barFull) || !GiveGiftPacket()) SpawnGiftEnemy(cell);
  } else if (top == kLawnGreenGiftBoxPlant) {
    // The green box brings no enemy; its result is ignored, so it gives nothing when no gift plant
    // is missing.
    GiveGiftPacket();
  }
  cell.stack.pop_back();
}

bool IsLawnPacketUsable(const CLawnSeedPacket& packet) {
  if (!IsPlantId(packet.plant)) return false;
  // A gift packet ignores price, recharge and the enabled flag.
  if (packet.singleUse) return true;
  return packet.enabled && packet.rechargeLeft <= 0.0 && g_Lawn.nLawnPoints >= g_LawnPlantTypes[packet.plant].cost;
}

void DrawLawnPlantIcon(int32_t plant, float cx, float cy, bool usable, bool showCost) {
  if (!IsPlantId(plant)) return;
  const CLawnPlantType& type = g_LawnPlantTypes[plant];
  const int grey = usable ? 255 : 127;
  const float inv = Inv();
  if (!type.pictures.empty())
    DrawLawnPicture(type.pictures[0], cx, cy, kPlantSize * type.width * inv, kPlantSize * type.height, grey, grey,
                    grey, 255);
  if (!showCost) return;
  DrawText(cx, cy + 0.06f, 2.0f, true, false, std::to_string(type.cost).c_str());
}

void DrawLawnPlantHighlight(float cx, float cy, float filled) {
  const float inv = Inv();
  const float half = kHighlightSize / 2;
  const float bottom = cy + half;
  // The bar grows from the bottom edge: filled 0.4 covers the lowest 0.05 of the 0.125 height.
  DrawLawnRect(cx - half * inv, bottom - kHighlightSize * filled, cx + half * inv, bottom, 255, 255, 255, 255);
  const float y = cy - 0.02f;
  DrawText(cx - half * inv, y, 2.0f, false, true, PadLast() ? "[LB]" : "[Q]");
  DrawText(cx + half * inv, y, 2.0f, false, false, PadLast() ? "[RB]" : "[E]");
}

void UpdateLawnSeedPacket(CLawnSeedPacket& packet) {
  // The recharge runs even when the level hides the seed bar. It may end slightly below 0, which
  // is why readiness is tested with <= 0.
  if (packet.rechargeLeft > 0.0) packet.rechargeLeft -= GetLawnGameSpeed();
  if (g_LawnDefenceLevel.showSeedBar) DrawLawnSeedPacket(packet);
}

void DrawLawnSeedPacket(const CLawnSeedPacket& packet, bool highlight) {
  // Before the aspect correction slot 0 sits at -0.09 and slot 2 at 0.25.
  const float cx = LawnAspectX(-0.09f + kPacketSpacing * static_cast<float>(packet.slot));
  if (highlight && packet.slot == g_Lawn.nLawnSelectedPacket && IsPlantId(packet.plant)) {
    const double recharge = g_LawnPlantTypes[packet.plant].recharge;
    double filled = 1.0;
    // With 4 of 10 seconds left the highlight is 0.6 full. The test on recharge avoids a division
    // by zero.
    if (packet.rechargeLeft > 0.0 && recharge > 0.0) filled = (recharge - packet.rechargeLeft) / recharge;
    DrawLawnPlantHighlight(cx, kPacketY, static_cast<float>(std::clamp(filled, 0.0, 1.0)));
  }
  DrawLawnPlantIcon(packet.plant, cx, kPacketY, IsLawnPacketUsable(packet), !packet.singleUse);
}

// Checks neither seedSlots nor duplicates. The push may move the packets, so pointers from
// FindLawnSeedPacket do not outlive it.
void AddLawnSeedPacket(int32_t id) {
  CLawnSeedPacket packet;
  packet.plant = id;
  packet.slot = static_cast<int32_t>(g_Lawn.LawnSeedBar.size());
  g_Lawn.LawnSeedBar.push_back(packet);
}

void AddLawnGiftPacket(int32_t id) {
  AddLawnSeedPacket(id);
  g_Lawn.LawnSeedBar.back().singleUse = 1;
  // A gift also refreshes the whole bar: each packet is enabled and its recharge ended, not just
  // the new one.
  for (CLawnSeedPacket& packet : g_Lawn.LawnSeedBar) {
    packet.rechargeLeft = 0.0;
    packet.enabled = 1;
  }
  RenumberLawnSeedBar();
}

// An index past the end is ignored. The slots of later packets are stale until RenumberLawnSeedBar
// runs.
void RemoveLawnSeedPacket(size_t index) {
  std::vector<CLawnSeedPacket>& bar = g_Lawn.LawnSeedBar;
  if (index < bar.size()) bar.erase(bar.begin() + static_cast<std::ptrdiff_t>(index));
}

CLawnSeedPacket* FindLawnSeedPacket(int32_t id) {
  for (CLawnSeedPacket& packet : g_Lawn.LawnSeedBar)
    if (packet.plant == id) return &packet;
  return nullptr;
}

void RenumberLawnSeedBar() {
  for (size_t i = 0; i < g_Lawn.LawnSeedBar.size(); ++i) g_Lawn.LawnSeedBar[i].slot = static_cast<int32_t>(i);
  // A used gift packet leaves the bar: the selection stays on a packet.
  const int32_t last = static_cast<int32_t>(g_Lawn.LawnSeedBar.size()) - 1;
  // For an empty bar last is -1; the max keeps the clamp's upper bound at 0, since bounds in the
  // wrong order are undefined.
  g_Lawn.nLawnSelectedPacket = std::clamp(g_Lawn.nLawnSelectedPacket, 0, std::max(last, 0));
}

void DrawLawnCell(CLawnCell& cell) {
  if (cell.column == g_Lawn.nLawnCursorColumn && cell.lane == g_Lawn.nLawnCursorLane) DrawCursorHint(cell);
  // Plants run and draw from the bottom of the stack up, so a pad appears beneath what stands on
  // it. The type is read again after the behaviour, because a growing producer may just have
  // changed it.
  for (size_t i = 0; i < cell.stack.size(); ++i) {
    CLawnPlant& plant = cell.stack[i];
    if (IsPlantId(plant.type) && g_LawnPlantTypes[plant.type].behaviour != nullptr)
      g_LawnPlantTypes[plant.type].behaviour(plant);
    if (IsPlantId(plant.type)) DrawPlant(cell, plant);
  }
  // Waits until the loop is done, so a plant that died in its behaviour is still drawn once and
  // the indices stay valid.
  cell.RemoveDeadPlants();
}

// Lanes beyond the level's count are skipped, so plants there would neither act nor show.
void DrawLawnGrid() {
  for (int column = 0; column < kLawnGridColumns; ++column)
    for (int lane = 0; lane < g_Lawn.nLawnLanes; ++lane) DrawLawnCell(g_Lawn.LawnGrid[column][lane]);
}
