#include "effects/entity_transforms.h"

#include <initializer_list>
#include <numbers>

#include "chaos/chaos_effect.h"
#include "chaos/chaos_settings.h"
#include "core/host_helpers.h"
#include "core/maths.h"
#include "core/sounds.h"
#include "effects/pad_words.h"
#include "kit/host_entities.h"
#include "kit/host_records.h"
#include "kit/pools.h"
#include "trainer/entity_scaling.h"
#include "trainer/free_camera.h"

// Every effect here writes the trainer's scaling options; the game-logic step resets the vectors to (1, 1, 1) and
// (0, 0, 0) just before the effects tick, so factors multiply against the plain entity and rotations add up, and
// the trainer's scaling pass draws the result. The last tick switches the option off, even a user's own.

namespace {

enum class Target { kPlayer, kPeds, kCars, kBuildings };
using enum Target;

struct ScalingOption {
  uint8_t& on;
  CVector3& scale;
  CVector3& rotation;
};

ScalingOption OptionOf(Target target) {
  switch (target) {
    case kPlayer: return {g_bPlayerScale, g_vPlayerScale, g_vPlayerRotation};
    case kPeds: return {g_bPedScale, g_vPedScale, g_vPedRotation};
    case kCars: return {g_bCarScale, g_vCarScale, g_vCarRotation};
    case kBuildings: break;
  }
  return {g_bBuildingScale, g_vBuildingScale, g_vBuildingRotation};
}

// The target's switch follows the run.
ScalingOption Hold(const CChaosEffect* run, Target target) {
  const ScalingOption option = OptionOf(target);
  option.on = run->IsRunning() ? 1 : 0;
  return option;
}

// Every tick, the last one too (the switch is off by then, so it no longer shows).
void Stretch(const CChaosEffect* run, Target target, CVector3 factors) {
  CVector3& s = Hold(run, target).scale;
  s = {s.x * factors.x, s.y * factors.y, s.z * factors.z};
}

// A lift the effect holds while it runs; its last tick gives the default back.
void HoldWhileRunning(const CChaosEffect* run, float& value, float whileRunning, float afterwards) {
  value = run->IsRunning() ? whileRunning : afterwards;
}

constexpr float kPedBaseHeight = 1.0f, kFlatPedBaseHeight = 0.8f;
constexpr float kCarZOffset = 0.6f, kFlatCarZOffset = 0.3f, kFlippedCarZOffset = 0.4f;
constexpr float kHoverHeight = 1.0f;              // units above the road
constexpr float kFlippedWorldLift = 25.0f;        // units the upside-down buildings are raised
constexpr float kFloatAboveCarsLift = 2.0f;       // units above the seat
constexpr double kTurnDegreesPerSecond = 180.0;

// Each rolling or spinning effect's angle (degrees), never reset: a later run goes on from where the last stopped.
struct Turns {
  double rollingPlayer = 0, spinningPlayer = 0, rollingPeds = 0, spinningPeds = 0;
  double rollingCars = 0, spinningCars = 0, rollingBuildings = 0, spinningBuildings = 0;
};
Turns g_Turns;

// Every tick, the last one too: half a turn a second about one axis.
void Turn(const CChaosEffect* run, Target target, float CVector3::*axis, double& degrees) {
  degrees += GetFrameSeconds() * kTurnDegreesPerSecond;
  Hold(run, target).rotation.*axis += static_cast<float>(degrees);
}

// The world effects: the buildings scaled by the trainer's world-scaling mode, about the player (and the ground
// below him) when those placement options are set.
enum Placement { kInPlace = 0, kAboutPlayer = 1, kAboutPlayerOnGround = 2 };
void Reshape(const CChaosEffect* run, Placement placement, CVector3 factors) {
  Stretch(run, kBuildings, factors);
  if (placement >= kAboutPlayer) g_bFixScaleToPlayer = run->IsRunning() ? 1 : 0;
  if (placement == kAboutPlayerOnGround) g_bFixScaleToGround = run->IsRunning() ? 1 : 0;
}

constexpr const char* kBoowompSound = "VelmoraAssets\\boowomp.mp3";
constexpr const char* kShootingStarsSound = "VelmoraAssets\\shootingstars.mp3";
constexpr const char* kWideSound = "VelmoraAssets\\wide.mp3";
constexpr float kBoowompVolume = 150.0f, kShootingStarsVolume = 25.0f, kWideVolume = 40.0f;

}  // namespace

// ---- The player: stretched, squashed, mirrored or flipped while it runs.
void PaperMarioTick(CChaosEffect* run) { Stretch(run, kPlayer, {0.01f, 1, 1}); }
void WidePlayerTick(CChaosEffect* run) { Stretch(run, kPlayer, {4, 1, 1}); }
void VeryWidePlayerTick(CChaosEffect* run) { Stretch(run, kPlayer, {8, 1, 1}); }
void LongPlayerTick(CChaosEffect* run) { Stretch(run, kPlayer, {1, 4, 1}); }
void TallPlayerTick(CChaosEffect* run) { Stretch(run, kPlayer, {1, 1, 2}); }
void ReversePlayerTick(CChaosEffect* run) { Stretch(run, kPlayer, {-1, -1, 1}); }
void FlippedPlayerTick(CChaosEffect* run) { Stretch(run, kPlayer, {-1, 1, -1}); }
void LargePlayerTick(CChaosEffect* run) { Stretch(run, kPlayer, {2, 2, 2}); }
void TinyPlayerTick(CChaosEffect* run) { Stretch(run, kPlayer, {0.5f, 0.5f, 0.5f}); }

// "Flat Player": pressed flat, the base of his lift lowered so he lies on the ground; a squash sound on foot.
void FlatPlayerStart(CChaosEffect*) {
  if (!IsPlayerInVehicle()) PlaySoundFile(kBoowompSound, 0, kBoowompVolume);
}
void FlatPlayerTick(CChaosEffect* run) {
  Stretch(run, kPlayer, {1, 1, 0.01f});
  HoldWhileRunning(run, g_fPedScaleHeightFactor, kFlatPedBaseHeight, kPedBaseHeight);
}

// ---- Every other ped.
void PaperPedsTick(CChaosEffect* run) { Stretch(run, kPeds, {0.01f, 1, 1}); }
void WidePedsTick(CChaosEffect* run) { Stretch(run, kPeds, {4, 1, 1}); }
void VeryWidePedsTick(CChaosEffect* run) { Stretch(run, kPeds, {8, 1, 1}); }
void LongPedsTick(CChaosEffect* run) { Stretch(run, kPeds, {1, 4, 1}); }
void TallPedsTick(CChaosEffect* run) { Stretch(run, kPeds, {1, 1, 2}); }
void ReversePedsTick(CChaosEffect* run) { Stretch(run, kPeds, {-1, -1, 1}); }
void FlippedPedsTick(CChaosEffect* run) { Stretch(run, kPeds, {-1, 1, -1}); }
void LargePedsTick(CChaosEffect* run) { Stretch(run, kPeds, {5, 5, 5}); }
void TinyPedsTick(CChaosEffect* run) { Stretch(run, kPeds, {0.5f, 0.5f, 0.5f}); }
void FlatPedsTick(CChaosEffect* run) {
  Stretch(run, kPeds, {1, 1, 0.01f});
  HoldWhileRunning(run, g_fPedScaleHeightFactor, kFlatPedBaseHeight, kPedBaseHeight);
}

// ---- Every vehicle.
void PaperCarsTick(CChaosEffect* run) { Stretch(run, kCars, {0.001f, 1, 1}); }
void WideCarsTick(CChaosEffect* run) { Stretch(run, kCars, {2, 1, 1}); }
void VeryWideCarsTick(CChaosEffect* run) { Stretch(run, kCars, {4, 1, 1}); }
void LongCarsTick(CChaosEffect* run) { Stretch(run, kCars, {1, 2, 1}); }
void TallCarsTick(CChaosEffect* run) { Stretch(run, kCars, {1, 1, 2}); }
void ReverseCarsTick(CChaosEffect* run) { Stretch(run, kCars, {-1, -1, 1}); }
void BigCarsTick(CChaosEffect* run) { Stretch(run, kCars, {2, 2, 2}); }
void ChonkyCarsTick(CChaosEffect* run) { Stretch(run, kCars, {4, 4, 4}); }
void TinyCarsTick(CChaosEffect* run) { Stretch(run, kCars, {0.5f, 0.5f, 0.5f}); }
// Upside down, their lift lowered so the roofs stay near the road.
void FlippedCarsTick(CChaosEffect* run) {
  Stretch(run, kCars, {-1, 1, -1});
  HoldWhileRunning(run, g_fCarScaleZOffset, kFlippedCarZOffset, kCarZOffset);
}
void FlatCarsStart(CChaosEffect*) { PlaySoundFile(kBoowompSound, 0, kBoowompVolume); }
void FlatCarsTick(CChaosEffect* run) {
  Stretch(run, kCars, {1, 1, 0.01f});
  HoldWhileRunning(run, g_fCarScaleZOffset, kFlatCarZOffset, kCarZOffset);
}
// The first "Hover Cars": every vehicle drawn a unit above the road.
void HoverCarsScaleTick(CChaosEffect* run) {
  Stretch(run, kCars, {1, 1, 1});
  HoldWhileRunning(run, g_fCarHoverHeight, kHoverHeight, 0.0f);
}

// ---- Every building.
void PaperBuildingsTick(CChaosEffect* run) { Stretch(run, kBuildings, {0.01f, 1, 1}); }
void WideBuildingsTick(CChaosEffect* run) { Stretch(run, kBuildings, {4, 1, 1}); }
void VeryWideBuildingsTick(CChaosEffect* run) { Stretch(run, kBuildings, {8, 1, 1}); }
void LongBuildingsTick(CChaosEffect* run) { Stretch(run, kBuildings, {1, 4, 1}); }
void TallBuildingsTick(CChaosEffect* run) { Stretch(run, kBuildings, {1, 1, 2}); }
void FlatBuildingsTick(CChaosEffect* run) { Stretch(run, kBuildings, {1, 1, 0.01f}); }
void ReverseBuildingsTick(CChaosEffect* run) { Stretch(run, kBuildings, {-1, -1, 1}); }
void FlippedBuildingsTick(CChaosEffect* run) { Stretch(run, kBuildings, {-1, 1, -1}); }
void BigBuildingsTick(CChaosEffect* run) { Stretch(run, kBuildings, {5, 5, 5}); }
void TinyBuildingsTick(CChaosEffect* run) { Stretch(run, kBuildings, {0.5f, 0.5f, 0.5f}); }

// ---- Rolling (about y) and spinning (about z) at half a turn a second.
// "Rolling Player" plays its song unless music is off for streams or he sits in a vehicle.
void RollingPlayerStart(CChaosEffect*) {
  if (!g_bChaosDisableDMCAMusic && !IsPlayerInVehicle()) PlaySoundFile(kShootingStarsSound, 0, kShootingStarsVolume);
}
void RollingPlayerTick(CChaosEffect* run) { Turn(run, kPlayer, &CVector3::y, g_Turns.rollingPlayer); }
void SpinningPlayerTick(CChaosEffect* run) { Turn(run, kPlayer, &CVector3::z, g_Turns.spinningPlayer); }
void RollingPedsTick(CChaosEffect* run) { Turn(run, kPeds, &CVector3::y, g_Turns.rollingPeds); }
void SpinningPedsTick(CChaosEffect* run) { Turn(run, kPeds, &CVector3::z, g_Turns.spinningPeds); }
void RollingCarsTick(CChaosEffect* run) { Turn(run, kCars, &CVector3::y, g_Turns.rollingCars); }
void SpinningCarsTick(CChaosEffect* run) { Turn(run, kCars, &CVector3::z, g_Turns.spinningCars); }
void RollingBuildingsTick(CChaosEffect* run) { Turn(run, kBuildings, &CVector3::y, g_Turns.rollingBuildings); }
void SpinningBuildingsTick(CChaosEffect* run) { Turn(run, kBuildings, &CVector3::z, g_Turns.spinningBuildings); }

// "borpaSpin": the four spinning effects at once, each going on with its own angle.
void BorpaSpinTick(CChaosEffect* run) {
  SpinningBuildingsTick(run);
  SpinningPlayerTick(run);
  SpinningPedsTick(run);
  SpinningCarsTick(run);
}

// "Sideways Buildings": every building tipped a quarter turn about x.
void SidewaysBuildingsTick(CChaosEffect* run) { Hold(run, kBuildings).rotation.x += 90.0f; }

// "admin he doing it sideways": every car, ped and the player turned a quarter about the vertical, so they move
// sideways.
void AdminHeDoingItSidewaysTick(CChaosEffect* run) {
  for (Target target : {kCars, kPeds, kPlayer}) Hold(run, target).rotation.z += 90.0f;
}

// ---- The world: the buildings reshaped about the player.
void TallWorldTick(CChaosEffect* run) { Reshape(run, kAboutPlayerOnGround, {1, 1, 2}); }
void VeryTallWorldTick(CChaosEffect* run) { Reshape(run, kAboutPlayerOnGround, {1, 1, 5}); }
void TinyWorldTick(CChaosEffect* run) { Reshape(run, kAboutPlayerOnGround, {0.25f, 0.25f, 0.25f}); }
void FlatWorldTick(CChaosEffect* run) { Reshape(run, kAboutPlayerOnGround, {1, 1, 0.001f}); }
void LidlWorldTick(CChaosEffect* run) { Reshape(run, kInPlace, {0.001f, 0.001f, 0.001f}); }
void WhereAmITick(CChaosEffect* run) { Reshape(run, kAboutPlayer, {2, 1, 1}); }
void HelpTick(CChaosEffect* run) { Reshape(run, kAboutPlayer, {-1, -1, 1}); }
// Upside down above him.
void FlippedWorldTick(CChaosEffect* run) {
  Reshape(run, kAboutPlayer, {1, 1, -1});
  HoldWhileRunning(run, g_fBuildingScaleZOffset, kFlippedWorldLift, 0.0f);
}

// "Warping World": the world breathes between a hundredth and twice its width every half second.
namespace {
constexpr double kWarpSpeed = 4.0;   // timer units a second
constexpr double kWarpPeriod = 2.0;  // timer units of one breath
double g_dWarpTimer = 0.0;
}  // namespace
void WarpingWorldTick(CChaosEffect* run) {
  g_dWarpTimer += GetFrameSeconds() * kWarpSpeed;
  if (g_dWarpTimer > kWarpPeriod) g_dWarpTimer = 0.0;
  const float w = LerpSineEased(0.01f, 2.0f, static_cast<float>(g_dWarpTimer));
  Reshape(run, kAboutPlayerOnGround, {w, w, 1});
}

// "Float Above Cars": while he sits in a vehicle, the player is drawn floating above his seat.
void FloatAboveCarsTick(CChaosEffect* run) {
  const bool floating = run->IsRunning() && IsPlayerInVehicle();
  g_bPlayerScale = floating ? 1 : 0;
  g_fPlayerScaleFixedLift = floating ? kFloatAboveCarsLift : 0.0f;
  g_bPlayerScaleFixedLift = floating ? 1 : 0;
}

// "Which way do I go again?": once he sits in a vehicle, every vehicle is turned round in place but drawn
// mirrored on both axes, so it looks as before and drives the other way; the last tick turns them back.
namespace {
bool g_bWhichWayUnturned = true;  // the vehicles point where they did

void TurnEveryVehicleRound() {
  VehiclePool().ForEach([](HostAddr vehicle) {
    const HostAddr matrix = GetEntityMatrix(vehicle);
    const CVector3 position = kit::Read<CVector3>(matrix + kMatrixPosition);
    kMatrixRotateZ(matrix, std::numbers::pi_v<float>);
    kit::Write(matrix + kMatrixPosition, position);
  });
}
}  // namespace
void WhichWayDoIGoAgainTick(CChaosEffect* run) {
  // On foot it waits, its clock still.
  if (g_bWhichWayUnturned && run->SetClockRunning(IsPlayerInVehicle())) {
    TurnEveryVehicleRound();
    g_bWhichWayUnturned = false;
  }
  if (g_bWhichWayUnturned) return;
  Stretch(run, kCars, {-1, -1, 1});
  if (!run->IsRunning()) {
    TurnEveryVehicleRound();
    g_bWhichWayUnturned = true;
  }
}

// "W I D E   C L A U D E": on foot, looking back through a camera eight times as wide, stepping back and forth.
namespace {
constexpr float kWideCamera = 8.0f;
constexpr float kLookBackPeriod = 2.0f;  // s of looking back before one frame of looking ahead
float g_fWideLookTimer = 0.0f;
}  // namespace
void WideClaudeStart(CChaosEffect*) { PlaySoundFile(kWideSound, 0, kWideVolume); }
void WideClaudeTick(CChaosEffect* run) {
  using namespace pad_words;
  if (IsPlayerInVehicle()) TeleportPlayer(GetEntityPosition(GetLocalPlayerPed()), false);
  g_bCameraScale = run->IsRunning() ? 1 : 0;
  g_vCameraScale.x *= kWideCamera;
  const HostAddr pad = GetLocalPlayerPad();
  g_fWideLookTimer += static_cast<float>(GetFrameSeconds());
  if (g_fWideLookTimer > kLookBackPeriod) {
    g_fWideLookTimer = 0.0f;
  } else if (pad != 0) {
    SetWord(pad, kLookBehind, kPressed);
  }
  if (pad == 0) return;
  SetWords(pad, {kEnterExit, kFire, kBrakeOrJump, kGasOrSprint, kStickX, kStickY, kDpadLeft, kDpadRight, kDpadUp}, 0);
  SetWord(pad, kDpadDown, 127);
}
