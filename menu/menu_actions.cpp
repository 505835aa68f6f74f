#include "menu/menu_actions.h"

#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_world.h"

// Three units up, through the script command that also takes a ped out of its vehicle.
void GetOutOfCar() {
  const HostAddr ped = GetLocalPlayerPed();
  if (ped == 0) return;
  const CVector3 position = GetEntityPosition(ped);
  ScriptSetEntityCoords(ped, position.x, position.y, position.z + 3.0f);
}

void GetOutOfRemoteCar() {
  const HostAddr info = GetPlayerInfo(GetLocalPlayerIndex());
  if (info != 0 && kPlayerInfoRemoteVehicle.Read(info) != 0) kRemoteVehicleAction();
}

// These come with their own features; rows, hotkeys and effects already call them by name.
void ToggleAirbreak() {}
void LoadIplByName() {}
void GivePlayerHealth() {}
void GivePlayerArmour() {}
void GiveAllWeapons() {}
void RemoveAllWeapons() {}
void ExplodeAllCars() {}
