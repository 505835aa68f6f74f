#pragma once
// The speedrun timer and its splits.

// One split, each time the host passes its autosave point.
void RecordSpeedrunSplit();
// The timer's frame from the HUD step: its clock (unless its own task keeps it), keys and display.
void UpdateSpeedrunTimer();
