// Actions on the player: the god modes and the other player toggles, health, armour, the wanted level, and the
// teleport page's ways out of a car.
#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "core/script_fires.h"
#include "kit/host_records.h"
#include "kit/host_world.h"
#include "trainer/menu_actions.h"
#include "trainer/player_options.h"

uint8_t g_bSpecialGodMode = 0;
uint8_t g_bAlwaysGodMode = 0;
uint8_t g_bHealthLoop = 0;
uint8_t g_bNeverWanted = 0;
uint8_t g_bAirbreak = 0;
uint8_t g_bNoHealthGain = 0;

float g_fNoHealthGainHealth = 0.0f;

namespace {

void Flip(uint8_t& option) { option = !option; }

void SetPlayerHealth(float health) {
  if (const HostAddr ped = GetLocalPlayerPed()) kPedHealth.Write(ped, health);
}

// The host decides what it accepts: no bound is applied here, so 0 - 1 reaches it as -1.
void StepWantedLevel(int32_t step) {
  const HostAddr ped = GetLocalPlayerPed();
  const HostAddr wanted = ped ? kPedWanted.Read(ped) : 0;
  if (wanted != 0) kSetWantedLevel(wanted, kWantedLevel.Read(wanted) + step);
}

}  // namespace

void ToggleSpecialGodMode() {
  SetPlayerHealth(100.0f);
  Flip(g_bSpecialGodMode);
}

// The per-frame step holds the player's immunity while the option is on; switched off, his own comes back at once,
// and the proofs a mission gave him stay his.
void ToggleAlwaysGodMode() {
  Flip(g_bAlwaysGodMode);
  HoldPlayerImmunity();
}

void ToggleHealthLoop() { Flip(g_bHealthLoop); }

// The per-frame step holds the maximum at 0 while the option is on; switched off, the cap that stood comes back.
void ToggleNeverWanted() {
  Flip(g_bNeverWanted);
  HoldNeverWantedCap();
}

// The flight turns a walking player's collision off; it comes back on when the option is switched either way.
void ToggleAirbreak() {
  Flip(g_bAirbreak);
  const HostAddr ped = GetLocalPlayerPed();
  if (ped != 0 && !IsPlayerInVehicle()) kEntityFlags.Write(ped, kEntityFlags.Read(ped) | kEntityUsesCollision);
  ShowQuickMessage(g_bAirbreak ? "Airbreak Enabled" : "Airbreak Disabled");
}

void ToggleNoHealthGain() {
  Flip(g_bNoHealthGain);
  if (const HostAddr ped = GetLocalPlayerPed()) g_fNoHealthGainHealth = kPedHealth.Read(ped);
}

void GivePlayerHealth() { SetPlayerHealth(100.0f); }

void GivePlayerArmour() {
  if (const HostAddr ped = GetLocalPlayerPed()) kPedArmour.Write(ped, 100.0f);
}

void IncreaseWantedLevel() { StepWantedLevel(+1); }
void DecreaseWantedLevel() { StepWantedLevel(-1); }

// No effect ends it: the fire burns until the player dies or is gone.
void IgnitePlayer() { StartPedFire(GetLocalPlayerPed(), kNoFireOwner); }

void KillPlayer() { SetPlayerHealth(0.0f); }

// ---- the teleport page's exits ----

// Three units up, through the script command that also takes a ped out of its vehicle.
void GetOutOfCar() {
  const HostAddr ped = GetLocalPlayerPed();
  if (ped == 0) return;
  const CVector3 position = GetEntityPosition(ped);
  ScriptSetEntityCoords(ped, position.x, position.y, position.z + 3.0f);
}

// The game takes the car back and removes it at its next world step: the saved car, if it was this one, is forgotten
// so that nothing of the module releases it again.
void GetOutOfRemoteCar() {
  const HostAddr info = GetPlayerInfo(GetLocalPlayerIndex());
  const HostAddr car = info != 0 ? kPlayerInfoRemoteVehicle.Read(info) : 0;
  if (car == 0) return;
  kRemoteVehicleAction();
  ForgetSavedCar(car);
}
