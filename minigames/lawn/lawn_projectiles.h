#pragma once
// The lawn-defence game's weapons: the projectiles plants fire (straight, rolling, lobbed), their hit tests, the
// area damage of explosions and the enemy queries plants decide by. Kills are counted where the damage is dealt.
#include <cstdint>

#include "minigames/lawn/lawn_field.h"

enum eLawnProjectileKind : int32_t { kLawnStraight = 0, kLawnRolling = 1, kLawnLobbed = 2 };

struct CLawnProjectile {
  double x = 0.0;     // column
  double lane = 0.0;
  double roofHeight = 0.0;   // the roof's height where it started; a rolling one follows the roof
  double extraHeight = 0.0;  // the shooter's lift on a pad or a pot
  double vx = 0.0, vy = 0.0;  // columns and lanes a second
  double spin = 0.0, spinSpeed = 0.0;
  uint8_t high = 0;  // hits only flying enemies, drawn half a lane up
  int32_t kind = kLawnStraight;
  float damage = 0.0f;
  double lobT = 0.0;
  float lobStartX = 0.0f;
  float lobTargetX = 0.0f;  // where a lob lands
  double sinceHit = 5.0;
};

inline constexpr double kLawnProjectileGone = 9999.0;  // x of a projectile that hit

void AddLawnProjectile(CLawnProjectile projectile);
void UpdateLawnProjectiles();
// The enemy hit (health taken, kill counted), the boss, or null.
CLawnEnemy* HitLawnEnemyAt(float x, float lane, float damage, int32_t kind, bool high);
void DamageLawnArea(float x, float lane, float radius, float laneRange, float damage, bool thaw);

// Over the unconverted enemies on screen in the lane.
bool HasLawnEnemyAhead(float x, int32_t lane, bool flying);
bool HasLawnEnemyBehind(float x, int32_t lane);
bool HasLawnEnemyNear(float x, int32_t lane, float range);
CLawnEnemy* FindLawnEnemyOnTile(float x, int32_t lane);
CLawnEnemy* FindLawnTargetAhead(float x, int32_t lane);
