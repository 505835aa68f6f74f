#include "effects/entity_transforms.h"

#include <initializer_list>
#include <vector>

#include "chaos/chaos_effect.h"
#include "chaos/chaos_settings.h"
#include "core/host_helpers.h"
#include "core/host_holds.h"
#include "core/maths.h"
#include "core/sounds.h"
#include "effects/vehicle_effect_helpers.h"
#include "kit/host_entities.h"
#include "kit/host_records.h"
#include "kit/pad_words.h"
#include "kit/pools.h"
#include "trainer/entity_scaling.h"
#include "trainer/free_camera.h"

// Every effect here sets the trainer's scaling options through its functions; the game-logic step resets the vectors to (1, 1, 1) and
// (0, 0, 0) just before the effects tick, so factors multiply against the plain entity and rotations add up, and
// the trainer's scaling pass draws the result. The switches and the lifts are held (core/host_holds.h): what the
// player had set comes back after the last run holding them.

namespace {

using enum ScalePass;

// Every tick, the last one too (the pass's switch is let go by then, so the factor no longer shows unless the
// player or another run has the switch on).
void Stretch(const CChaosEffect* run, ScalePass pass, CVector3 factors) {
  HoldScalePass(run, pass);
  StretchScalePass(pass, factors);
}
void TurnBy(const CChaosEffect* run, ScalePass pass, CVector3 degrees) {
  HoldScalePass(run, pass);
  TurnScalePass(pass, degrees);
}

void HoldPedBaseHeight(const CChaosEffect* run, float base) {
  GlobalHold<g_fPedScaleHeightFactor, SetPedScaleHeightFactor>().Hold(run, base);
}
void HoldCarZOffset(const CChaosEffect* run, float base) {
  GlobalHold<g_fCarScaleZOffset, SetCarScaleZOffset>().Hold(run, base);
}

constexpr float kFlatPedBaseHeight = 0.8f;
constexpr float kFlatCarZOffset = 0.3f, kFlippedCarZOffset = 0.4f;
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
void Turn(const CChaosEffect* run, ScalePass pass, float CVector3::*axis, double& degrees) {
  degrees += GetFrameSeconds() * kTurnDegreesPerSecond;
  CVector3 turn{0.0f, 0.0f, 0.0f};
  turn.*axis = static_cast<float>(degrees);
  TurnBy(run, pass, turn);
}

// The world effects: the buildings scaled by the trainer's world-scaling mode, about the player (and the ground
// below him) when those placement options are set.
enum Placement { kInPlace = 0, kAboutPlayer = 1, kAboutPlayerOnGround = 2 };
void Reshape(const CChaosEffect* run, Placement placement, CVector3 factors) {
  Stretch(run, kBuildings, factors);
  if (placement >= kAboutPlayer) GlobalHold<g_bFixScaleToPlayer, SetFixScaleToPlayer>().Hold(run, 1);
  if (placement == kAboutPlayerOnGround) GlobalHold<g_bFixScaleToGround, SetFixScaleToGround>().Hold(run, 1);
}

constexpr const char* kBoowompSound = "VelmoraAssets\\boowomp.mp3";
constexpr const char* kShootingStarsSound = "VelmoraAssets\\shootingstars.mp3";
constexpr const char* kWideSound = "VelmoraAssets\\wide.mp3";
constexpr float kBoowompVolume = 150.0f, kShootingStarsVolume = 25.0f, kWideVolume = 40.0f;

}  // namespace

void HoldScalePass(const CChaosEffect* run, ScalePass pass, bool holding) {
  ScalePassHold(pass).Hold(run, holding, 1);
}
void HoldScalePass(const CChaosEffect* run, ScalePass pass) { HoldScalePass(run, pass, run->IsRunning()); }
void HoldCameraScale(const CChaosEffect* run) { GlobalHold<g_bCameraScale, SetCameraScale>().Hold(run, 1); }
void HoldCarHoverHeight(const CChaosEffect* run, float height) {
  GlobalHold<g_fCarHoverHeight, SetCarHoverHeight>().Hold(run, height);
}

// ---- the player: stretched, squashed, mirrored or flipped while it runs ----

// ---- "Paper Mario": the player drawn paper-thin.
void PaperMarioTick(CChaosEffect* run) { Stretch(run, kPlayer, {0.01f, 1, 1}); }
// ---- "Wide Player": the player drawn four times as wide.
void WidePlayerTick(CChaosEffect* run) { Stretch(run, kPlayer, {4, 1, 1}); }
// ---- "Very Wide Player": the player drawn eight times as wide.
void VeryWidePlayerTick(CChaosEffect* run) { Stretch(run, kPlayer, {8, 1, 1}); }
// ---- "Long Player": the player drawn four times as long.
void LongPlayerTick(CChaosEffect* run) { Stretch(run, kPlayer, {1, 4, 1}); }
// ---- "Tall Player": the player drawn twice as tall.
void TallPlayerTick(CChaosEffect* run) { Stretch(run, kPlayer, {1, 1, 2}); }
// ---- "Reverse Player": the player drawn turned back to front.
void ReversePlayerTick(CChaosEffect* run) { Stretch(run, kPlayer, {-1, -1, 1}); }
// ---- "Flipped Player": the player drawn upside down.
void FlippedPlayerTick(CChaosEffect* run) { Stretch(run, kPlayer, {-1, 1, -1}); }
// ---- "Large Player": the player drawn twice the size.
void LargePlayerTick(CChaosEffect* run) { Stretch(run, kPlayer, {2, 2, 2}); }
// ---- "Tiny Player": the player drawn half the size.
void TinyPlayerTick(CChaosEffect* run) { Stretch(run, kPlayer, {0.5f, 0.5f, 0.5f}); }

// ---- "Flat Player": pressed flat, the base of his lift lowered so he lies on the ground; a squash sound on foot.
void FlatPlayerStart(CChaosEffect*) {
  if (!IsPlayerInVehicle()) PlaySoundFile(kBoowompSound, 0, kBoowompVolume);
}
void FlatPlayerTick(CChaosEffect* run) {
  Stretch(run, kPlayer, {1, 1, 0.01f});
  HoldPedBaseHeight(run, kFlatPedBaseHeight);
}

// ---- every other ped ----

// ---- "Paper Peds": every other ped drawn paper-thin.
void PaperPedsTick(CChaosEffect* run) { Stretch(run, kPeds, {0.01f, 1, 1}); }
// ---- "Wide Peds": every other ped drawn four times as wide.
void WidePedsTick(CChaosEffect* run) { Stretch(run, kPeds, {4, 1, 1}); }
// ---- "Very Wide Peds": every other ped drawn eight times as wide.
void VeryWidePedsTick(CChaosEffect* run) { Stretch(run, kPeds, {8, 1, 1}); }
// ---- "Long Peds": every other ped drawn four times as long.
void LongPedsTick(CChaosEffect* run) { Stretch(run, kPeds, {1, 4, 1}); }
// ---- "Tall Peds": every other ped drawn twice as tall.
void TallPedsTick(CChaosEffect* run) { Stretch(run, kPeds, {1, 1, 2}); }
// ---- "Reverse Peds": every other ped drawn turned back to front.
void ReversePedsTick(CChaosEffect* run) { Stretch(run, kPeds, {-1, -1, 1}); }
// ---- "Flipped Peds": every other ped drawn upside down.
void FlippedPedsTick(CChaosEffect* run) { Stretch(run, kPeds, {-1, 1, -1}); }
// ---- "Large Peds": every other ped drawn five times the size.
void LargePedsTick(CChaosEffect* run) { Stretch(run, kPeds, {5, 5, 5}); }
// ---- "Tiny Peds": every other ped drawn half the size.
void TinyPedsTick(CChaosEffect* run) { Stretch(run, kPeds, {0.5f, 0.5f, 0.5f}); }
// ---- "Flat Peds": every other ped drawn pressed flat, lying on the ground.
void FlatPedsTick(CChaosEffect* run) {
  Stretch(run, kPeds, {1, 1, 0.01f});
  HoldPedBaseHeight(run, kFlatPedBaseHeight);
}

// ---- every vehicle ----

// ---- "Paper Cars": every vehicle drawn paper-thin.
void PaperCarsTick(CChaosEffect* run) { Stretch(run, kCars, {0.001f, 1, 1}); }
// ---- "Wide Cars": every vehicle drawn twice as wide.
void WideCarsTick(CChaosEffect* run) { Stretch(run, kCars, {2, 1, 1}); }
// ---- "Very Wide Cars": every vehicle drawn four times as wide.
void VeryWideCarsTick(CChaosEffect* run) { Stretch(run, kCars, {4, 1, 1}); }
// ---- "Long Cars": every vehicle drawn twice as long.
void LongCarsTick(CChaosEffect* run) { Stretch(run, kCars, {1, 2, 1}); }
// ---- "Tall Cars": every vehicle drawn twice as tall.
void TallCarsTick(CChaosEffect* run) { Stretch(run, kCars, {1, 1, 2}); }
// ---- "Reverse Cars": every vehicle drawn turned back to front.
void ReverseCarsTick(CChaosEffect* run) { Stretch(run, kCars, {-1, -1, 1}); }
// ---- "Big Cars": every vehicle drawn twice the size.
void BigCarsTick(CChaosEffect* run) { Stretch(run, kCars, {2, 2, 2}); }
// ---- "C H O N K Y Cars": every vehicle drawn four times the size.
void ChonkyCarsTick(CChaosEffect* run) { Stretch(run, kCars, {4, 4, 4}); }
// ---- "Tiny Cars": every vehicle drawn half the size.
void TinyCarsTick(CChaosEffect* run) { Stretch(run, kCars, {0.5f, 0.5f, 0.5f}); }
// ---- "Flipped Cars": every vehicle drawn upside down, its roof near the road.
// Upside down, their lift lowered so the roofs stay near the road.
void FlippedCarsTick(CChaosEffect* run) {
  Stretch(run, kCars, {-1, 1, -1});
  HoldCarZOffset(run, kFlippedCarZOffset);
}
// ---- "Flat Cars": every vehicle drawn pressed flat, with a squash sound.
void FlatCarsStart(CChaosEffect*) { PlaySoundFile(kBoowompSound, 0, kBoowompVolume); }
void FlatCarsTick(CChaosEffect* run) {
  Stretch(run, kCars, {1, 1, 0.01f});
  HoldCarZOffset(run, kFlatCarZOffset);
}
// ---- "Hover Cars": every vehicle drawn a unit above the road.
// The first of the two "Hover Cars" rows.
void HoverCarsScaleTick(CChaosEffect* run) {
  Stretch(run, kCars, {1, 1, 1});
  HoldCarHoverHeight(run, kHoverHeight);
}

// ---- every building ----

// ---- "Paper Buildings": every building drawn paper-thin.
void PaperBuildingsTick(CChaosEffect* run) { Stretch(run, kBuildings, {0.01f, 1, 1}); }
// ---- "Wide Buildings": every building drawn four times as wide.
void WideBuildingsTick(CChaosEffect* run) { Stretch(run, kBuildings, {4, 1, 1}); }
// ---- "Very Wide Buildings": every building drawn eight times as wide.
void VeryWideBuildingsTick(CChaosEffect* run) { Stretch(run, kBuildings, {8, 1, 1}); }
// ---- "Long Buildings": every building drawn four times as long.
void LongBuildingsTick(CChaosEffect* run) { Stretch(run, kBuildings, {1, 4, 1}); }
// ---- "Tall Buildings": every building drawn twice as tall.
void TallBuildingsTick(CChaosEffect* run) { Stretch(run, kBuildings, {1, 1, 2}); }
// ---- "Flat Buildings": every building drawn pressed flat.
void FlatBuildingsTick(CChaosEffect* run) { Stretch(run, kBuildings, {1, 1, 0.01f}); }
// ---- "Reverse Buildings": every building drawn turned back to front.
void ReverseBuildingsTick(CChaosEffect* run) { Stretch(run, kBuildings, {-1, -1, 1}); }
// ---- "Flipped Buildings": every building drawn upside down.
void FlippedBuildingsTick(CChaosEffect* run) { Stretch(run, kBuildings, {-1, 1, -1}); }
// ---- "Big Buildings": every building drawn five times the size.
void BigBuildingsTick(CChaosEffect* run) { Stretch(run, kBuildings, {5, 5, 5}); }
// ---- "Tiny Buildings": every building drawn half the size.
void TinyBuildingsTick(CChaosEffect* run) { Stretch(run, kBuildings, {0.5f, 0.5f, 0.5f}); }

// ---- rolling (about y) and spinning (about z), half a turn a second ----

// ---- "Rolling Player": the player rolls head over heels, to a song unless he sits in a vehicle.
// The song stays off while music is off for streams.
void RollingPlayerStart(CChaosEffect*) {
  if (!g_bChaosDisableDMCAMusic && !IsPlayerInVehicle()) PlaySoundFile(kShootingStarsSound, 0, kShootingStarsVolume);
}
void RollingPlayerTick(CChaosEffect* run) { Turn(run, kPlayer, &CVector3::y, g_Turns.rollingPlayer); }
// ---- "Spinning Player": the player spins on the spot.
void SpinningPlayerTick(CChaosEffect* run) { Turn(run, kPlayer, &CVector3::z, g_Turns.spinningPlayer); }
// ---- "Rolling Peds": every other ped rolls head over heels.
void RollingPedsTick(CChaosEffect* run) { Turn(run, kPeds, &CVector3::y, g_Turns.rollingPeds); }
// ---- "Spinning Peds": every other ped spins on the spot.
void SpinningPedsTick(CChaosEffect* run) { Turn(run, kPeds, &CVector3::z, g_Turns.spinningPeds); }
// ---- "Rolling Cars": every vehicle rolls over and over.
void RollingCarsTick(CChaosEffect* run) { Turn(run, kCars, &CVector3::y, g_Turns.rollingCars); }
// ---- "Spinning Cars": every vehicle spins on the spot.
void SpinningCarsTick(CChaosEffect* run) { Turn(run, kCars, &CVector3::z, g_Turns.spinningCars); }
// ---- "Rolling Buildings": every building rolls over and over.
void RollingBuildingsTick(CChaosEffect* run) { Turn(run, kBuildings, &CVector3::y, g_Turns.rollingBuildings); }
// ---- "Spinning Buildings": every building spins on the spot.
void SpinningBuildingsTick(CChaosEffect* run) { Turn(run, kBuildings, &CVector3::z, g_Turns.spinningBuildings); }

// ---- "borpaSpin": the four spinning effects at once, each going on with its own angle.
void BorpaSpinTick(CChaosEffect* run) {
  SpinningBuildingsTick(run);
  SpinningPlayerTick(run);
  SpinningPedsTick(run);
  SpinningCarsTick(run);
}

// ---- "Sideways Buildings": every building tipped a quarter turn about x.
void SidewaysBuildingsTick(CChaosEffect* run) { TurnBy(run, kBuildings, {90.0f, 0.0f, 0.0f}); }

// ---- "admin he doing it sideways": every car, ped and the player turned a quarter, so they move sideways.
void AdminHeDoingItSidewaysTick(CChaosEffect* run) {
  for (ScalePass pass : {kCars, kPeds, kPlayer}) TurnBy(run, pass, {0.0f, 0.0f, 90.0f});
}

// ---- the world: the buildings reshaped about the player ----

// ---- "Tall World": the buildings twice as tall, standing on the ground around the player.
void TallWorldTick(CChaosEffect* run) { Reshape(run, kAboutPlayerOnGround, {1, 1, 2}); }
// ---- "Very Tall World": the buildings five times as tall, standing on the ground around the player.
void VeryTallWorldTick(CChaosEffect* run) { Reshape(run, kAboutPlayerOnGround, {1, 1, 5}); }
// ---- "Tiny World": the buildings a quarter of their size, shrunk toward the player.
void TinyWorldTick(CChaosEffect* run) { Reshape(run, kAboutPlayerOnGround, {0.25f, 0.25f, 0.25f}); }
// ---- "Flat World": the buildings pressed flat to the ground around the player.
void FlatWorldTick(CChaosEffect* run) { Reshape(run, kAboutPlayerOnGround, {1, 1, 0.001f}); }
// ---- "Lidl World": the buildings shrunk to almost nothing where they stand.
void LidlWorldTick(CChaosEffect* run) { Reshape(run, kInPlace, {0.001f, 0.001f, 0.001f}); }
// ---- "WHERE AM I?!?!": the world stretched twice as wide about the player.
void WhereAmITick(CChaosEffect* run) { Reshape(run, kAboutPlayer, {2, 1, 1}); }
// ---- "help": the world turned back to front about the player.
void HelpTick(CChaosEffect* run) { Reshape(run, kAboutPlayer, {-1, -1, 1}); }
// ---- "Flipped World": the world upside down above the player.
void FlippedWorldTick(CChaosEffect* run) {
  Reshape(run, kAboutPlayer, {1, 1, -1});
  GlobalHold<g_fBuildingScaleZOffset, SetBuildingScaleZOffset>().Hold(run, kFlippedWorldLift);
}

// ---- "Warping World": the world breathes between a hundredth and twice its width every half second.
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

// ---- "Float Above Cars": while he sits in a vehicle, the player is drawn floating above his seat. On foot it lets
// the player's scaling switch go to the other effects and to the player (a "Tall Player" beside it still shows).
void FloatAboveCarsTick(CChaosEffect* run) {
  const bool floating = run->IsRunning() && IsPlayerInVehicle();
  HoldScalePass(run, kPlayer, floating);
  SetPlayerFixedLift(floating, floating ? kFloatAboveCarsLift : 0.0f);
}

// ---- "Which way do I go again?": once he sits in a vehicle, every vehicle is turned round in place but drawn
// mirrored on both axes, so it looks as before and drives the other way; the last tick turns back the vehicles it
// turned. One that came later was never turned: it is drawn as it is, and stays as it is.
namespace {
bool g_bWhichWayUnturned = true;  // the vehicles point where they did
std::vector<int32_t> g_WhichWayTurned;  // the vehicles turned, kept as KeepVehicle keeps them

void TurnEveryVehicleRound() {
  g_WhichWayTurned.clear();
  VehiclePool().ForEach([](HostAddr vehicle) {
    TurnEntityAround(vehicle);
    g_WhichWayTurned.push_back(KeepVehicle(vehicle));
  });
}

void TurnBackTheTurnedVehicles() {
  for (int32_t kept : g_WhichWayTurned)
    if (const HostAddr vehicle = KeptVehicle(kept)) TurnEntityAround(vehicle);
  g_WhichWayTurned.clear();
}
}  // namespace
void WhichWayDoIGoAgainTick(CChaosEffect* run) {
  // On foot it waits, its clock still.
  if (g_bWhichWayUnturned && run->SetClockRunning(IsPlayerInVehicle())) {
    TurnEveryVehicleRound();
    g_bWhichWayUnturned = false;
  }
  if (g_bWhichWayUnturned) return;
  HoldScalePass(run, kCars);
  for (int32_t kept : g_WhichWayTurned)
    if (const HostAddr vehicle = KeptVehicle(kept)) StretchOneVehicle(vehicle, {-1, -1, 1});
  if (!run->IsRunning()) {
    TurnBackTheTurnedVehicles();
    g_bWhichWayUnturned = true;
  }
}

// ---- "W I D E   C L A U D E": on foot, looking back through a camera eight times as wide, stepping back and forth.
namespace {
constexpr float kWideCamera = 8.0f;
constexpr float kLookBackPeriod = 2.0f;  // s of looking back before one frame of looking ahead
float g_fWideLookTimer = 0.0f;
}  // namespace
void WideClaudeStart(CChaosEffect*) { PlaySoundFile(kWideSound, 0, kWideVolume); }
void WideClaudeTick(CChaosEffect* run) {
  using namespace pad_words;
  if (IsPlayerInVehicle()) TeleportPlayer(GetEntityPosition(GetLocalPlayerPed()), false);
  HoldCameraScale(run);
  StretchCameraScale({kWideCamera, 1.0f, 1.0f});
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
