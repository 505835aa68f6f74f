#pragma once
// Scripted characters and events drawn in the 3D pass, and the input delay of the control effects.

void UpdateGrieferJesuses();
bool ShouldDrawCreepypastaScene();
void DrawCreepypastaScene();
void UpdateInputDelay();
