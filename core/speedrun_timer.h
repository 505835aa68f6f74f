#pragma once
// The speedrun timer, configured through Velmora/SpeedrunTimer.ini.

// Reads the timer's settings, its clock and split index; the start-up load calls it last.
void LoadSpeedrunSettings();
