/*
 * Steps, draws and lands the projectiles that plants fire, and answers the lane questions plants
 * ask before acting. A new projectile is stamped with the roof height at its start and joins
 * g_Lawn.LawnProjectiles; each update moves them all, lets them deal damage, then erases the
 * finished ones. A projectile that has hit is not removed on the spot: its x becomes
 * kLawnProjectileGone, which the right-edge test drops in the same update. The boss is not in the
 * enemy list, so the hit tests and queries that count it ask GetLawnBoss separately.
 */
#include "minigames/lawn/lawn_projectiles.h"

#include <algorithm>
#include <cmath>

#include "core/host_helpers.h"
#include "core/maths.h"
#include "core/runtime_random.h"
#include "minigames/lawn/lawn_game.h"

namespace {

// Matters for rolling projectiles, which survive a hit: without it one would strike again on every
// frame it overlaps an enemy.
constexpr double kHitInterval = 0.33;
constexpr float kProjectileSize = 0.05f;
constexpr double kRollingLaneSpeed = 1.5;

float Inv() { return static_cast<float>(GetInverseAspectRatio()); }

// Found once: a picture's entry never moves.
const CLawnPicture* BallPicture() {
  static const CLawnPicture* const kBall = LawnPicture("OMEGALUL");
  return kBall;
}
const CLawnPicture* RollerPicture() {
  static const CLawnPicture* const kRoller = LawnPicture("COGGERS");
  return kRoller;
}

// The shared filter of the lane queries: converted enemies and those still beyond the right screen
// edge do not count.
bool IsQueried(const CLawnEnemy& enemy, int32_t lane) {
  return !enemy.converted && enemy.lane == lane && LawnColumnToScreenX(static_cast<float>(enemy.x)) < 1.0f;
}

// Reads the health that remains, so call it after the damage is taken off.
void CountKill(const CLawnEnemy& enemy) {
  if (enemy.health <= 0.001) ++g_Lawn.nLawnKills;
}

void PlayHitSound(int32_t kind) {
  if (kind == kLawnLobbed)
    PlayLawnSound("bigchomp.ogg");
  else if (kind == kLawnRolling)
    PlayLawnSound("bowlingimpact.ogg");
  else
    PlayLawnSplat();
}

// The flight lasts until lobT reaches 2: up to 1 the ball rises to 0.75 above the lane (negative
// is up), then falls back along a cubic. p.x keeps the launch column the whole time, since the
// drawn column is interpolated from it: at lobT 1 the ball is halfway to lobTargetX.
void UpdateLobbedProjectile(CLawnProjectile& p) {
  p.lobT += GetLawnGameSpeed();
  const double h = p.lobT <= 1.0 ? -0.75 * EaseOutCubic(static_cast<float>(p.lobT)) + p.extraHeight
                                 : -0.75 + 0.75 * std::pow(p.lobT - 1.0, 3.0);
  const float at = Lerp(static_cast<float>(p.x), p.lobTargetX, static_cast<float>(p.lobT * 0.5));
  const float lane = static_cast<float>(p.lane);
  DrawLawnPicture(BallPicture(), LawnColumnToScreenX(at), LawnCellToScreenY(at, lane) + static_cast<float>(h),
                  kProjectileSize * Inv(), kProjectileSize, 255, 255, 255, 255);
  if (p.lobT <= 1.0) return;
  // The search starts half a column short of the landing point, so an enemy that has walked
  // slightly past it is still found. The hit waits for the last 0.1 of the fall, at about lobT
  // 1.95.
  CLawnEnemy* target = FindLawnTargetAhead(p.lobTargetX - 0.5f, static_cast<int32_t>(p.lane));
  if (h > -0.1 && target != nullptr && std::fabs(target->x - at) <= 0.75) {
    target->health -= p.damage;
    CountKill(*target);
    PlayLawnSplat();
    p.x = kLawnProjectileGone;
  } else if (h > 0.0) {
    p.x = kLawnProjectileGone;  // on the ground
  }
}

// A projectile already moving across lanes reverses. On its first hit it leaves an outer lane
// inwards and picks a side at random elsewhere: with 5 lanes, lane 4 is at least 3.9 and gives
// -1.5, lane 0 gives +1.5.
void TurnRollingProjectile(CLawnProjectile& p) {
  if (p.vy != 0.0)
    p.vy = -p.vy;
  else if (p.lane >= g_Lawn.nLawnLanes - 1.1)
    p.vy = -kRollingLaneSpeed;
  else if (p.lane <= 0.1)
    p.vy = kRollingLaneSpeed;
  else
    p.vy = RuntimeRand() % 2 ? -kRollingLaneSpeed : kRollingLaneSpeed;
}

void UpdateLawnProjectile(CLawnProjectile& p) {
  if (p.kind == kLawnLobbed) {
    UpdateLobbedProjectile(p);
    return;
  }
  const double dt = GetLawnGameSpeed();
  p.x += p.vx * dt;
  p.lane += p.vy * dt;
  p.spin += p.spinSpeed * dt;
  const bool rolling = p.kind == kLawnRolling;
  // Refreshed at each step, so a rolling projectile never differs from the roof below it and
  // passes the slope test in IsLawnProjectileAlive.
  if (rolling) p.roofHeight = LawnRoofHeight(static_cast<float>(p.x));
  const float f = rolling ? 2.0f : 1.0f;
  // Only the drawing is raised; the hit test below uses the real lane.
  const float lane = static_cast<float>(p.lane) - (p.high ? 0.5f : 0.0f);
  // Column 69 lies right of any roof: the lane's flat height.
  const float y = LawnCellToScreenY(69.0f, lane) + static_cast<float>(p.roofHeight + p.extraHeight);
  DrawLawnPicture(rolling ? RollerPicture() : BallPicture(), LawnColumnToScreenX(static_cast<float>(p.x)), y,
                  kProjectileSize * f * Inv(), kProjectileSize * f, 255, 255, 255, 255);
  if (p.vy != 0.0) {
    // Sets the direction instead of flipping it, so a projectile still outside on the next frame
    // is not sent back out. With 5 lanes the limits are -0.1 and 4.1.
    if (p.lane < -0.1) p.vy = std::fabs(p.vy);
    if (p.lane > g_Lawn.nLawnLanes - 0.9) p.vy = -std::fabs(p.vy);
  }
  p.sinceHit += dt;
  if (p.sinceHit <= kHitInterval) return;
  if (HitLawnEnemyAt(static_cast<float>(p.x), static_cast<float>(p.lane), p.damage, p.kind, p.high) == nullptr) return;
  p.sinceHit = 0.0;
  if (rolling)
    TurnRollingProjectile(p);
  else
    p.x = kLawnProjectileGone;
}

// A straight projectile keeps its starting height and ends where the roof differs from it by more
// than 0.06. Lobs skip this test, as they fly over the slope.
bool IsLawnProjectileAlive(const CLawnProjectile& p) {
  if (p.kind != kLawnLobbed && std::fabs(p.roofHeight - LawnRoofHeight(static_cast<float>(p.x))) > 0.06) {
    PlayLawnSplat();  // into the roof's slope
    return false;
  }
  return LawnColumnToScreenX(static_cast<float>(p.x)) < 1.05f;
}

}  // namespace

void AddLawnProjectile(CLawnProjectile projectile) {
  projectile.roofHeight = LawnRoofHeight(static_cast<float>(projectile.x));
  g_Lawn.LawnProjectiles.push_back(projectile);
}

void UpdateLawnProjectiles() {
  for (CLawnProjectile& p : g_Lawn.LawnProjectiles) UpdateLawnProjectile(p);
  // Erasing waits until the loop is done, because removing elements inside it would upset the
  // iteration.
  std::erase_if(g_Lawn.LawnProjectiles, [](const CLawnProjectile& p) { return !IsLawnProjectileAlive(p); });
}

// Takes the first match in list order, not the nearest, and damages only that one. The boss is
// tried when no enemy matches, by column alone: with a reach of 0.5 it is hit from less than 2
// columns away, in whichever lane.
CLawnEnemy* HitLawnEnemyAt(float x, float lane, float damage, int32_t kind, bool high) {
  const double reach = kind == kLawnLobbed ? 1.5 : 0.5;
  for (CLawnEnemy& enemy : g_Lawn.LawnEnemies) {
    if (enemy.converted || !enemy.targetable || (enemy.flying != 0) != high || !enemy.IsAlive()) continue;
    if (std::fabs(enemy.lane - lane) > 0.33f || std::fabs(enemy.x - x) >= reach) continue;
    if (high) {  // the balloon pops
      // From here on the enemy counts as a walker: low shots can hit it and high ones pass.
      enemy.flying = 0;
      enemy.frame = 1;
      enemy.scaleY = 0.66666f;
      PlayLawnSound("balloon_pop.ogg");
    }
    enemy.health -= damage;
    CountKill(enemy);
    PlayHitSound(kind);
    return &enemy;
  }
  CLawnEnemy* boss = GetLawnBoss();
  if (boss == nullptr || std::fabs(boss->x - x) >= 4.0 * reach) return nullptr;
  boss->health -= damage;
  PlayHitSound(kind);
  return boss;
}

void DamageLawnArea(float x, float lane, float radius, float laneRange, float damage, bool thaw) {
  for (CLawnEnemy& enemy : g_Lawn.LawnEnemies) {
    if (enemy.converted) continue;
    const double dx = enemy.x - x, dl = enemy.lane - lane;
    if (std::sqrt(dx * dx + dl * dl) >= radius || std::fabs(dl) >= laneRange) continue;
    enemy.health -= damage;
    CountKill(enemy);
    if (thaw) enemy.stun = enemy.slow = 0.0;
  }
  if (CLawnEnemy* boss = GetLawnBoss(); boss != nullptr && std::fabs(boss->x - x) < 4.0 + radius) {
    boss->health -= damage;
    if (thaw) boss->stun = boss->slow = 0.0;
  }
}

// A boss makes this true for whatever column, lane or flying value is asked.
bool HasLawnEnemyAhead(float x, int32_t lane, bool flying) {
  if (GetLawnBoss() != nullptr) return true;
  return std::any_of(g_Lawn.LawnEnemies.begin(), g_Lawn.LawnEnemies.end(), [&](const CLawnEnemy& e) {
    return IsQueried(e, lane) && e.targetable && (e.flying != 0) == flying && e.x > x;
  });
}

bool HasLawnEnemyBehind(float x, int32_t lane) {
  return std::any_of(g_Lawn.LawnEnemies.begin(), g_Lawn.LawnEnemies.end(),
                     [&](const CLawnEnemy& e) { return IsQueried(e, lane) && e.targetable && !e.flying && e.x < x; });
}

// Looks both ways and includes flying and untargetable enemies, but not the boss.
bool HasLawnEnemyNear(float x, int32_t lane, float range) {
  return std::any_of(g_Lawn.LawnEnemies.begin(), g_Lawn.LawnEnemies.end(),
                     [&](const CLawnEnemy& e) { return IsQueried(e, lane) && std::fabs(e.x - x) <= range; });
}

CLawnEnemy* FindLawnEnemyOnTile(float x, int32_t lane) {
  for (CLawnEnemy& e : g_Lawn.LawnEnemies)
    if (IsQueried(e, lane) && std::fabs(e.x - x) <= 0.5) return &e;
  return nullptr;
}

// The nearest enemy strictly right of x, flying or not. Without one the boss is returned wherever
// it stands, so callers check the distance themselves; null when there is neither.
CLawnEnemy* FindLawnTargetAhead(float x, int32_t lane) {
  CLawnEnemy* best = nullptr;
  for (CLawnEnemy& e : g_Lawn.LawnEnemies)
    if (IsQueried(e, lane) && e.targetable && e.x > x && (best == nullptr || e.x - x < best->x - x)) best = &e;
  return best != nullptr ? best : GetLawnBoss();
}
