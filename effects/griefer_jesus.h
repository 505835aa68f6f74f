#pragma once
// The chasing character: figures that float after the player and fire at him, their save file, and the
// effects that spawn, list and move them.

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
