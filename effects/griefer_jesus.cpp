#include "effects/griefer_jesus.h"

void UpdateGrieferJesuses() {}
// No figure exists until the figures come.
int CountGrieferJesuses() { return 0; }

// The effects of this family come with their own issue; until then their callbacks do nothing.
void SpawnGrieferJesusStart(CChaosEffect*) {}
void SpawnExtremeGrieferJesusStart(CChaosEffect*) {}
void GrieferJesusInfoDisplayTick(CChaosEffect*) {}
void SpawnImmortalSnailJesusSomewhereStart(CChaosEffect*) {}
void TeleportOneImmortalSnailJesusSomewhereElseStart(CChaosEffect*) {}
// The snails are counted once the spawn effects are built; none until then.
int CountImmortalSnails() { return 0; }
