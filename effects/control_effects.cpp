#include "effects/control_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <numbers>

#include "chaos/chaos_effect.h"
#include "chaos/effect_handle.h"
#include "core/host_helpers.h"
#include "core/host_holds.h"
#include "core/input.h"
#include "core/queues.h"
#include "core/runtime_random.h"
#include "effects/entity_transforms.h"
#include "effects/player_gifts.h"
#include "kit/host_entities.h"
#include "kit/host_records.h"
#include "kit/host_world.h"
#include "kit/pad_words.h"
#include "kit/pools.h"
#include "movement/quake_movement.h"
#include "trainer/entity_scaling.h"
#include "trainer/menu_actions.h"
#include "trainer/player_options.h"

// ---- input delay ----

std::deque<CInputDelayRecord> g_InputDelayRecords;
bool g_bInputDelay = false;
double g_dInputDelaySeconds = 0.5;

namespace {
double g_dInputDelayClock = 0.0;  // s; only grows
}  // namespace

void RecordInputState(double time) {
  CInputDelayRecord& record = g_InputDelayRecords.emplace_back();
  record.time = time;
  if (const HostAddr pad = GetLocalPlayerPad()) std::memcpy(record.pad.data(), kit::HostPtr(pad), sizeof record.pad);
  std::memcpy(record.mouse.data(), kit::HostPtr(kMouseRecord), sizeof record.mouse);
  std::memcpy(record.keyboard.data(), kit::HostPtr(kKeyboardState), sizeof record.keyboard);
}

const CInputDelayRecord* FindDelayedInputState(double now) {
  const CInputDelayRecord* found = nullptr;
  for (const CInputDelayRecord& record : g_InputDelayRecords) {
    if (record.time > now - g_dInputDelaySeconds) break;
    found = &record;
  }
  return found;
}

void RestoreInputState(const CInputDelayRecord& record) {
  if (const HostAddr pad = GetLocalPlayerPad()) std::memcpy(kit::HostPtr(pad), record.pad.data(), sizeof record.pad);
  std::memcpy(kit::HostPtr(kMouseRecord), record.mouse.data(), sizeof record.mouse);
  std::memcpy(kit::HostPtr(kKeyboardState), record.keyboard.data(), sizeof record.keyboard);
}

void TrimInputStates(const CInputDelayRecord* record) {
  while (!g_InputDelayRecords.empty() && &g_InputDelayRecords.front() != record) g_InputDelayRecords.pop_front();
}

void UpdateInputDelay() {
  if (!g_bInputDelay) {
    g_InputDelayRecords.clear();
    return;
  }
  g_dInputDelayClock += GetFrameSeconds();
  RecordInputState(g_dInputDelayClock);
  if (const CInputDelayRecord* record = FindDelayedInputState(g_dInputDelayClock)) {
    RestoreInputState(*record);
    TrimInputStates(record);
  }
}

namespace {

using namespace pad_words;
constexpr uint8_t kComedyControls = 0x10;  // bit of kVehicleFlags1F6

// Multiplies and truncates toward zero.
void ScaleWords(HostAddr pad, std::initializer_list<uint32_t> words, float factor) {
  for (uint32_t word : words) SetWord(pad, word, static_cast<int32_t>(Word(pad, word) * factor));
}
void NegateWords(HostAddr pad, std::initializer_list<uint32_t> words) {
  for (uint32_t word : words) SetWord(pad, word, -Word(pad, word));
}

constexpr std::initializer_list<uint32_t> kSteeringWords = {kStickX, kDpadLeft, kDpadRight};

// The pad words an effect rewrites this frame: `when` decides, the pad is the local player's. Nothing without a pad.
template <class F>
void WithPad(bool when, F&& f) {
  if (!when) return;
  if (const HostAddr pad = GetLocalPlayerPad()) f(pad);
}

void InvertRightStick(CChaosEffect* effect) {
  WithPad(effect->IsRunning(), [](HostAddr pad) { NegateWords(pad, {kLookX, kLookY}); });
}

void SteerBias(CChaosEffect* effect, int32_t sign) {
  WithPad(effect->IsRunning() && IsPlayerInVehicle(), [&](HostAddr pad) {
    SetWord(pad, kStickX, Word(pad, kStickX) + sign * 64);
    SetWord(pad, kDpadRight, Word(pad, kDpadRight) + sign * 32);
  });
}

}  // namespace

// ---- pad words ----

// ---- "No Control": the pad does nothing at all.
void NoControlTick(CChaosEffect* effect) {
  WithPad(effect->IsRunning(), [](HostAddr pad) {
    for (uint32_t word = 0; word < kPadControlWordCount; ++word) SetWord(pad, word, 0);
  });
}

// ---- "Exit Current Vehicle": the player keeps getting out of his vehicle.
void ExitCurrentVehicleTick(CChaosEffect* effect) {
  WithPad(effect->IsRunning() && IsPlayerInVehicle(), [](HostAddr pad) {
    SetWord(pad, kEnterExit, kPressed);
    SetWord(pad, kGasOrSprint, 0);
  });
}

// ---- "Disable Left/Right Movement": no steering or moving sideways.
void DisableLeftRightMovementTick(CChaosEffect*) {
  WithPad(true, [](HostAddr pad) { SetWords(pad, kSteeringWords, 0); });
}

// ---- "Disable Forward/Backwards Movement": no walking forward or back; in a vehicle, no gas, brake or handbrake.
void DisableForwardBackwardsMovementTick(CChaosEffect*) {
  WithPad(true, [](HostAddr pad) {
    SetWords(pad, {kStickY, kDpadUp, kDpadDown}, 0);
    if (IsPlayerInVehicle()) SetWords(pad, {kGasOrSprint, kBrakeOrJump, kAimOrHandbrake}, 0);
  });
}

// ---- "Pedal to the Metal": full gas and no steering; the clock runs only in a vehicle.
void PedalToTheMetalTick(CChaosEffect* effect) {
  WithPad(effect->SetClockRunning(IsPlayerInVehicle()), [](HostAddr pad) {
    SetWord(pad, kGasOrSprint, kPressed);
    SetWords(pad, kSteeringWords, 0);
  });
}

// ---- "Force Acceleration": full gas whenever he is in a vehicle.
void ForceAccelerationTick(CChaosEffect*) {
  WithPad(IsPlayerInVehicle(), [](HostAddr pad) { SetWord(pad, kGasOrSprint, kPressed); });
}

// ---- "No Sprinting": no sprinting on foot.
void NoSprintingTick(CChaosEffect*) {
  WithPad(!IsPlayerInVehicle(), [](HostAddr pad) { SetWord(pad, kGasOrSprint, 0); });
}

// ---- "Forced Walk": on foot, a slow walk: no sprint or jump, the stick at a quarter.
void ForcedWalkTick(CChaosEffect* effect) {
  WithPad(effect->SetClockRunning(!IsPlayerInVehicle()), [](HostAddr pad) {
    SetWords(pad, {kBrakeOrJump, kGasOrSprint}, 0);
    ScaleWords(pad, {kStickX, kStickY, kDpadUp, kDpadDown, kDpadLeft, kDpadRight}, 0.25f);
  });
}

// ---- "Forced Shoot": on foot, the fire button held.
void ForcedShootTick(CChaosEffect* effect) {
  WithPad(effect->IsRunning() && !IsPlayerInVehicle(), [](HostAddr pad) { SetWord(pad, kFire, kPressed); });
}

// ---- "Forced Aim": on foot, the aim button held.
void ForcedAimTick(CChaosEffect* effect) {
  WithPad(effect->IsRunning() && !IsPlayerInVehicle(), [](HostAddr pad) { SetWord(pad, kAimOrHandbrake, kPressed); });
}

// ---- "Forced Look Behind": the view always looking behind.
void ForcedLookBehindTick(CChaosEffect* effect) {
  WithPad(effect->IsRunning(), [](HostAddr pad) {
    if (IsPlayerInVehicle()) SetWords(pad, {kLookLeft, kLookRight}, kPressed);
    else SetWord(pad, kLookBehind, kPressed);
  });
}

// ---- "Disable Look Behind": no looking behind.
void DisableLookBehindTick(CChaosEffect* effect) {
  WithPad(effect->IsRunning(), [](HostAddr pad) {
    if (IsPlayerInVehicle()) SetWords(pad, {kLookLeft, kLookRight}, 0);
    else SetWord(pad, kLookBehind, 0);
  });
}

// ---- "Disable Shooting": on foot, no firing.
void DisableShootingTick(CChaosEffect* effect) {
  WithPad(effect->IsRunning() && !IsPlayerInVehicle(), [](HostAddr pad) { SetWord(pad, kFire, 0); });
}

// ---- "Disable Aiming": on foot, no aiming.
void DisableAimingTick(CChaosEffect* effect) {
  WithPad(effect->IsRunning() && !IsPlayerInVehicle(), [](HostAddr pad) { SetWord(pad, kAimOrHandbrake, 0); });
}

// ---- "Disable Brakes": in a vehicle, no brake or handbrake.
void DisableBrakesTick(CChaosEffect* effect) {
  WithPad(effect->IsRunning() && IsPlayerInVehicle(), [](HostAddr pad) { SetWords(pad, {kBrakeOrJump, kAimOrHandbrake}, 0); });
}

// ---- "Faulty Gas Pedal": the gas (and sprint) button at half.
void FaultyGasPedalTick(CChaosEffect* effect) {
  WithPad(effect->IsRunning(), [](HostAddr pad) { ScaleWords(pad, {kGasOrSprint}, 0.5f); });
}

// ---- "Half Brakes": the brake (and jump) button at half.
void HalfBrakesTick(CChaosEffect* effect) {
  WithPad(effect->IsRunning(), [](HostAddr pad) { ScaleWords(pad, {kBrakeOrJump}, 0.5f); });
}

// ---- "Handbrake": the handbrake held; the clock runs only in a vehicle.
void HandbrakeTick(CChaosEffect* effect) {
  WithPad(effect->SetClockRunning(IsPlayerInVehicle()), [](HostAddr pad) { SetWord(pad, kAimOrHandbrake, kPressed); });
}

// ---- "No Steering": in a vehicle, no steering.
void NoSteeringTick(CChaosEffect*) {
  WithPad(IsPlayerInVehicle(), [](HostAddr pad) { SetWords(pad, kSteeringWords, 0); });
}

// ---- "Inverted Steering": in a vehicle, left steers right and right steers left.
void InvertedSteeringTick(CChaosEffect* effect) {
  WithPad(effect->IsRunning() && IsPlayerInVehicle(), [](HostAddr pad) { NegateWords(pad, kSteeringWords); });
}

// ---- "Parnix Mode": in a vehicle, the steering at a third.
void ParnixModeTick(CChaosEffect*) {
  WithPad(IsPlayerInVehicle(), [](HostAddr pad) { ScaleWords(pad, kSteeringWords, 0.34f); });
}

// ---- "Steer Bias": in a vehicle, the steering pulls right (the first row) or left (the second).
void SteerBiasRightTick(CChaosEffect* effect) { SteerBias(effect, 1); }
void SteerBiasLeftTick(CChaosEffect* effect) { SteerBias(effect, -1); }

// ---- "Lock Mouse & Right Stick": the view cannot be turned.
void LockMouseAndRightStickTick(CChaosEffect*) {
  kMouseMoveX.Write(kMouseRecord, 0.0f);
  kMouseMoveY.Write(kMouseRecord, 0.0f);
  WithPad(true, [](HostAddr pad) { SetWords(pad, {kLookX, kLookY}, 0); });
}

// ---- "Invert Mouse & Right Stick": the mouse and the right stick turn the view the wrong way.
void InvertMouseAndRightStickTick(CChaosEffect* effect) {
  if (GetLocalPlayerPad() == 0) return;
  kMouseMoveX.Write(kMouseRecord, -kMouseMoveX.Read(kMouseRecord));
  kMouseMoveY.Write(kMouseRecord, -kMouseMoveY.Read(kMouseRecord));
  InvertRightStick(effect);
}

// ---- "Dravenholt Mode": the vehicle flies where the camera looks.
void DravenholtModeTick(CChaosEffect* effect) {
  if (!effect->IsRunning()) return;
  WithPad(IsPlayerInVehicle(), [](HostAddr pad) { SetWords(pad, {kLookLeft, kLookRight}, 0); });
  ApplyFlyVelocity(true);
}

// ---- options ----

// ---- "Mirrored Controls": left and right swapped, as the trainer's option.
void MirroredControlsTick(CChaosEffect* effect) { GlobalHold<g_bMirrorControls, SetMirrorControls>().Hold(effect, 1); }

// ---- "Vehicle Comedy Controls": the vehicle the player drives gets the game's comedy handling.
void VehicleComedyControlsTick(CChaosEffect* effect) {
  const bool inVehicle = effect->SetClockRunning(IsPlayerInVehicle());
  if (!effect->IsRunning()) {
    VehiclePool().ForEach([](HostAddr vehicle) {
      kVehicleFlags1F6.Write(vehicle, static_cast<uint8_t>(kVehicleFlags1F6.Read(vehicle) & ~kComedyControls));
    });
    return;
  }
  if (!inVehicle) return;
  const HostAddr vehicle = GetControlledVehicle();
  kVehicleFlags1F6.Write(vehicle, static_cast<uint8_t>(kVehicleFlags1F6.Read(vehicle) | kComedyControls));
}

// The first-person movement is the player's to switch on too (QuakeMovementHold).
// ---- "Quake/Half-Life Movement": first-person movement with bunny hops and rockets, on foot; how-to lines first.
void QuakeHalfLifeMovementTick(CChaosEffect* effect) {
  if (effect->SetClockRunning(!IsPlayerInVehicle()) && effect->GetElapsed() < 30.0) {
    const float scaleX = static_cast<float>(2.0 * GetInverseAspectRatio());
    const bool controller = GetLastInputDevice() == 1;
    QueueText(kNoticeOutlined, 0.5f, 0.8f, scaleX, 2.0f, 255,
              controller ? "Left stick - movement, right bumper - sprint, left trigger - jump"
                         : "Use the movement keys, the jump and the sprint button to move");
    QueueText(kNoticeOutlined, 0.5f, 0.85f, scaleX, 2.0f, 255,
              controller ? "Press the right trigger to fire a rocket, press V to toggle noclip"
                         : "Press the left mouse button to fire a rocket, press V to toggle noclip");
    QueueText(kNoticeOutlined, 0.5f, 0.9f, scaleX, 2.0f, 255,
              "Keyboard & mouse recommended for bhopping, surfing & rocket jumping");
  }
  QuakeMovementHold().Hold(effect, true);
}

// ---- steering by rule ----

namespace {
int g_nCrazySteeringMode = 0;  // 0 right, 1 left, 2 the player's own; kept across runs, like its timer
double g_dCrazySteeringTimer = 0.0;

struct EightBitSteering {
  double target = 0.0;  // radians
  bool take = true;     // the next tick takes the car's heading as the target
  bool turned = false;  // the steering held has turned the target already
};
EightBitSteering g_EightBitSteering;

float g_fBalloonPedalsFactor = 1.0f;

// Radians, counter-clockwise from the world's y axis.
double Heading(HostAddr matrix) {
  const HostAddr forward = matrix + kMatrixForward;
  return std::atan2(-kit::Read<float>(forward), kit::Read<float>(forward + 4));
}
}  // namespace

// ---- "Crazy Steering": every two seconds the steering turns all right, all left or back to normal.
void CrazySteeringTick(CChaosEffect* effect) {
  g_dCrazySteeringTimer += GetFrameSeconds();
  if (g_dCrazySteeringTimer >= 2.0) {
    g_nCrazySteeringMode = RuntimeRand() % 3;
    g_dCrazySteeringTimer = 0.0;
  }
  if (g_nCrazySteeringMode == 2) return;
  const int32_t right = g_nCrazySteeringMode == 0 ? 1 : -1;
  WithPad(effect->IsRunning() && IsPlayerInVehicle(), [right](HostAddr pad) {
    SetWord(pad, kStickX, right * std::abs(Word(pad, kStickX)));
    SetWord(pad, kDpadLeft, -right * std::abs(Word(pad, kDpadLeft)));
    SetWord(pad, kDpadRight, right * std::abs(Word(pad, kDpadRight)));
  });
}

// ---- "8 Bit Steering": the vehicle's heading turns only in steps of 22.5 degrees, one per steering push.
void EightBitSteeringTick(CChaosEffect* effect) {
  EightBitSteering& s = g_EightBitSteering;
  const HostAddr vehicle = effect->SetClockRunning(IsPlayerInVehicle()) ? GetControlledVehicle() : 0;
  if (vehicle != 0) {
    const HostAddr matrix = GetEntityMatrix(vehicle);
    if (s.take) {
      s.target = Heading(matrix);
      s.take = false;
    }
    constexpr double kStep = std::numbers::pi / 8.0;
    const float steering = kVehicleSteering.Read(vehicle);
    if (steering > 0.1f || steering < -0.1f) {
      if (!s.turned) s.target += steering > 0.0f ? kStep : -kStep;
      s.turned = true;
    } else {
      s.turned = false;
    }
    const CVector3 position = kit::Read<CVector3>(matrix + kMatrixPosition);
    kMatrixRotate(matrix, 0.0f, 0.0f, static_cast<float>(-Heading(matrix)));
    kMatrixRotate(matrix, 0.0f, 0.0f, static_cast<float>(s.target));
    kit::Write(matrix + kMatrixPosition, position);
  }
  if (!effect->IsRunning()) s.take = true;
}

// ---- "Balloon Pedals": the player's vehicle swells with the gas and shrinks with the brake.
void BalloonPedalsTick(CChaosEffect* effect) {
  float& factor = g_fBalloonPedalsFactor;
  const float seconds = static_cast<float>(GetFrameSeconds());
  const HostAddr vehicle = effect->SetClockRunning(IsPlayerInVehicle()) ? GetControlledVehicle() : 0;
  if (vehicle != 0) factor += (kVehicleGasPedal.Read(vehicle) - kVehicleBrakePedal.Read(vehicle)) * seconds;
  if (factor > 1.0f) factor = std::max(factor - seconds * 0.5f, 1.0f);
  else if (factor < 1.0f) factor = std::min(factor + seconds * 0.5f, 1.0f);
  factor = std::clamp(factor, 0.5f, 4.0f);
  HoldScalePass(effect, ScalePass::kPlayerCar);
  StretchScalePass(ScalePass::kPlayerCar, {factor, factor, factor});
  if (!effect->IsRunning()) factor = 1.0f;
}

// ---- "Simon Says": an order on screen; after four seconds, breaking it kills the player.

namespace {
int g_nSimonSaysOrder = -1;
double g_dSimonSaysTimer = 0.0;  // s since the order was given
constexpr const char* kSimonSaysOrders[] = {"Stay below 100KM /H!", "Don't turn left!", "Don't turn right!",
                                            "Don't use your brakes!", "Don't jump!"};

void QueueSimonSaysLine(float y, const char* text) {
  QueueText(kNoticeOutlined, 0.5f, y, static_cast<float>(4.0 * GetInverseAspectRatio()), 4.0f, 255, text);
}
}  // namespace

bool IsSimonSaysOrderBroken(int order) {
  const bool inVehicle = IsPlayerInVehicle();
  const HostAddr vehicle = inVehicle ? GetControlledVehicle() : 0;
  const HostAddr mover = vehicle != 0 ? vehicle : GetLocalPlayerPed();
  if (mover == 0 || (inVehicle && vehicle == 0)) return false;
  const CVector3 move = kit::Read<CVector3>(mover + kEntityMoveSpeed.offset);
  const double speed = std::sqrt(move.x * move.x + move.y * move.y + move.z * move.z) / 0.2777 * 50.0;
  if (!inVehicle) {
    // The turns, from the words of the frame before (the pad's second block).
    const HostAddr pad = GetLocalPlayerPad();
    const auto previous = [pad](uint32_t word) { return pad ? Word(pad + kPadPreviousWords, word) : int16_t{0}; };
    if (order == 1 && (previous(kStickX) < -64 || previous(kDpadLeft) > 64)) return true;
    if (order == 2 && (previous(kStickX) > 64 || previous(kDpadRight) > 64)) return true;
    if (order == 4 && (kPedStateFlags155.Read(mover) & kPedInAir) != 0) return true;
  } else {
    const float steering = kVehicleSteering.Read(vehicle);
    if (order == 0 && speed > 100.0) return true;
    if (order == 1 && steering > 0.25f) return true;
    if (order == 2 && steering < -0.25f) return true;
    if (order == 3 && (kVehicleBrakePedal.Read(vehicle) > 0.5f || (kVehicleFlags1F5.Read(vehicle) & 0x20) != 0))
      return true;
  }
  if (order == 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f KM /H", speed);
    QueueSimonSaysLine(0.5f, text);
  }
  return false;
}

void SimonSaysTick(CChaosEffect* effect) {
  if (g_nSimonSaysOrder == -1) g_nSimonSaysOrder = RuntimeRand() % 5;
  QueueSimonSaysLine(0.4f, kSimonSaysOrders[g_nSimonSaysOrder]);
  if (g_dSimonSaysTimer <= 4.0) {
    char text[16];
    std::snprintf(text, sizeof text, "in %.0f", 4.0 - g_dSimonSaysTimer);
    QueueSimonSaysLine(0.5f, text);
    g_dSimonSaysTimer += GetFrameSeconds();
  }
  if (g_dSimonSaysTimer > 4.0 && IsSimonSaysOrderBroken(g_nSimonSaysOrder)) {
    KillPlayerStart(effect);
    effect->AddElapsed(9999.0f);
  }
  if (!effect->IsRunning()) {
    g_nSimonSaysOrder = -1;
    g_dSimonSaysTimer = 0.0;
  }
}

// ---- input delay ----

namespace {
// The delay effects and their amounts (s): each one's delay is the sum over those that run.
struct DelayEffect {
  EffectHandle handle;
  float seconds;
};
const DelayEffect kDelayEffects[] = {
    {EffectHandle("Slightly Delayed Controls"), 0.1f},
    {EffectHandle("Delayed Controls"), 0.5f},
    {EffectHandle("Stadia Mode"), 1.0f},
};

void DelayTick(CChaosEffect* effect, const DelayEffect& own) {
  g_bInputDelay = effect->IsRunning();
  float seconds = own.seconds;
  for (const DelayEffect& other : kDelayEffects)
    if (&other != &own && other.handle.IsActive()) seconds += other.seconds;
  g_dInputDelaySeconds = seconds;
}
}  // namespace

// ---- "Slightly Delayed Controls": every input reaches the game 0.1 s late (delays add up).
void SlightlyDelayedControlsTick(CChaosEffect* effect) { DelayTick(effect, kDelayEffects[0]); }
// ---- "Delayed Controls": every input reaches the game 0.5 s late (delays add up).
void DelayedControlsTick(CChaosEffect* effect) { DelayTick(effect, kDelayEffects[1]); }
// ---- "Stadia Mode": every input reaches the game a second late (delays add up).
void StadiaModeTick(CChaosEffect* effect) { DelayTick(effect, kDelayEffects[2]); }
