#pragma once
// Control effects and input delay: pad words forced, zeroed, scaled or mirrored before the host reads them,
// steering by rule, "Simon Says" and the delayed replay of the whole input.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

#include "kit/host_input.h"
#include "kit/host_world.h"

struct CChaosEffect;

// ---- input delay ----
// One frame's input as the host had it: the pad's first block, the mouse record and the keyboard record.
struct CInputDelayRecord {
  double time = 0.0;  // the input-delay clock (s) when it was taken
  std::array<int16_t, kPadControlWordCount> pad{};
  std::array<std::byte, kMouseRecordSize> mouse{};
  std::array<std::byte, kKeyboardStateSize> keyboard{};
};
extern std::deque<CInputDelayRecord> g_InputDelayRecords;  // oldest first
extern bool g_bInputDelay;            // the delay effects switch the recorder on while one runs
extern double g_dInputDelaySeconds;   // the sum of the running delay effects' amounts

// Replays the pad, mouse and keyboard state of g_dInputDelaySeconds ago while a delay effect runs (game-logic
// step, before phase 0, so the pad effects act on the replayed input).
void UpdateInputDelay();
void RecordInputState(double time);
// The newest record at least the delay old; null while even the oldest is younger.
const CInputDelayRecord* FindDelayedInputState(double now);
void RestoreInputState(const CInputDelayRecord& record);
// Drops every record older than `record`, which becomes the oldest.
void TrimInputStates(const CInputDelayRecord* record);

// ---- "Simon Says" ----
// Whether the player breaks order 0..4 now; order 0 unbroken shows his speed.
bool IsSimonSaysOrderBroken(int order);

// Registry callbacks, in registry order.
void NoControlTick(CChaosEffect* effect);
void ExitCurrentVehicleTick(CChaosEffect* effect);
void PedalToTheMetalTick(CChaosEffect* effect);
void NoSprintingTick(CChaosEffect* effect);
void SteerBiasRightTick(CChaosEffect* effect);
void SteerBiasLeftTick(CChaosEffect* effect);
void DravenholtModeTick(CChaosEffect* effect);
void DisableLeftRightMovementTick(CChaosEffect* effect);
void DisableForwardBackwardsMovementTick(CChaosEffect* effect);
void ForceAccelerationTick(CChaosEffect* effect);
void ForcedWalkTick(CChaosEffect* effect);
void ForcedShootTick(CChaosEffect* effect);
void ForcedAimTick(CChaosEffect* effect);
void ForcedLookBehindTick(CChaosEffect* effect);
void DisableShootingTick(CChaosEffect* effect);
void DisableAimingTick(CChaosEffect* effect);
void DisableLookBehindTick(CChaosEffect* effect);
void DisableBrakesTick(CChaosEffect* effect);
void VehicleComedyControlsTick(CChaosEffect* effect);
void FaultyGasPedalTick(CChaosEffect* effect);
void HalfBrakesTick(CChaosEffect* effect);
void MirroredControlsTick(CChaosEffect* effect);
void CrazySteeringTick(CChaosEffect* effect);
void InvertedSteeringTick(CChaosEffect* effect);
void HandbrakeTick(CChaosEffect* effect);
void LockMouseAndRightStickTick(CChaosEffect* effect);
void NoSteeringTick(CChaosEffect* effect);
void BalloonPedalsTick(CChaosEffect* effect);
void ParnixModeTick(CChaosEffect* effect);
void SimonSaysTick(CChaosEffect* effect);
void EightBitSteeringTick(CChaosEffect* effect);
void DelayedControlsTick(CChaosEffect* effect);
void SlightlyDelayedControlsTick(CChaosEffect* effect);
void StadiaModeTick(CChaosEffect* effect);
void QuakeHalfLifeMovementTick(CChaosEffect* effect);
void InvertMouseAndRightStickTick(CChaosEffect* effect);
