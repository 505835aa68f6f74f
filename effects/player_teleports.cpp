#include "effects/player_teleports.h"

#include <cmath>
#include <numbers>

#include "chaos/chaos_effect.h"
#include "core/host_helpers.h"
#include "core/host_holds.h"
#include "core/maths.h"
#include "core/script_commands.h"
#include "core/spawning.h"
#include "effects/effect_toolkit.h"
#include "effects/player_effect_helpers.h"
#include "effects/world_effects.h"
#include "kit/code_writer.h"
#include "kit/host_entities.h"
#include "kit/host_patches.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "movement/quake_movement.h"
#include "trainer/menu_actions.h"
#include "trainer/spawning.h"

using namespace player_helpers;

namespace {

constexpr CVector3 kAirportPoint{-1080.0f, -974.0f, 15.0f};
constexpr float kVoidHeight = -50.0f;

void TeleportToVoid() {
  const CVector3 at = PlayerPosition();
  TeleportPlayerXYZ(at.x, at.y, kVoidHeight, true);
}

}  // namespace

// ---- "Teleport to Airport": the player at the airport.
void TeleportToAirportStart(CChaosEffect*) { TeleportPlayer(kAirportPoint, true); }

// ---- "Teleport to Heaven": the player 1000 units above the middle of the map.
void TeleportToHeavenStart(CChaosEffect*) { TeleportPlayerXYZ(0.0f, 0.0f, 1000.0f, true); }

// ---- "Teleport to north blip": the player thrown far to the north, further the higher he stands.
void TeleportToNorthBlipStart(CChaosEffect*) {
  CVector3 at = PlayerPosition();
  at.y += (std::fabs(at.z) + 10.0f) * 10.0f;
  TeleportPlayer(at, true);
}

// ---- "Void Warp", "Long Void Warp": the player dropped below the map.
void VoidWarpStart(CChaosEffect*) { TeleportToVoid(); }

// ---- "Long Void Warp": the player keeps falling below the map.
void LongVoidWarpTick(CChaosEffect* effect) {
  static constexpr uint8_t kTaken[] = {0xEB};
  for (HostAddr at : kVoidFallBranches) kit::SwitchCode("VoidFallBranches", at, kVoidFallBranchOwn, kTaken, effect->IsRunning());
  if (PlayerPosition().z > -40.0f) TeleportToVoid();
}

// ---- "Teleport to Random Vehicle": the player at a random vehicle (another effect when there is none).
void TeleportToRandomVehicleStart(CChaosEffect* effect) {
  const HostAddr vehicle = GetRandomVehicle(-1);
  if (vehicle == 0) {
    effect->ReplaceWithRandom();
    return;
  }
  TeleportPlayer(GetEntityPosition(vehicle), true);
}

// ---- "I know a place at the edge of the Red Light District": the player at a spot by the red light district, a car
// beside him.
void IKnowAPlaceAtTheEdgeOfTheRedLightDistrictStart(CChaosEffect*) {
  static HostBuffer<CVector3> point;
  *point = {811.875f, -939.938f, 36.859f};
  TeleportPlayer(*point, false);
  kPreloadArea(point.Addr());
  // The host takes radians: he faces south, down the street to the car.
  kEntitySetHeading(Player(), std::numbers::pi_v<float>);
  const HostAddr vehicle = SpawnVehicle(111, true);
  if (vehicle == 0) return;
  SetEntityPosition(vehicle, {812.204f, -945.127f, 36.412f});
  ScriptSetHeading(vehicle, 270.0f);
}

// ---- "Airport Taxi": the player in a taxi at the airport.
void AirportTaxiStart(CChaosEffect*) {
  constexpr CVector3 kTaxiPoint{-738.883f, -606.501f, 8.288f};
  TeleportEntity(Player());
  TeleportPlayerXYZ(kTaxiPoint.x, kTaxiPoint.y, kTaxiPoint.z + 5.0f, false);
  const HostAddr taxi = SpawnVehicleAt(110, kTaxiPoint.x, kTaxiPoint.y, kTaxiPoint.z, 180.0f, false);
  if (taxi != 0) ScriptWarpPedIntoVehicle(Player(), taxi);
}

// ---- "Teleport + No Replays + L + Ratio": the player at the airport, wanted, with no replays, no pause and full
// health.
void TeleportNoReplaysLRatioStart(CChaosEffect* effect) {
  TeleportPlayer(kAirportPoint, false);
  if (PlayerWantedLevel() < 2) RaiseWantedLevelOverCap(effect, 2);
}

void TeleportNoReplaysLRatioTick(CChaosEffect* effect) {
  HoldReplaysOff(effect);
  kPedHealth.Write(Player(), kFullHealth);
  NoPausingTick(effect);
}

// ---- "Launch Player": the player (and his vehicle) thrown high into the air.
void LaunchPlayerStart(CChaosEffect*) {
  if (IsPlayerInVehicle()) WriteMoveSpeedZ(kPedVehicle.Read(Player()), kLaunchSpeed);
  WriteMoveSpeedZ(Player(), kLaunchSpeed);
  QuakeMovementAddVelocity(0.0f, 0.0f, 500.0f);  // only while the first-person movement is on
}

// ---- "Airbreak": the trainer's airbreak: the player flies free through the world.
void AirbreakTick(CChaosEffect* effect) { GlobalHold<g_bAirbreak, ToggleAirbreak>().Hold(effect, 1); }
