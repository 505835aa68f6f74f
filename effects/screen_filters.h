#pragma once
// Frame-buffer filters: effects that rewrite the pixels of the rendered picture.

// Host flags and code bytes that the filters need; writing them again changes nothing.
void ApplyScreenFilterPatches();
// Runs the frame-buffer filters that are on (post-render step).
void ApplyScreenFilters();

struct CChaosEffect;

// Registry callbacks, in registry order.
void MirroredTick(CChaosEffect* effect);
void TryhardModeTick(CChaosEffect* effect);
void MirroredWorldTick(CChaosEffect* effect);
void NegativeTick(CChaosEffect* effect);
void VirtualBoyTick(CChaosEffect* effect);
void ColorsTick(CChaosEffect* effect);
void PurpleTick(CChaosEffect* effect);
void EnbSimulatorTick(CChaosEffect* effect);
void LsdTripTick(CChaosEffect* effect);
void MurderGpuInColdBloodTick(CChaosEffect* effect);
void NoireTick(CChaosEffect* effect);
void IsThisAJoJoReferenceTick(CChaosEffect* effect);
void LowResGamingTick(CChaosEffect* effect);
void CreepypastaModeTick(CChaosEffect* effect);
