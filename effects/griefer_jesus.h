#pragma once
// The chasing character: figures that float after the player and fire at him, their save file, and the
// effects that spawn, list and move them.
#include "chaos/effect_handle.h"
#include "minigames/minigame_effects.h"  // kSpawnExtremeGrieferJesusEffect

struct CChaosEffect;

// Moves, fires and draws the figures (the 3D pass).
void UpdateGrieferJesuses();
// The figures alive on the map.
int CountGrieferJesuses();

// Registry callbacks, in registry order.
void SpawnGrieferJesusStart(CChaosEffect* effect);
void SpawnExtremeGrieferJesusStart(CChaosEffect* effect);
void GrieferJesusInfoDisplayTick(CChaosEffect* effect);
void SpawnImmortalSnailJesusSomewhereStart(CChaosEffect* effect);
void TeleportOneImmortalSnailJesusSomewhereElseStart(CChaosEffect* effect);
// The immortal snails the spawn effects left in the world.
int CountImmortalSnails();

// Handles of this family's effects, for the code that asks about them (chaos/effect_handle.h).
inline constinit EffectHandle kSpawnGrieferJesusEffect{"Spawn Griefer Jesus"};
inline constinit EffectHandle kSpawnSnailJesusEffect{"Spawn Immortal Snail Jesus... somewhere"};
inline constinit EffectHandle kTeleportSnailJesusEffect{"Teleport One Immortal Snail Jesus Somewhere Else"};
