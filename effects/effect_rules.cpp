#include "effects/effect_rules.h"

#include <algorithm>
#include <cstring>

#include "chaos/achievements.h"
#include "chaos/chaos_settings.h"
#include "chaos/chat_bridge.h"
#include "chaos/effect_lists.h"
#include "chaos/engine_effects.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "effects/chaos_control.h"
#include "effects/griefer_jesus.h"
#include "effects/information_overlays.h"
#include "effects/minigame_launchers.h"
#include "effects/screen_overlays.h"
#include "effects/world_effects.h"
#include "kit/host_frontend.h"
#include "kit/host_vars.h"
#include "minigames/deals/distribution_deals.h"
#include "minigames/minigame_steps.h"
#include "trainer/autosave.h"
#include "trainer/info_displays.h"

double g_dForcedDistributionWarmup = 0.0;

namespace {

// The chat channel whose streamer gets "Trigger a Disabled Effect" at every difficulty.
constexpr char kTriggerDisabledChannel[] = "dewmoth";

// What the rules read that is worth taking once per moment (the scream sound loads on first use).
struct RuleInputs {
  bool ultra = false;
  bool voting = false;
  bool onMission = false;
  bool screamLoaded = false;
};
RuleInputs g_Inputs;

// Available only when `available`, and never in the synced schedule.
void SetUnsynced(CChaosEffect& e, bool available) {
  e.m_bAvailable = available;
  e.m_bSyncable = 0;
}

// A voting effect's availability and its length as a share of the interval (0: the length stays). The interval is
// taken unsigned, the product in double precision and truncated; the scheduler clamps the interval only while chaos
// runs, so a hand-edited one can give more than a duration holds: the longest then.
void SetVotingEffect(CChaosEffect& e, bool available, double durationFactor) {
  e.m_bAvailable = available;
  if (durationFactor > 0.0)
    e.m_nDuration = static_cast<int32_t>(
        std::min(static_cast<double>(g_nTimeBetweenEffects) * durationFactor, double{INT32_MAX}));
}

bool IsDelivering() { return IsForcedDistributionActive() || IsDistributionMinigameActive(); }

struct EffectRule {
  RuleMoment moment;
  EffectHandle* effect;
  void (*apply)(CChaosEffect& e);
};

using enum RuleMoment;
const EffectRule kEffectRules[] = {
    // ---- every chaos phase: what the synced schedule leaves out, then what follows the settings ----
    {kEveryPhase, &kComboTimeEffect, [](CChaosEffect& e) { e.m_bAvailable = !g_bSyncedEffects; }},
    {kEveryPhase, &kOmegaComboTimeEffect, [](CChaosEffect& e) { e.m_bAvailable = !g_bSyncedEffects; }},
    {kEveryPhase, &kThreeRandomEffectsEffect, [](CChaosEffect& e) { e.m_bAvailable = !g_bSyncedEffects; }},
    {kEveryPhase, &kTransRightsEffect, [](CChaosEffect& e) { e.m_nFlags |= EFFECT_FLAG_ALWAYS_ENABLED; }},
    {kEveryPhase, &kFamiliarChaosUiEffect,
     [](CChaosEffect& e) { e.m_bAvailable = !(g_bSeparatedDisplay && g_bDisplayBackgroundRect); }},
    {kEveryPhase, &kThirtySecondTimerEffect, [](CChaosEffect& e) { e.m_bAvailable = g_nTimeBetweenEffects >= 35000; }},
    {kEveryPhase, &kSixteenMinuteFadeoutEffect,
     [](CChaosEffect& e) { e.m_bAvailable = IsVotingActive() && !g_bVotesOnMainScreen; }},
    {kEveryPhase, &kTriggerADisabledEffect,
     [](CChaosEffect& e) {
       e.m_bAvailable = CountDisabledEffects() > 0;
       if (std::strcmp(g_szTwitchChannel, kTriggerDisabledChannel) == 0) {
         e.m_nFlags = EFFECT_FLAG_WINS_VOTE | EFFECT_FLAG_NO_CHAT_CODE;
         e.m_nWeight = 2;
       } else {
         // Only at Extreme for everyone else.
         e.m_nFlags |= EFFECT_FLAG_EXTREME_UP | EFFECT_FLAG_NOT_ULTRA;
       }
     }},
    {kEveryPhase, &kComboTimeEffect, [](CChaosEffect& e) { e.m_nWeight = g_Inputs.ultra ? 5 : 1; }},
    {kEveryPhase, &kOmegaComboTimeEffect, [](CChaosEffect& e) { e.m_nWeight = g_Inputs.ultra ? 5 : 1; }},
    {kEveryPhase, &kThreeRandomEffectsEffect, [](CChaosEffect& e) { e.m_nWeight = g_Inputs.ultra ? 5 : 1; }},
    {kEveryPhase, &kThirtySecondTimerEffect, [](CChaosEffect& e) { e.m_nWeight = g_Inputs.ultra ? 5 : 1; }},
    {kEveryPhase, &kDoubleSubsEffect, [](CChaosEffect& e) { e.m_nWeight = g_Inputs.ultra ? 3 : 1; }},

    // ---- the voting update: the voting effects follow the chat connection ----
    {kVotingUpdate, &kVotingModeEffect,
     [](CChaosEffect& e) {
       SetVotingEffect(e, g_Inputs.voting, 3.1);
       // Running it (under either name) inverts the setting.
       e.m_szName = g_bVotingProportional ? kVotingModeEffect.OtherName() : kVotingModeEffect.Name();
     }},
    {kVotingUpdate, &kNoVotingEffect, [](CChaosEffect& e) { SetVotingEffect(e, g_Inputs.voting, 2.1); }},
    {kVotingUpdate, &kLeastVotedWinsEffect, [](CChaosEffect& e) { SetVotingEffect(e, g_Inputs.voting, 3.1); }},
    {kVotingUpdate, &kCheatCodeVotingEffect, [](CChaosEffect& e) { SetVotingEffect(e, g_Inputs.voting, 1.0); }},
    {kVotingUpdate, &kChatControlsTetrisEffect, [](CChaosEffect& e) { SetVotingEffect(e, IsChatConnected(), 0.0); }},
    {kVotingUpdate, &kAddOneMoreVotingOptionEffect,
     [](CChaosEffect& e) { SetVotingEffect(e, g_Inputs.voting && !g_bVoteCommandAlternating, 3.1); }},
    {kVotingUpdate, &kDoubleSubsEffect, [](CChaosEffect& e) { SetVotingEffect(e, AreSubEffectsActive(), 0.0); }},

    // ---- the HUD step: what follows the game's state ----
    {kHudStep, &kResetEffectCycleEffect, [](CChaosEffect& e) { e.m_nWeight = g_Inputs.ultra ? 10 : 5; }},
    {kHudStep, &kCheatCodeVotingEffect, [](CChaosEffect& e) { e.m_nWeight = g_Inputs.ultra ? 4 : 1; }},
    {kHudStep, &kSpawnGrieferJesusEffect, [](CChaosEffect& e) { e.m_nWeight = g_Inputs.ultra ? 4 : 1; }},
    {kHudStep, &kSpawnExtremeGrieferJesusEffect, [](CChaosEffect& e) { e.m_nWeight = g_Inputs.ultra ? 4 : 1; }},
    {kHudStep, &kSpawnSnailJesusEffect, [](CChaosEffect& e) { e.m_nWeight = g_Inputs.ultra ? 4 : 1; }},
    {kHudStep, &kGuitarHeroMinigameEffect, [](CChaosEffect& e) { e.m_nWeight = 3; }},
    {kHudStep, &kOnMission0Effect, [](CChaosEffect& e) { SetUnsynced(e, g_Inputs.onMission); }},
    {kHudStep, &kOnMission1Effect, [](CChaosEffect& e) { SetUnsynced(e, !g_Inputs.onMission); }},
    {kHudStep, &kMobileRadioEffect, [](CChaosEffect& e) { SetUnsynced(e, kMenuMusicVolume.Read() > 0); }},
    {kHudStep, &kNiceEffect, [](CChaosEffect& e) { SetUnsynced(e, g_bDeathCounter != 0); }},
    {kHudStep, &kAutosaveOffEffect, [](CChaosEffect& e) { SetUnsynced(e, g_bAutosaveEnabled != 0); }},
    {kHudStep, &kForcedGeoguessrEffect, [](CChaosEffect& e) { e.m_bSyncable = 0; }},
    {kHudStep, &kHardcorePvzMinigameEffect,
     [](CChaosEffect& e) {
       const CAchievement* superJesus = FindAchievement("pvz_superjesus");
       SetUnsynced(e, g_Inputs.screamLoaded && (g_Inputs.ultra || (superJesus && superJesus->done)));
     }},
    {kHudStep, &kTeleportSnailJesusEffect, [](CChaosEffect& e) { SetUnsynced(e, CountImmortalSnails() >= 1); }},
    {kHudStep, &kForcedDistributionEffect,
     [](CChaosEffect& e) {
       const bool warm = g_dForcedDistributionWarmup >= 1.0;
       e.m_nWeight = !warm ? 1 : g_Inputs.ultra ? 6 : 2;
       e.m_bAvailable2 = g_dForcedDistributionWarmup > 1.0;
       e.m_bSyncable = 0;
     }},
    {kHudStep, &kAddOneDistributionDealEffect, [](CChaosEffect& e) { SetUnsynced(e, IsDelivering()); }},
    {kHudStep, &kAddTwoDistributionDealsEffect, [](CChaosEffect& e) { SetUnsynced(e, IsDelivering()); }},
    {kHudStep, &kResetDistributionDealsEffect, [](CChaosEffect& e) { SetUnsynced(e, IsDelivering()); }},
};

void ApplyRules(RuleMoment moment) {
  g_Inputs.ultra = IsUltraNightmare();
  if (moment == kVotingUpdate) g_Inputs.voting = IsVotingActive();
  if (moment == kHudStep) {
    g_Inputs.onMission = kOnMissionFlag.Read() != 0;
    g_Inputs.screamLoaded = LoadBungeeScreamSound();
    if (CanChaosRunNow()) g_dForcedDistributionWarmup += GetFrameSeconds();
  }
  for (const EffectRule& rule : kEffectRules)
    if (rule.moment == moment)
      if (CChaosEffect* record = rule.effect->Record()) rule.apply(*record);
}

[[maybe_unused]] const bool kRulesSet = (SetEffectRules(&ApplyRules), true);

}  // namespace

// Every record of the rules' table, for the handles' test.
std::vector<const EffectHandle*> EffectRuleHandles() {
  std::vector<const EffectHandle*> handles;
  for (const EffectRule& rule : kEffectRules) handles.push_back(rule.effect);
  return handles;
}
