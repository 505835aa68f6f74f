#include "core/hud.h"

#include "chaos/achievements.h"
#include "chaos/chaos_effect.h"
#include "chaos/minigame_rewards.h"
#include "chaos/chat_bridge.h"
#include "chaos/scheduler.h"
#include "core/entity_label_displays.h"
#include "core/host_helpers.h"
#include "core/queues.h"
#include "menu/menu_engine.h"

uint8_t g_bSpeedometer = 0;
uint8_t g_bCoordsDisplay = 0;
uint8_t g_bDeathCounter = 0;
float g_fDeathCounterX = 0.3f;
float g_fDeathCounterY = 0.3f;
float g_fDeathCounterSizeX = 1.2f;
float g_fDeathCounterSizeY = 1.2f;
uint8_t g_bFramerateDisplay = 0;
uint8_t g_bSlowFramerateDisplay = 0;
uint8_t g_bInfoDisplay = 0;
float g_fInfoDisplayX = 0.7f;
float g_fInfoDisplayY = 0.45f;
float g_fInfoDisplaySize = 1.5f;

namespace {

// One line per filled slot, in slot order; empty slots take no room.
void DrawInfoDisplayLines() {
  if (!g_bInfoDisplay) return;
  const float scaleX = g_fInfoDisplaySize * static_cast<float>(GetInverseAspectRatio());
  float y = g_fInfoDisplayY;
  for (const CInfoDisplaySlot& slot : g_InfoDisplaySlots) {
    if (!slot.used || slot.formatter == nullptr) continue;
    char line[64] = {};
    slot.formatter(slot.a1, slot.a2, slot.a3, slot.a4, line);
    line[sizeof line - 1] = '\0';
    QueueText(1, 0, 0, 0, 0, 1, 0, g_fInfoDisplayX, y, scaleX, g_fInfoDisplaySize, 255, line);
    y += g_fInfoDisplaySize * 0.018f;
  }
}

}  // namespace

// The rest of the step comes with the HUD; chaos's HUD phase (interval, clocks, bar and list), the entity
// labels, the information lines and the achievement pop-ups already run here.
void RunHudStep() {
  if (CanChaosRunNow()) ProcessChaosPhase(EFFECT_PHASE_HUD);
  DrawEntityLabels();
  DrawInfoDisplayLines();
  ShowRewardMenu();
  if (!IsAnyMinigameActive()) UpdateAchievementPopups();
  UpdateVoting(true);
}

void RunHudStepForwarder() { RunHudStep(); }
