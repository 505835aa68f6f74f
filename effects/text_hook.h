#pragma once
// The host text lookup hook and the wide-text replacers.
#include <cstdint>

#include "kit/host_memory.h"

extern uint8_t g_bRandomizeAllText;
extern uint8_t g_bShoutoutsText;
extern uint8_t g_bTransRightsText;

// Replaces the host's text lookup: host text table as the object, key as a host string; returns host wide text.
HostAddr TextLookupHook(HostAddr table, HostAddr key);
HostAddr GetRandomizedText(HostAddr key);
HostAddr ApplyWideTextEffects(HostAddr text, bool shoutouts, bool transRights);
