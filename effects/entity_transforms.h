#pragma once
// Entity transform effects: the player, the peds, the vehicles and the buildings stretched, squashed,
// mirrored, flipped and spun through the trainer's scaling options, and the world reshaped.
#include "chaos/effect_handle.h"
#include "trainer/entity_scaling.h"

struct CChaosEffect;

// The trainer's scaling switch of a pass on while the run holds it (by default while it runs), and the camera's
// while it runs; the vehicles' extra lift at `height` while it runs. Every tick, the last one too: after the last
// run holding one, what the player had set comes back.
void HoldScalePass(const CChaosEffect* run, ScalePass pass, bool holding);
void HoldScalePass(const CChaosEffect* run, ScalePass pass);
void HoldCameraScale(const CChaosEffect* run);
void HoldCarHoverHeight(const CChaosEffect* run, float height);

// Registry callbacks, in registry order.
void PaperMarioTick(CChaosEffect* effect);
void LargePlayerTick(CChaosEffect* effect);
void TinyPlayerTick(CChaosEffect* effect);
void WidePlayerTick(CChaosEffect* effect);
void VeryWidePlayerTick(CChaosEffect* effect);
void TallPlayerTick(CChaosEffect* effect);
void LongPlayerTick(CChaosEffect* effect);
void FlatPlayerStart(CChaosEffect* effect);
void FlatPlayerTick(CChaosEffect* effect);
void ReversePlayerTick(CChaosEffect* effect);
void FlippedPlayerTick(CChaosEffect* effect);
void RollingPlayerStart(CChaosEffect* effect);
void RollingPlayerTick(CChaosEffect* effect);
void SpinningPlayerTick(CChaosEffect* effect);
void BigCarsTick(CChaosEffect* effect);
void TinyCarsTick(CChaosEffect* effect);
void HoverCarsScaleTick(CChaosEffect* effect);
void PaperCarsTick(CChaosEffect* effect);
void WideCarsTick(CChaosEffect* effect);
void VeryWideCarsTick(CChaosEffect* effect);
void TallCarsTick(CChaosEffect* effect);
void LongCarsTick(CChaosEffect* effect);
void ReverseCarsTick(CChaosEffect* effect);
void FlippedCarsTick(CChaosEffect* effect);
void FlatCarsStart(CChaosEffect* effect);
void FlatCarsTick(CChaosEffect* effect);
void ChonkyCarsTick(CChaosEffect* effect);
void RollingCarsTick(CChaosEffect* effect);
void SpinningCarsTick(CChaosEffect* effect);
void PaperPedsTick(CChaosEffect* effect);
void LargePedsTick(CChaosEffect* effect);
void TinyPedsTick(CChaosEffect* effect);
void WidePedsTick(CChaosEffect* effect);
void VeryWidePedsTick(CChaosEffect* effect);
void TallPedsTick(CChaosEffect* effect);
void LongPedsTick(CChaosEffect* effect);
void FlatPedsTick(CChaosEffect* effect);
void ReversePedsTick(CChaosEffect* effect);
void FlippedPedsTick(CChaosEffect* effect);
void RollingPedsTick(CChaosEffect* effect);
void SpinningPedsTick(CChaosEffect* effect);
void PaperBuildingsTick(CChaosEffect* effect);
void BigBuildingsTick(CChaosEffect* effect);
void TinyBuildingsTick(CChaosEffect* effect);
void WideBuildingsTick(CChaosEffect* effect);
void VeryWideBuildingsTick(CChaosEffect* effect);
void TallBuildingsTick(CChaosEffect* effect);
void LongBuildingsTick(CChaosEffect* effect);
void FlatBuildingsTick(CChaosEffect* effect);
void ReverseBuildingsTick(CChaosEffect* effect);
void FlippedBuildingsTick(CChaosEffect* effect);
void SidewaysBuildingsTick(CChaosEffect* effect);
void RollingBuildingsTick(CChaosEffect* effect);
void SpinningBuildingsTick(CChaosEffect* effect);
void FloatAboveCarsTick(CChaosEffect* effect);
void TallWorldTick(CChaosEffect* effect);
void TinyWorldTick(CChaosEffect* effect);
void VeryTallWorldTick(CChaosEffect* effect);
void FlatWorldTick(CChaosEffect* effect);
void WhereAmITick(CChaosEffect* effect);
void HelpTick(CChaosEffect* effect);
void WarpingWorldTick(CChaosEffect* effect);
void LidlWorldTick(CChaosEffect* effect);
void WhichWayDoIGoAgainTick(CChaosEffect* effect);
void AdminHeDoingItSidewaysTick(CChaosEffect* effect);
void FlippedWorldTick(CChaosEffect* effect);
void WideClaudeStart(CChaosEffect* effect);
void WideClaudeTick(CChaosEffect* effect);
void BorpaSpinTick(CChaosEffect* effect);

// Handles of this family's effects, for the code that asks about them (chaos/effect_handle.h).
inline constinit EffectHandle kWideClaudeEffect{"W I D E   C L A U D E"};
// Its twin of the other game's hero; no record bears the name in this game's catalogue.
inline constinit EffectHandle kWideTommyEffect{"W I D E   T O M M Y"};
inline constinit EffectHandle kWidePlayerEffect{"Wide Player"};
inline constinit EffectHandle kVeryWidePlayerEffect{"Very Wide Player"};
