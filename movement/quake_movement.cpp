// The first-person movement's HUD: the speed counter (the weapon model is quake_viewmodel.cpp's).
#include <cstdio>

#include "core/host_helpers.h"
#include "core/queues.h"
#include "movement/quake_physics.h"

namespace QuakeMovement {

// The speed in inches per second, with one decimal, under the middle of the screen.
void DrawHud(float scale) {
  if (!g_Quake.bQuakeMovementEnabled || !g_Quake.bQuakeVelocityCounter || !g_Quake.bQuakeMovementApplied) return;
  CVector3 v = g_Quake.vQuakeVelocity;
  if (g_Quake.bQuakeHorizontalVelocityCounter) v.z = 0.0f;
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", MetresToInches(v.Magnitude()));
  QueueText(kNoticeOutlined, 0.5f, 0.75f, static_cast<float>(scale * GetInverseAspectRatio()), scale, 255, text);
}

}  // namespace QuakeMovement
