#include "effects/god_event.h"

// The event comes with its own issue; until then there is no scene.
bool ShouldDrawCreepypastaScene() { return false; }
void DrawCreepypastaScene() {}
void UpdateGodEvent() {}
