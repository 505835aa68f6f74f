#pragma once
// World, time and mission effects: game speed, clock and weather, draw distance, host code switches, lights,
// water, traffic, trees, the bridge, storms, the game's menus and flow, and missions.
#include "chaos/effect_handle.h"

struct CChaosEffect;

// Registry callbacks, in registry order.
void FrameLimiterOffStart(CChaosEffect* effect);
void FrameLimiterOffTick(CChaosEffect* effect);
void SlowMoTick(CChaosEffect* effect);
void TimelapseTick(CChaosEffect* effect);
void MissionFailedStart(CChaosEffect* effect);
void FourTwentyAmStart(CChaosEffect* effect);
void FourTwentyPmStart(CChaosEffect* effect);
void GameSpeedupTick(CChaosEffect* effect);
void RollCreditsStart(CChaosEffect* effect);
void SaveMenuStart(CChaosEffect* effect);
void ClearWeatherStart(CChaosEffect* effect);
void FullbrightTick(CChaosEffect* effect);
void SuperhotTick(CChaosEffect* effect);
void FeskaModeTick(CChaosEffect* effect);
void StandstillTick(CChaosEffect* effect);
void NoWaterTick(CChaosEffect* effect);
void NoVisibleWaterTick(CChaosEffect* effect);
void NoWaterCollisionTick(CChaosEffect* effect);
void RandomWeatherStart(CChaosEffect* effect);
void OnMission0Start(CChaosEffect* effect);
void NewGameTfStart(CChaosEffect* effect);
void NoSkyTick(CChaosEffect* effect);
void InvisibleCarsTick(CChaosEffect* effect);
void InvisiblePedsTick(CChaosEffect* effect);
void MobileRadioStart(CChaosEffect* effect);
void MobileRadioTick(CChaosEffect* effect);
void ItsBrightInHereTick(CChaosEffect* effect);
void PartyTimeTick(CChaosEffect* effect);
void SuperLodsTick(CChaosEffect* effect);
void PauseStart(CChaosEffect* effect);
void ThunderstormStart(CChaosEffect* effect);
void NoTrafficTick(CChaosEffect* effect);
void OhGodWhatHaveYouDoneTick(CChaosEffect* effect);
void DaytimeStart(CChaosEffect* effect);
void NighttimeStart(CChaosEffect* effect);
void RandomGameSpeedTick(CChaosEffect* effect);
void NoDrawDistanceTick(CChaosEffect* effect);
void LowDrawDistanceTick(CChaosEffect* effect);
void NoFogTick(CChaosEffect* effect);
void NoReplaysTick(CChaosEffect* effect);
void BreakCallahanBridgeStart(CChaosEffect* effect);
void RepairCallahanBridgeStart(CChaosEffect* effect);
void OnMission1Start(CChaosEffect* effect);
void StartRandomMissionTick(CChaosEffect* effect);
void TriggerReplayStart(CChaosEffect* effect);
void TriggerReplayTick(CChaosEffect* effect);
void DeforestationTick(CChaosEffect* effect);
void NoPausingTick(CChaosEffect* effect);
void AutosaveOffTick(CChaosEffect* effect);
void MissionFailTimerTick(CChaosEffect* effect);
void OhioTick(CChaosEffect* effect);
void YouDroppedABombOnMeStart(CChaosEffect* effect);
void FakeMissionFailedStart(CChaosEffect* effect);
void FakeMissionPassedStart(CChaosEffect* effect);
void FakeMissionPassedAndFailMissionStart(CChaosEffect* effect);
void FakeMissionPassedAndFailMissionTick(CChaosEffect* effect);
void IuiUiuStart(CChaosEffect* effect);
void IuiUiuTick(CChaosEffect* effect);

// Sets the far clip of the draw-distance effects that run, in the 3D pass after the game has set its own.
void SetEffectFarClip();

// The game's speed at `scale` while the run runs; what stood before the first run holding it (the trainer's
// "Timescale" included) comes back when the last one ends.
void HoldTimeScale(const CChaosEffect* run, float scale);

// Handles of this family's effects, for the code that asks about them (chaos/effect_handle.h).
inline constinit EffectHandle kMobileRadioEffect{"Mobile Radio"};
inline constinit EffectHandle kOnMission0Effect{"On-Mission 0"};
inline constinit EffectHandle kOnMission1Effect{"On-Mission 1"};
inline constinit EffectHandle kAutosaveOffEffect{"Autosave Off"};
// The money pickups' two effects come with their family; no record bears their names yet.
inline constinit EffectHandle kAllPedsDropNothingEffect{"All Peds Drop $0"};
inline constinit EffectHandle kAllPedsDropMostEffect{"All Peds Drop $32767"};
