/*
 * Passes minigame texts through the narrow text effects and reports the joke-text switch.
 */
#include "minigames/minigame_text.h"

#include "core/text_chain.h"

const char* LocaliseMinigameText(const char* text, bool noOverrides) {
  return ApplyNarrowTextEffects(text, !noOverrides && g_bShoutoutsText, !noOverrides && g_bTransRightsText);
}

bool IsJokeTextEnabled() { return g_bRandomizeAllText != 0; }
