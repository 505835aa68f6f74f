#include "menu/menu_actions.h"

// These come with their own features; rows, hotkeys and effects already call them by name.
void GetOutOfCar() {}
void GetOutOfRemoteCar() {}
void ToggleAirbreak() {}
void LoadIplByName() {}
void GivePlayerHealth() {}
void GivePlayerArmour() {}
void GiveAllWeapons() {}
void RemoveAllWeapons() {}
void ExplodeAllCars() {}
