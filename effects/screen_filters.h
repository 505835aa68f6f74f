#pragma once
// Frame-buffer filters: effects that rewrite the pixels of the rendered picture. Six walk the whole picture in
// their own tick (post-render phase); the others switch a filter that the filter pass runs after that phase over
// a 4 x 4 grid of tiles, one task per tile.
#include <cstdint>

#include "chaos/effect_handle.h"
#include "kit/conventions.h"

// ---- filter state (the mirror's flag is the trainer option g_bMirrorScreen) ----
extern uint8_t g_bFilterSaturation;
extern float g_fFilterSaturation;     // 2.0; the saturation effects set theirs while they run
extern uint8_t g_bFilterEnb;
extern float g_fFilterEnbSaturation;  // 4.0
extern uint8_t g_bFilterJoJo;
extern float g_fFilterHueShift;       // degrees, -180.0
extern uint8_t g_bFilterLowRes;
extern int32_t g_nLowResBlockSize;    // pixels, 16
// The raster locked for the filter pass; the tile tasks read it.
extern HostAddr g_nFilterRaster;

// Host flags and code bytes that the filters need; writing them again changes nothing.
void ApplyScreenFilterPatches();
bool IsAnyScreenFilterOn();
// The filter pass (post-render step, after the chaos phase 3): each filter that is on, over the 16 tiles.
void ApplyScreenFilters();

// Runs the routine for the 16 tiles (column and row 0..3), each on its own task, and returns when all finished.
// Tile (i, j) covers columns i x (width / 4) on for width / 4 pixels and rows j x (height / 4) on likewise.
void RunOnScreenTiles(void (*routine)(int column, int row));

// Tile routines over g_nFilterRaster.
void SaturateTile(int column, int row);  // g_fFilterSaturation, each channel's low byte kept (no clamping)
void EnbTile(int column, int row);       // g_fFilterEnbSaturation, clamped to 0..254
void HueShiftTile(int column, int row);  // g_fFilterHueShift
void PixelateTile(int column, int row);  // blocks of g_nLowResBlockSize take their top-left pixel's colour
// Only the four tasks of column 0 work: each mirrors the rows of its tile row left to right, over the full width.
void MirrorTile(int column, int row);

// Whole-screen routines: lock the raster, walk every pixel, unlock.
void InvertFrameColours();
void ScaleFrameColours(float factor);  // each channel's value x factor, at most 255
void KeepOnlyRedChannel();
void CreepypastaFrameFilter();

// Colour routines over three channels as doubles (the filters pass the pixel's bytes 0, 1, 2: blue, green, red).
void AdjustSaturation(double* c0, double* c1, double* c2, double factor);
void ShiftHue(double* c0, double* c1, double* c2, double degrees);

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

// Handle of this family's effect that the god event waits for (chaos/effect_handle.h).
inline constinit EffectHandle kCreepypastaModeEffect{"Creepypasta Mode"};
