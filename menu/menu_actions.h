#pragma once
// Actions of menu rows that are not spawning or teleports.

void GetOutOfCar();
void GetOutOfRemoteCar();
void ToggleAirbreak();
void LoadIplByName();
