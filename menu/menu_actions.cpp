#include "menu/menu_actions.h"

// These come with their own features; rows and hotkeys already call them by name.
void GetOutOfCar() {}
void GetOutOfRemoteCar() {}
void ToggleAirbreak() {}
void LoadIplByName() {}
