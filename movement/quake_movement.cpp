// The first-person movement's frame: what the camera step runs once per frame.
#include "movement/quake_movement.h"

namespace QuakeMovement {

void Update() {
  ClampSettings();
  g_bQuakeMovementApplied = 0;
  RestorePedCollisionFlag();
  g_bQuakeMovementSuspended = 0;
  FinishFrame();
}

void DrawViewmodel() {}
void DrawHud(float) {}

}  // namespace QuakeMovement
