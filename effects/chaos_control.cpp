#include "effects/chaos_control.h"

#include <vector>

#include "chaos/chaos_settings.h"
#include "chaos/chat_bridge.h"
#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "core/queues.h"
#include "core/runtime_random.h"
#include "minigames/distribution_deals.h"

namespace {

// The chaos display's settings as "Familiar Chaos UI" found them; the four switches kept as ints.
struct DisplaySettings {
  float posX, posY, size, textSize, textOffset;
  int32_t justify;
  int32_t separated, separatedInv, backgroundRect, goUp;
  int32_t red, green, blue, alpha;
  float rectSizeX, rectSizeY;
};
DisplaySettings g_FamiliarUiSaved{};
bool g_bFamiliarUiSaveArmed = true;

DisplaySettings CurrentDisplay() {
  return {g_fDisplayPosX,       g_fDisplayPosY,     g_fDisplaySize,  g_fDisplayTextSize, g_fDisplayTextOffset,
          g_nDisplayJustify,   g_bSeparatedDisplay, g_bSeparatedDisplayInv, g_bDisplayBackgroundRect, g_bDisplayGoUp,
          g_nDisplayRed,       g_nDisplayGreen,    g_nDisplayBlue,  g_nDisplayAlpha,
          g_fDisplayRectSizeX, g_fDisplayRectSizeY};
}

void ApplyDisplay(const DisplaySettings& d) {
  g_fDisplayPosX = d.posX;
  g_fDisplayPosY = d.posY;
  g_fDisplaySize = d.size;
  g_fDisplayTextSize = d.textSize;
  g_fDisplayTextOffset = d.textOffset;
  g_nDisplayJustify = d.justify;
  g_bSeparatedDisplay = d.separated != 0;
  g_bSeparatedDisplayInv = d.separatedInv != 0;
  g_bDisplayBackgroundRect = d.backgroundRect != 0;
  g_bDisplayGoUp = d.goUp != 0;
  g_nDisplayRed = d.red;
  g_nDisplayGreen = d.green;
  g_nDisplayBlue = d.blue;
  g_nDisplayAlpha = d.alpha;
  g_fDisplayRectSizeX = d.rectSizeX;
  g_fDisplayRectSizeY = d.rectSizeY;
}

// A list at the right, in boxes growing upwards, in grey.
constexpr DisplaySettings kFamiliarDisplay{0.8f, 0.4f, 1.0f, 1.0f, 0.0f, 2, 1, 0, 1, 1, 200, 200, 200, 255, 0.75f, 0.65f};

// The next effect comes sooner: the interval timer runs `factor` intervals faster per second.
void HurryChaosTimer(CChaosEffect* effect, double factor) {
  if (!effect->IsRunning()) return;
  g_fChaosTimer = static_cast<float>(g_fChaosTimer + GetFrameSeconds() * g_nTimeBetweenEffects * factor);
}

void QueueCheatCodePrompt() {
  QueueText(kNoticeOutlined, 0.5f, 0.3f, static_cast<float>(2.0 * GetInverseAspectRatio()), 2.0f, 255,
            "Type an effect's name (without spaces) into the chat!");
}

void AddDistributionDeals(int32_t deals) {
  SetDistributionDeals(g_nForcedDistributionDeals + deals);
  g_nDistributionMinigameDeals += deals;
}

}  // namespace

void ComboTimeTick(CChaosEffect* effect) { HurryChaosTimer(effect, 0.3); }
void OmegaComboTimeTick(CChaosEffect* effect) { HurryChaosTimer(effect, 0.6); }

void ThirtySecondTimerTick(CChaosEffect* effect) {
  // Saved once in the program's life: a later run restores that first interval too.
  static const uint32_t savedInterval = g_nTimeBetweenEffects;
  g_nTimeBetweenEffects = effect->IsRunning() ? 30000 : savedInterval;
}

// The chat drain collects every line while this runs; its last tick runs what was asked for.
void CheatCodeVotingTick(CChaosEffect* effect) {
  QueueCheatCodePrompt();
  if (effect->IsRunning()) return;
  WriteEffectLog("Executing Chat Cheat requests");
  ExecuteChatCheatRequests();
}

void ThreeRandomEffectsStart(CChaosEffect*) {
  for (int i = 0; i < 3; ++i) StartEffect(PickRandomEffect(true));
}

void TriggerADisabledEffectStart(CChaosEffect*) {
  std::vector<CChaosEffect*> disabled;
  for (CChaosEffect* record : g_ChaosEffects) {
    if (record->CanRun(false) && record->m_bEnabled == 0) disabled.push_back(record);
  }
  if (!disabled.empty()) StartEffect(disabled[static_cast<size_t>(RuntimeRand()) % disabled.size()]);
}

void ClearActiveEffectsStart(CChaosEffect* effect) {
  for (CActiveEffectSlot& slot : g_ActiveEffects) {
    if (slot.IsUsed() && slot.GetEffect() != effect) slot.EndEffect();
  }
}

void RefillActiveEffectTimersStart(CChaosEffect*) {
  for (CActiveEffectSlot& slot : g_ActiveEffects) {
    if (CChaosEffect* run = slot.GetEffect()) run->SetElapsed(0.0f);
  }
}

// A second copy running at once finds the latch cleared and keeps the first copy's saved settings.
void FamiliarChaosUiTick(CChaosEffect* effect) {
  if (!effect->IsRunning()) {
    ApplyDisplay(g_FamiliarUiSaved);
    g_bFamiliarUiSaveArmed = true;
    return;
  }
  if (g_bFamiliarUiSaveArmed) {
    g_FamiliarUiSaved = CurrentDisplay();
    g_bFamiliarUiSaveArmed = false;
  }
  ApplyDisplay(kFamiliarDisplay);
}

void ResetDistributionDealsStart(CChaosEffect*) {
  SetDistributionDeals(0);
  g_nDistributionMinigameDeals = 0;
}
void AddOneDistributionDealStart(CChaosEffect*) { AddDistributionDeals(1); }
void AddTwoDistributionDealsStart(CChaosEffect*) { AddDistributionDeals(2); }

