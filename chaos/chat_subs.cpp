/*
 * Turns queued subscription events into randomly picked effects. After more than a second of game
 * time, and only while chaos can run, it reads events until both names come back empty and starts
 * the effects of each before reading the next.
 */
#include "chaos/chaos_effect.h"
#include "chaos/chat_subs.h"
#include "chaos/chat_library.h"

#include <algorithm>
#include <cstring>

#include "chaos/chaos_settings.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "chaos/engine_effects.h"

double g_dSubPollTimer = 0.0;

namespace {

constexpr int kMinSubEffects = 1, kMaxSubEffects = 50;
// "Double Subs" doubles per running instance; past this many starts every slot is long taken.
constexpr int64_t kMaxSubEffectStarts = 4096;

// The buffers of the drain, reused for every call.
char g_szSubFirst[kChatUserBufferSize];
char g_szSubSecond[kChatUserBufferSize];

}  // namespace

// ---- subscription events ----

void ProcessSubEvents() {
  g_dSubPollTimer += GetFrameSeconds();
  // The timer keeps growing while chaos cannot run, so an overdue drain happens on the first frame
  // it can.
  if (!CanChaosRunNow() || !(g_dSubPollTimer > kChatPollSeconds)) return;
  for (;;) {
    std::memset(g_szSubFirst, 0, sizeof g_szSubFirst);
    std::memset(g_szSubSecond, 0, sizeof g_szSubSecond);
    uint8_t record[4] = {};
    ChatGetLastSub(g_szSubFirst, g_szSubSecond, record);
    if (g_szSubFirst[0] == '\0' && g_szSubSecond[0] == '\0') break;
    // Skipped events are still read, so those that come in while sub effects are off do not start
    // anything later.
    if (!g_bSubEffects || record[2] != 0) continue;
    g_nNumSubEffects = std::clamp(g_nNumSubEffects, kMinSubEffects, kMaxSubEffects);
    int64_t starts = g_nNumSubEffects;
    // With 3 effects per sub and two running copies, starts goes 3, 6, 12.
    for (int doubled = kDoubleSubsEffect.CountRuns({.ignoreGate = true}); doubled > 0; --doubled)
      starts = std::min(starts * 2, kMaxSubEffectStarts);
    for (int64_t i = 0; i < starts; ++i) {
      g_bPickingForSub = true;
      CChaosEffect* effect = PickRandomEffect(true);
      g_bPickingForSub = false;
      StartEffect(effect);
    }
  }
  g_dSubPollTimer = 0.0;
}
