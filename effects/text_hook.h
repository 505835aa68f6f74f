#pragma once
// Text effects: the host text lookup hook, the chain of text effects every host text passes, and the
// effects that switch text flags or act in the host's text-printing phase.
#include <cstdint>

#include "kit/host_memory.h"

extern uint8_t g_bRandomizeAllText;
extern uint8_t g_bShoutoutsText;
extern uint8_t g_bTransRightsText;

// Replaces the host's text lookup: host text table as the object, key as a host string; returns host wide text.
HostAddr KIT_THISCALL TextLookupHook(HostAddr table, HostAddr key);
HostAddr GetRandomizedText(HostAddr key);
HostAddr ApplyWideTextEffects(HostAddr text, bool shoutouts, bool transRights);

struct CChaosEffect;

// Registry callbacks, in registry order.
void ShoutoutsToQuillarboTick(CChaosEffect* effect);
void TransRightsTick(CChaosEffect* effect);
void SprocketjawTick(CChaosEffect* effect);
void PepegaTextTick(CChaosEffect* effect);
void RandomizeAllTextTick(CChaosEffect* effect);
void UwuifyTick(CChaosEffect* effect);
void WideTextTick(CChaosEffect* effect);
void ThinTextTick(CChaosEffect* effect);
void TextPhysicsTick(CChaosEffect* effect);
void NekoTextTick(CChaosEffect* effect);
