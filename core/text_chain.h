#pragma once
// The chain of text replacers every host text passes (the host text lookup is redirected to it) and the
// module's own texts too, with the switches the text effects and the menu's toggles set.
#include <cstdint>

#include "core/text_replacers.h"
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
// The fixed texts first, then each word replacer on the result of the one before. The wide chain runs the
// Sprocketjaw and the random-word replacer once per running copy of their effect (at least once); its result
// lives in host memory as long as the program. Never 0 for a text that is not 0.
HostAddr ApplyWideTextEffects(HostAddr text, bool shoutouts, bool transRights);
// The same chain for the module's own narrow texts, each replacer once; the text itself when none applies.
const char* ApplyNarrowTextEffects(const char* text, bool shoutouts, bool transRights);

// How many copies of "Sprocketjaw" and of "Pepega Text" run, chat-cheat starts included, whatever the chaos gate.
struct TextPassCounts {
  int sprocketjaw = 0;
  int pepegaText = 0;
};
// The text effects hand the chain their counter at load; without one every replacer runs once.
void SetTextPassCounter(TextPassCounts (*counter)());

// "Randomize All Text": the same random host text for a key every time, kept for the rest of the program.
HostAddr GetRandomizedText(HostAddr key);
// Entry rand() % count of the host's text table; 0 when the table is empty.
HostAddr PickRandomText();
// A random host text shorter than `limit` characters; 0 when no entry the draw can reach is that short.
HostAddr PickRandomTextNoLonger(HostAddr key, int limit);
