#pragma once
// The effects the chaos engine itself asks about: the voting modes and the chat's effects it implements, and those
// of the families above it that the engine reads (the interval's own effects, the text effects the cheat codes
// limit). Declared once here, below the families, so the engine can name them.
#include "chaos/effect_handle.h"

// ---- voting and chat ----
// The one record of the two voting modes: it always bears the name of the mode that is not the setting.
inline constinit EffectHandle kVotingModeEffect{"Proportional Voting", "Majority Voting"};
inline constinit EffectHandle kNoVotingEffect{"No Voting"};
inline constinit EffectHandle kLeastVotedWinsEffect{"Least Voted Effect Wins"};
inline constinit EffectHandle kCheatCodeVotingEffect{"Cheat Code Voting"};
inline constinit EffectHandle kAddOneMoreVotingOptionEffect{"Add One More Voting Option"};
inline constinit EffectHandle kChatControlsTetrisEffect{"Chat Controls Tetris"};
inline constinit EffectHandle kDoubleSubsEffect{"Double Subs"};
inline constinit EffectHandle kDisableChaosUiEffect{"Disable Chaos UI"};
inline constinit EffectHandle kSixteenMinuteFadeoutEffect{"[Not shown to streamer] 16 Minute Fadeout"};

// ---- the chaos-control family's (effects/chaos_control.h) ----
inline constinit EffectHandle kComboTimeEffect{"Combo Time"};
inline constinit EffectHandle kOmegaComboTimeEffect{"OMEGA COMBO TIME"};
inline constinit EffectHandle kThreeRandomEffectsEffect{"3 Random Effects"};
inline constinit EffectHandle kThirtySecondTimerEffect{"30 Second Timer"};
inline constinit EffectHandle kFamiliarChaosUiEffect{"Familiar Chaos UI"};
inline constinit EffectHandle kTriggerADisabledEffect{"Trigger a Disabled Effect"};
inline constinit EffectHandle kResetEffectCycleEffect{"Reset Effect Cycle"};

// ---- the text family's (effects/text_hook.h) ----
inline constinit EffectHandle kTransRightsEffect{"Trans Rights"};
inline constinit EffectHandle kSprocketjawEffect{"Sprocketjaw"};
inline constinit EffectHandle kPepegaTextEffect{"Pepega Text"};
