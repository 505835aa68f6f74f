#pragma once
// Actions of menu rows that are not spawning or teleports.

void GetOutOfCar();
void GetOutOfRemoteCar();
void ToggleAirbreak();
void LoadIplByName();
// Also the start callbacks of the chaos effects "Give Health", "Give Armor", "Weapons Pack", "Remove All
// Weapons" and "Ignite All Cars".
void GivePlayerHealth();
void GivePlayerArmour();
void GiveAllWeapons();
void RemoveAllWeapons();
void ExplodeAllCars();
