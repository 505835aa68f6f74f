#include "core/text_chain.h"

#include "kit/host_routines.h"
#include "kit/host_vars.h"

uint8_t g_bRandomizeAllText = 0;
uint8_t g_bShoutoutsText = 0;
uint8_t g_bTransRightsText = 0;
uint8_t g_bSprocketjaw = 0;
uint8_t g_bPepegaText = 0;
uint8_t g_bUwuify = 0;
uint8_t g_bNyaify = 0;

HostAddr KIT_THISCALL TextLookupHook(HostAddr table, HostAddr key) {
  HostAddr text = kTextLookup(table, key);
  if (g_bRandomizeAllText) text = GetRandomizedText(key);
  return ApplyWideTextEffects(text, g_bShoutoutsText, g_bTransRightsText);
}

// The replacers come with the text effects; until then texts pass unchanged.
HostAddr GetRandomizedText(HostAddr key) { return kTextLookup(kTheText.Addr(), key); }
HostAddr ApplyWideTextEffects(HostAddr text, bool, bool) { return text; }
const char* ApplyNarrowTextEffects(const char* text, bool, bool) { return text; }
const char* SprocketjawTextNarrow(const char*) { return nullptr; }
