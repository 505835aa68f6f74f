#pragma once
// The "God is coming" event: the countdown that "Creepypasta Mode" sets off and its final scene.

// The 3D pass draws the final scene while the first answers true.
bool ShouldDrawCreepypastaScene();
void DrawCreepypastaScene();
// True in the event's final stage once its countdown has run out: chaos stops then.
bool IsCreepypastaCountdownOver();
// The event's frame from the HUD step: countdown, texts and scene changes.
void UpdateGodEvent();
