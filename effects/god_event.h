#pragma once
// The "God is coming" event: the countdown that "Creepypasta Mode" sets off and its final scene. Once the
// countdown has run out the event sets g_bCreepypastaCountdownOver (chaos/scheduler.h): chaos stops then.

// The 3D pass draws the final scene while the first answers true.
bool ShouldDrawCreepypastaScene();
void DrawCreepypastaScene();
// The event's frame from the HUD step: countdown, texts and scene changes.
void UpdateGodEvent();
