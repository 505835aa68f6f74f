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
#include "effects/physics_effects.h"
#include "effects/player_vehicle_effects.h"
#include "effects/screen_overlays.h"
#include "effects/vehicle_effect_helpers.h"
#include "kit/host_records.h"
#include "kit/host_save.h"
#include "kit/host_vehicles.h"
#include "kit/pad_words.h"
#include "minigames/deals/distribution_deals.h"
#include "minigames/lawn/lawn_game.h"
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

// ---- what "Up & Down" needs ----

constexpr double kUpDownHalfPeriod = 0.5;
constexpr float kUpDownLift = -5.0f, kUpDownDrop = 10.0f;
constexpr float kUpDownVolume = 30.0f;
double g_dUpDownTimer = 0.0;
bool g_bUpDownDropping = false;

// ---- what "Launch into Narnia" needs ----

constexpr float kNarniaSpeed = 2.0f, kNarniaLift = 2.0f;
constexpr float kNarniaVolume = 200.0f;
constexpr float kNarniaQuakeSpeed = 100.0f;

// ---- "Big Rigs Handling": an arcade model of its own that owns the car while it runs ----

constexpr float kHostStepsPerSecond = 50.0f;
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

void TakeVehicle(HostAddr vehicle) {
  const CHostMatrix& saved = BigRigsMatrix();
  saved.Assign(GetEntityMatrix(vehicle));
  // The host's move speed is per time step (1/50 s); the rig's speed is per second.
  g_BigRigs.speed = MoveSpeed(vehicle).Magnitude() * kHostStepsPerSecond;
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
  const auto axis = [pad](uint32_t word) { return pad != 0 ? Word(pad, word) / 127.0f : 0.0f; };
  const float steer = std::clamp(-axis(kStickX) + axis(kDpadLeft) - axis(kDpadRight), -1.0f, 1.0f);
  r = std::clamp(r + kRigTurnChange * steer * seconds, -limit, limit);
  g_BigRigs.heading += seconds * r * (g_BigRigs.speed < 0.0 ? -1.0 : 1.0);
}

// The up row follows the ground under the saved position, the forward row points along the heading.
void OrientRig(CMatrix4& rig) {
  CVector3 at = rig.Axis(CMatrix4::kPosition);
  CVector3 hit{};
  SetTraceIgnoresVehicles(true);
  if (TraceWorldLine(at.x, at.y, at.z + kRigTraceReach, at.x, at.y, at.z - kRigTraceReach, &hit.x,
                     &g_BigRigs.groundNormal.x, nullptr))
    at.z = hit.z + kRigRideHeight;
  SetTraceIgnoresVehicles(false);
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

constexpr int32_t kHalfDarkBackdrop = 127;  // alpha of the rhythm game's black backdrop

// ---- "Minigame: Pong": a game of Pong over the paused world.
void MinigamePongStart(CChaosEffect*) { StartPong(false); }
// ---- "Minigame: Hardcore Pong": Pong, hardcore, with a faster ball.
void MinigameHardcorePongStart(CChaosEffect*) { StartPong(true); }

// ---- "Minigame: Tetris": a game of Tetris from level 1 over the paused world.
void MinigameTetrisStart(CChaosEffect*) { StartTetris(1); }
// ---- "Minigame: Hardcore Tetris": a game of Tetris from level 10.
void MinigameHardcoreTetrisStart(CChaosEffect*) { StartTetris(10); }

// ---- "Chat Controls Tetris": chat plays Tetris over the running game; each cleared line sends a chasing figure.
// Chat plays it; every line it clears starts the reward.
void ChatControlsTetrisStart(CChaosEffect*) { StartChatTetris("1 Extreme Jesus"); }

// ---- "Minigame: Guitar Hero": the rhythm game over a half-dark backdrop.
// Over a half-dark backdrop, so the world shows through the menus and the highway.
void MinigameGuitarHeroStart(CChaosEffect*) { StartRhythmGame(kHalfDarkBackdrop); }

// ---- "Minigame: Snake": a game of Snake over the paused world.
void MinigameSnakeStart(CChaosEffect*) { StartSnake(false); }
// ---- "Minigame: Hardcore Snake": a game of Snake, hardcore.
void MinigameHardcoreSnakeStart(CChaosEffect*) { StartSnake(true); }

// ---- "Minigame: Plants vs Zombies": the lawn-defence game; from a launcher its end grants the reward.
void MinigamePlantsVsZombiesStart(CChaosEffect*) { LaunchLawnDefence(false); }
// ---- "Minigame: Hardcore Plants vs Zombies": the lawn-defence game on its pool level.
void MinigameHardcorePlantsVsZombiesStart(CChaosEffect*) { LaunchLawnDefence(true); }

// ---- "Guitar Hero": (chat only) the rhythm game, once the effects that take control are over.
void GuitarHeroTick(CChaosEffect* effect) { StartWhenCalm(effect, g_bGuitarHeroLatch, MinigameGuitarHeroStart); }
// ---- "Plants vs Zombies": (chat only) the lawn-defence game, once the effects that take control are over.
void PlantsVsZombiesTick(CChaosEffect* effect) { StartWhenCalm(effect, g_bPvzLatch, MinigamePlantsVsZombiesStart); }
// ---- "Hardcore Plants vs Zombies": (chat only) the pool level, once the effects that take control are over.
void HardcorePlantsVsZombiesTick(CChaosEffect* effect) {
  StartWhenCalm(effect, g_bHardcorePvzLatch, MinigameHardcorePlantsVsZombiesStart);
}

// ---- the late effects ----

// ---- "Suspend Mission Flow": the mission scripts stand still. A new game's first script pass makes the player: the
// restart gives the scripts back for it (plugin/restart.cpp), and the next tick, in the new game, stops them again.
void SuspendMissionFlowTick(CChaosEffect* effect) { SetMissionScriptsSuspended(effect->IsRunning()); }

// ---- "HESOYAM": full health and armour, $250,000, and the car repaired.
void HesoyamStart(CChaosEffect*) {
  constexpr float kFull = 100.0f;
  constexpr int32_t kGift = 250000;
  if (const HostAddr player = GetLocalPlayerPed()) {
    kPedHealth.Write(player, kFull);
    kPedArmour.Write(player, kFull);
  }
  const HostAddr info = GetPlayerInfo(GetLocalPlayerIndex());
  kPlayerInfoMoney.Write(info, kPlayerInfoMoney.Read(info) + kGift);
  if (IsPlayerInVehicle()) RepairAutomobile(GetPlayerCar());
}

// ---- "Fake Delete All Savegames": the save list shows every slot empty; nothing is deleted.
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

// ---- "Up & Down": everything lifted and dropped in turn, to music.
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

// ---- "Launch into Narnia": the player and his car thrown up through whatever is above them.
// The car goes up without its collision, through whatever is above it; the run keeps it in its user word, and the
// last tick gives it its collision back wherever the player is, so that it does not fall through the world.
void LaunchIntoNarniaStart(CChaosEffect* effect) {
  const HostAddr vehicle = IsPlayerInVehicle() ? GetControlledVehicle() : FindVehicleNearPlayer();
  effect->m_nUserValue = KeepVehicle(vehicle);
  if (vehicle != 0) {
    ThrowUpAndAhead(vehicle, kNarniaSpeed);
    SetEntityCollision(vehicle, false);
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
  } else if (const HostAddr vehicle = KeptVehicle(effect->m_nUserValue)) {
    SetEntityCollision(vehicle, true);
  }
}

// ---- "Big Rigs Handling": the player's vehicle drives like a bad racing game: no crashes, fixed speeds, it floats.
void ForgetBigRigsCarAtRestart() { g_BigRigs.take = true; }

void BigRigsHandlingTick(CChaosEffect* effect) {
  HoldCarFixLoop(effect);
  const HostAddr vehicle = PlayerVehicle();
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

  SetMoveSpeed(vehicle, VectorScale(forward, static_cast<float>(g_BigRigs.speed / kHostStepsPerSecond)));
  kit::Write(kEntityTurnSpeed.Addr(vehicle), CVector3{});
  WriteRows(GetEntityMatrix(vehicle), rig);
  if (g_BigRigs.speed < kRigFastReverse) UnlockAchievement("big_rigs_fast");
  if (!effect->IsRunning()) g_BigRigs.take = true;
}

// ---- "Minigame: Distribution Lite": the deals game, light version.
void MinigameDistributionLiteStart(CChaosEffect*) { StartDistributionMinigame(); }

// ---- "Forced Distribution": once only: the player must deliver deals while the world goes on.
// Runs once: its record is taken out of the draw. At a low difficulty, or once the forced mode has run in this
// save, the lite game comes instead.
void ForcedDistributionStart(CChaosEffect* effect) {
  if (effect->m_pSource != nullptr) effect->m_pSource->m_bAvailable = 0;
  if (IsForcedDistributionActive()) return;
  if (WasForcedDistributionEverActive() || g_nDifficulty < 3) {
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
