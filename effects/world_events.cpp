/*
 * Calls here change no state, and the scene query always answers false.
 */
#include "effects/world_events.h"

void UpdateGrieferJesuses() {}
bool ShouldDrawCreepypastaScene() { return false; }
void DrawCreepypastaScene() {}
void UpdateInputDelay() {}
