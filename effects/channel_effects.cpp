/*
 * Adds a fixed table of effects to the effect list when the configured chat channel matches, and
 * can be called repeatedly without adding one twice.
 */
#include "effects/channel_effects.h"

#include <cstdint>
#include <cstring>
#include <iterator>

#include "chaos/chat_bridge.h"
#include "chaos/effect_lists.h"
#include "effects/player_gifts.h"

namespace {

constexpr char kEffectChannel[] = "tesmarro";
constexpr uint32_t kChannelOnlyFlags =
    EFFECT_FLAG_NO_TIMER_BAR | EFFECT_FLAG_NO_CHAT_CODE | EFFECT_FLAG_WINS_VOTE | EFFECT_FLAG_NO_SUB_TRIGGER;
struct ChannelEffect {
  const char* name;
  EffectCallback start, tick;
  uint32_t flags;
  int32_t weight;
};
const ChannelEffect kChannelEffects[] = {
    {"Drain Checking Account", InvestInCryptoStart, nullptr, EFFECT_FLAG_WINS_VOTE, 3},
    {"Four Lives Short", KillPlayerFourTimesStart, KillPlayerFourTimesTick, kChannelOnlyFlags, 2},
    {"Midnight Bleed", MidnightKillStart, SlowBleedingTick, kChannelOnlyFlags, 2},
    {"Care Package", HealthAndWeaponsStart, nullptr, EFFECT_FLAG_WINS_VOTE, 2},
    {"Far, Far Away", TeleportFarAwayStart, nullptr,
     EFFECT_FLAG_NO_CHAT_CODE | EFFECT_FLAG_WINS_VOTE | EFFECT_FLAG_NO_SUB_TRIGGER, 2},
};
// Parallel to kChannelEffects by index; null until that row's effect has been built.
CChaosEffect* g_apChannelEffects[std::size(kChannelEffects)] = {};

}  // namespace

// The channel name must match exactly, letter case included. Effects already registered are not
// taken out here if the channel changes later.
void RegisterChannelEffects() {
  if (std::strcmp(g_szTwitchChannel, kEffectChannel) != 0) return;
  for (size_t i = 0; i < std::size(kChannelEffects); ++i) {
    const ChannelEffect& c = kChannelEffects[i];
    // Built at most once per run; once in the list they are found by name and left alone.
    if (g_apChannelEffects[i] != nullptr || FindEffectByName(c.name) != nullptr) continue;
    g_apChannelEffects[i] = new CChaosEffect(30000, c.start, c.tick, c.name, EFFECT_PHASE_PROCESS, c.flags);
    // Set before registering, since the constructor is given no weight and the list would
    // otherwise receive the record without the table's value.
    g_apChannelEffects[i]->m_nWeight = c.weight;
    RegisterEffect(g_apChannelEffects[i]);
  }
}
