#include "effects/minigame_launchers.h"

#include <algorithm>
#include <cmath>

#include "chaos/achievements.h"
#include "chaos/chaos_effect.h"
#include "chaos/chaos_settings.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "core/host_matrix.h"
#include "core/maths.h"
#include "core/patches.h"
#include "core/script_commands.h"
#include "core/sounds.h"
#include "effects/entity_transforms.h"
#include "effects/pad_words.h"
#include "effects/physics_effects.h"
#include "effects/screen_overlays.h"
#include "kit/host_records.h"
#include "kit/host_save.h"
#include "kit/host_vehicles.h"
#include "minigames/lawn/lawn_game.h"
#include "minigames/minigame_flags.h"
#include "minigames/pong/pong.h"
#include "minigames/rhythm/rhythm_play.h"
#include "minigames/snake/snake.h"
#include "minigames/tetris/tetris.h"
#include "movement/quake_movement.h"
#include "movement/quake_physics.h"
#include "trainer/movement_options.h"

namespace {

CVector3 MoveSpeed(HostAddr entity) { return kit::Read<CVector3>(kEntityMoveSpeed.Addr(entity)); }
void SetMoveSpeed(HostAddr entity, CVector3 speed) { kit::Write(kEntityMoveSpeed.Addr(entity), speed); }
// Forward (y) and up (z) at once: the push of "Launch into Narnia".
void ThrowUpAndAhead(HostAddr entity, float speed) {
  CVector3 v = MoveSpeed(entity);
  v.y = v.z = speed;
  SetMoveSpeed(entity, v);
}
void SetCollision(HostAddr entity, bool on) {
  const uint8_t flags = kEntityFlags.Read(entity);
  kEntityFlags.Write(entity, static_cast<uint8_t>(on ? flags | kEntityUsesCollision : flags & ~kEntityUsesCollision));
}

void StartTetrisAt(int32_t level, bool chatMode) {
  g_nTetrisStartLevel = level;
  g_bTetrisChatMode = chatMode ? 1 : 0;
  StartTetris();
}

// ---- the chat-only rows: a minigame once the moment is calm ----

// Set while the row's next run still has its game to start.
bool g_bGuitarHeroLatch = true, g_bPvzLatch = true, g_bHardcorePvzLatch = true;
// The row itself counts among the active effects.
constexpr int kCalmEffectCount = 3;

void StartWhenCalm(CChaosEffect* effect, bool& latch, EffectCallback launch) {
  if (latch && CountActiveEffects(true, false, false) <= kCalmEffectCount && !IsAnyMinigameActive()) {
    launch(effect);
    latch = false;
  }
  effect->SetClockRunning(!latch);
  if (!effect->IsRunning()) latch = true;
}

// ---- "Up & Down" ----

constexpr double kUpDownHalfPeriod = 0.5;
constexpr float kUpDownLift = -5.0f, kUpDownDrop = 10.0f;
constexpr float kUpDownVolume = 30.0f;
double g_dUpDownTimer = 0.0;
bool g_bUpDownDropping = false;

// ---- "Launch into Narnia" ----

constexpr float kNarniaSpeed = 2.0f, kNarniaLift = 2.0f;
constexpr float kNarniaVolume = 200.0f;
constexpr float kNarniaQuakeSpeed = 100.0f;

// ---- "Big Rigs Handling": an arcade model of its own that owns the car while it runs ----

constexpr float kRigAcceleration = 15.0f;  // per second at full gas; braking above kRigBrakeAbove too
constexpr float kRigDecay = 8.0f;          // toward 0, per second
constexpr float kRigTopSpeed = 50.0f;
constexpr float kRigBrakeAbove = 5.0f;
constexpr float kRigTurnLimitAt30 = 10.0f;
constexpr float kRigTurnChange = 8.0f;  // per second at full steering
constexpr float kRigTurnRelax = 3.0f;   // toward 0, per second
constexpr float kRigRideHeight = 0.8f;  // above the ground hit
constexpr float kRigTraceReach = 200.0f;
constexpr float kRigLowestZ = -90.0f;
constexpr double kRigReverseStop = 0.2;        // s off the reverse before the car stops
constexpr double kRigFastReverse = -277.777777;  // 1000 km/h backwards

struct BigRigsState {
  double speed = 0.0, turnRate = 0.0, heading = 0.0, reverseTimer = 0.0;
  CVector3 groundNormal{0.0f, 0.0f, 1.0f};
  bool take = true;
};
BigRigsState g_BigRigs;

// Built on first use, released when the module goes.
const CHostMatrix& BigRigsMatrix() {
  static const CHostMatrix matrix;
  return matrix;
}

double HeadingOf(const CVector3& forward) { return std::atan2(-forward.x, forward.y); }

float PadWord(HostAddr pad, uint32_t word) {
  return pad != 0 ? static_cast<float>(kit::Read<int16_t>(kPadWord.At(pad, word))) : 0.0f;
}

void TakeVehicle(HostAddr vehicle) {
  const CHostMatrix& saved = BigRigsMatrix();
  saved.Assign(GetEntityMatrix(vehicle));
  g_BigRigs.speed = MoveSpeed(vehicle).Magnitude();
  if (kVehicleGasPedal.Read(vehicle) < 0.0f) g_BigRigs.speed = -g_BigRigs.speed;
  g_BigRigs.turnRate = 0.0;
  g_BigRigs.heading = HeadingOf(saved.Rows().Axis(CMatrix4::kForward));
  g_BigRigs.reverseTimer = 0.0;
  g_BigRigs.take = false;
}

void StepRigSpeed(HostAddr vehicle, double seconds) {
  double& s = g_BigRigs.speed;
  const float gas = kVehicleGasPedal.Read(vehicle);
  if (s < 0.0 && gas > -0.1f) {
    g_BigRigs.reverseTimer += seconds;
    if (g_BigRigs.reverseTimer > kRigReverseStop) s = 0.0;
  } else {
    g_BigRigs.reverseTimer = 0.0;
  }
  if (s > 0.0 || std::fabs(gas) < 0.1f) StepTowards(&s, 0.0f, static_cast<float>(kRigDecay * seconds));
  s += kRigAcceleration * gas * seconds;
  if (s > kRigBrakeAbove) s -= kRigAcceleration * kVehicleBrakePedal.Read(vehicle) * seconds;
  // No lower bound: held reverse keeps speeding up backwards.
  s = std::min(s, static_cast<double>(kRigTopSpeed));
}

void StepRigHeading(double seconds) {
  const double limit = kRigTurnLimitAt30 * std::fabs(g_BigRigs.speed) / 30.0;
  double& r = g_BigRigs.turnRate;
  StepTowards(&r, 0.0f, static_cast<float>(kRigTurnRelax * seconds));
  const HostAddr pad = GetLocalPlayerPad();
  using namespace pad_words;
  const float steer =
      std::clamp(PadWord(pad, kStickX) / -127.0f + PadWord(pad, kDpadLeft) / 127.0f - PadWord(pad, kDpadRight) / 127.0f,
                 -1.0f, 1.0f);
  r = std::clamp(r + kRigTurnChange * steer * seconds, -limit, limit);
  g_BigRigs.heading += seconds * r * (g_BigRigs.speed < 0.0 ? -1.0 : 1.0);
}

// The up row follows the ground under the saved position, the forward row points along the heading.
void OrientRig(CMatrix4& rig) {
  CVector3 at = rig.Axis(CMatrix4::kPosition);
  CVector3 hit{};
  g_bTraceIgnoreVehicles = 1;
  if (TraceWorldLine(at.x, at.y, at.z + kRigTraceReach, at.x, at.y, at.z - kRigTraceReach, &hit.x,
                     &g_BigRigs.groundNormal.x, nullptr))
    at.z = hit.z + kRigRideHeight;
  g_bTraceIgnoreVehicles = 0;
  rig.SetAxis(CMatrix4::kPosition, at);

  CMatrix4 look;
  MakeLookMatrix(look, g_BigRigs.groundNormal);
  const double groundHeading = HeadingOf(look.Axis(CMatrix4::kUp));
  CMatrix4 ground{};
  ground.SetAxis(CMatrix4::kRight, look.Axis(CMatrix4::kRight));
  ground.SetAxis(CMatrix4::kForward, look.Axis(CMatrix4::kUp));
  ground.SetAxis(CMatrix4::kUp, look.Axis(CMatrix4::kForward));
  ground.m[3][3] = 1.0f;
  CMatrix4 turn{};
  turn.SetRotationEuler(0.0f, 0.0f, static_cast<float>(groundHeading - g_BigRigs.heading));
  turn.m[3][3] = 1.0f;
  CMatrix4 product;
  MatrixMultiply(product, ground, turn);
  // The look matrix's frame is left-handed: the right row turns round.
  rig.SetAxis(CMatrix4::kRight, product.Axis(CMatrix4::kRight).Negated());
  rig.SetAxis(CMatrix4::kForward, product.Axis(CMatrix4::kForward));
  rig.SetAxis(CMatrix4::kUp, product.Axis(CMatrix4::kUp));
}

void WriteRows(HostAddr matrix, const CMatrix4& rows) {
  for (int row = CMatrix4::kRight; row <= CMatrix4::kPosition; ++row)
    kit::Write(matrix + static_cast<uint32_t>(row) * sizeof rows.m[0], rows.Axis(row));
}

}  // namespace

// ---- the minigame launchers ----

void MinigamePongStart(CChaosEffect*) {
  g_bPongHardcore = 0;
  g_fPongBallSpeed = 0.3f;
  StartPong();
}

void MinigameHardcorePongStart(CChaosEffect*) {
  g_bPongHardcore = 1;
  g_fPongBallSpeed = 0.5f;
  StartPong();
}

void MinigameTetrisStart(CChaosEffect*) { StartTetrisAt(1, false); }
void MinigameHardcoreTetrisStart(CChaosEffect*) { StartTetrisAt(10, false); }

// Chat plays it; every line it clears starts the reward.
void ChatControlsTetrisStart(CChaosEffect*) {
  g_TetrisLineReward = "1 Extreme Jesus";
  StartTetrisAt(1, true);
}

// Over a half-dark backdrop, so the world shows through the menus and the highway.
void MinigameGuitarHeroStart(CChaosEffect*) {
  g_nRhythmBackdropAlpha = 127;
  StartRhythmGame();
}

void MinigameSnakeStart(CChaosEffect*) {
  g_bSnakeHardcore = 0;
  StartSnake();
}

void MinigameHardcoreSnakeStart(CChaosEffect*) {
  g_bSnakeHardcore = 1;
  StartSnake();
}

// The start functions mark a game unrewarded; from a launcher its end grants the reward.
void MinigamePlantsVsZombiesStart(CChaosEffect*) {
  StartLawnDefence();
  g_bLawnDefenceUnrewarded = 0;
}

void MinigameHardcorePlantsVsZombiesStart(CChaosEffect*) {
  StartLawnDefencePool();
  g_bLawnDefenceUnrewarded = 0;
}

void GuitarHeroTick(CChaosEffect* effect) { StartWhenCalm(effect, g_bGuitarHeroLatch, MinigameGuitarHeroStart); }
void PlantsVsZombiesTick(CChaosEffect* effect) { StartWhenCalm(effect, g_bPvzLatch, MinigamePlantsVsZombiesStart); }
void HardcorePlantsVsZombiesTick(CChaosEffect* effect) {
  StartWhenCalm(effect, g_bHardcorePvzLatch, MinigameHardcorePlantsVsZombiesStart);
}

// ---- the late effects ----

void SuspendMissionFlowTick(CChaosEffect* effect) { SetMissionScriptsSuspended(effect->IsRunning()); }

void HesoyamStart(CChaosEffect*) {
  constexpr float kFull = 100.0f;
  constexpr int32_t kGift = 250000;
  if (const HostAddr player = GetLocalPlayerPed()) {
    kPedHealth.Write(player, kFull);
    kPedArmour.Write(player, kFull);
  }
  const HostAddr info = GetPlayerInfo(GetLocalPlayerIndex());
  kPlayerInfoMoney.Write(info, kPlayerInfoMoney.Read(info) + kGift);
  // The host's repair does not suit a helicopter.
  if (IsPlayerInVehicle() && GetVehicleKind(GetPlayerCar()) != 3) kVehicleFix(GetPlayerCar());
}

// Only the save list changes: it shows every slot empty until the save menu next opens.
void FakeDeleteAllSavegamesStart(CChaosEffect* effect) {
  effect->m_szName = "Delete All Savegames";
  SetSaveListPatch(true);
  kSaveSlotsRefresh(kSaveManager.Addr());
}

// A force of 1 is -1 step of the host's gravity: positive pushes down.
void PushAllVertically(float force) {
  AddVerticalSpeedToActive(force * -16.0f * 0.001f * static_cast<float>(GetTimeStep() * 10.0 * 0.05));
}

void UpAndDownStart(CChaosEffect*) {
  if (!g_bChaosDisableDMCAMusic) PlaySoundFile("VelmoraAssets\\updown.mp3", 0, kUpDownVolume);
}

// The last tick pushes too; the direction and its timer carry over to the next run.
void UpAndDownTick(CChaosEffect*) {
  g_dUpDownTimer += GetFrameSeconds();
  if (g_dUpDownTimer > kUpDownHalfPeriod) {
    g_bUpDownDropping = !g_bUpDownDropping;
    g_dUpDownTimer = 0.0;
  }
  PushAllVertically(g_bUpDownDropping ? kUpDownDrop : kUpDownLift);
}

// The car goes up without its collision, through whatever is above it.
void LaunchIntoNarniaStart(CChaosEffect*) {
  const HostAddr vehicle = IsPlayerInVehicle() ? GetControlledVehicle() : FindVehicleNearPlayer();
  if (vehicle != 0) {
    ThrowUpAndAhead(vehicle, kNarniaSpeed);
    SetCollision(vehicle, false);
  }
  if (const HostAddr player = GetLocalPlayerPed()) {
    CVector3 at = GetEntityPosition(player);
    at.z += kNarniaLift;
    SetEntityPosition(player, at);
    ThrowUpAndAhead(player, kNarniaSpeed);
  }
  PlaySoundFile("VelmoraAssets\\mcm2launch.mp3", 0, kNarniaVolume);
}

void LaunchIntoNarniaTick(CChaosEffect* effect) {
  if (effect->IsRunning()) {
    const HostAddr player = GetLocalPlayerPed();
    if (player != 0 && !IsPlayerInVehicle()) {
      ThrowUpAndAhead(player, kNarniaSpeed);
      QuakeMovementAddVelocity(0.0f, kNarniaQuakeSpeed, kNarniaQuakeSpeed);
    }
  } else if (IsPlayerInVehicle()) {
    if (const HostAddr vehicle = GetControlledVehicle()) SetCollision(vehicle, true);
  }
}

void BigRigsHandlingTick(CChaosEffect* effect) {
  const bool running = effect->IsRunning();
  g_bCarFixLoop = running ? 1 : 0;
  const HostAddr vehicle = IsPlayerInVehicle() ? GetControlledVehicle() : 0;
  if (!effect->SetClockRunning(vehicle != 0)) {
    g_BigRigs.take = true;
    return;
  }
  if (g_BigRigs.take) TakeVehicle(vehicle);
  const double seconds = GetFrameSeconds();
  StepRigSpeed(vehicle, seconds);
  StepRigHeading(seconds);

  const CHostMatrix& saved = BigRigsMatrix();
  CMatrix4 rig = saved.Rows();
  OrientRig(rig);
  const CVector3 forward = rig.Axis(CMatrix4::kForward);
  CVector3 at = rig.Axis(CMatrix4::kPosition);
  VectorMulAdd(at, static_cast<float>(g_BigRigs.speed * seconds), forward, at);
  at.z = std::max(at.z, kRigLowestZ);
  rig.SetAxis(CMatrix4::kPosition, at);
  WriteRows(saved.Addr(), rig);

  SetMoveSpeed(vehicle, VectorScale(forward, static_cast<float>(g_BigRigs.speed / kRigTopSpeed)));
  kit::Write(kEntityTurnSpeed.Addr(vehicle), CVector3{});
  WriteRows(GetEntityMatrix(vehicle), rig);
  if (g_BigRigs.speed < kRigFastReverse) UnlockAchievement("big_rigs_fast");
  if (!running) g_BigRigs.take = true;
}

void MinigameDistributionLiteStart(CChaosEffect*) { StartDistributionMinigame(); }

// Runs once: its record is taken out of the draw. At a low difficulty, or once the forced mode has run in this
// save, the lite game comes instead.
void ForcedDistributionStart(CChaosEffect* effect) {
  if (effect->m_pSource != nullptr) effect->m_pSource->m_bAvailable = 0;
  if (g_bForcedDistributionActive) return;
  if (g_bForcedDistributionEverActive || g_nDifficulty < 3) {
    StartDistributionMinigame();
  } else {
    StartForcedDistribution();
  }
}

namespace {

bool SpawnHeldBack() {
  for (const EffectHandle* effect : {&kNoControlEffect, &kExitCurrentVehicleEffect, &kEveryoneLeavesAllVehiclesEffect,
                                     &kWideClaudeEffect, &kWideTommyEffect, &kAttackNearestPedEffect,
                                     &kBikiniBottomEffect})
    if (effect->IsActive()) return true;
  return false;
}

[[maybe_unused]] const bool kDealsQueriesSet = (SetDistributionEffectQueries({
                                                    .geoguessrRuns = [] { return kForcedGeoguessrEffect.IsActive(); },
                                                    .vanSpawnHeld = &SpawnHeldBack,
                                                    .playerIgnored = [] { return kEveryoneIgnoresPlayerEffect.IsActive(); },
                                                }),
                                                true);

}  // namespace
