#pragma once
// The speedrun timer and its splits.

// One split, each time the host passes its autosave point.
void RecordSpeedrunSplit();
