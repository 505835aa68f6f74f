#pragma once
// The chain of text replacers every host text passes (the host text lookup is redirected to it) and the
// module's own texts too, with the switches the text effects and the menu's toggles set.
#include <cstdint>

#include "kit/host_memory.h"

extern uint8_t g_bRandomizeAllText;
extern uint8_t g_bShoutoutsText;
extern uint8_t g_bTransRightsText;
// The text replacers' switches, set by their effects and menu toggles.
extern uint8_t g_bSprocketjaw;
extern uint8_t g_bPepegaText;
extern uint8_t g_bUwuify;
extern uint8_t g_bNyaify;

// Replaces the host's text lookup: host text table as the object, key as a host string; returns host wide text.
HostAddr KIT_THISCALL TextLookupHook(HostAddr table, HostAddr key);
HostAddr GetRandomizedText(HostAddr key);
HostAddr ApplyWideTextEffects(HostAddr text, bool shoutouts, bool transRights);
// The same chain for the module's own narrow texts; the text itself when no replacer applies.
const char* ApplyNarrowTextEffects(const char* text, bool shoutouts, bool transRights);
// The chat bot's version of a text while g_bSprocketjaw is on; null when it leaves the text alone.
const char* SprocketjawTextNarrow(const char* text);
