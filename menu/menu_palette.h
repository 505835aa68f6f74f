#pragma once
// The two striped palettes drawn from the flag colour sets: the menu's (one colour per visible row band) and the
// chaos timer bar's, with its optional colour cycle; the first-of-April test that makes the menu drift over the
// screen; the RGB/HSV conversions of the screen effects.
#include <cstdint>

#include "kit/host_font.h"

extern HostRgba* g_pMenuPalette;
extern int g_nMenuPaletteSize;

// Picks one of the menu's colour sets by the local clock's seconds; called once, on first use.
void BuildMenuPalette();
void GetMenuPaletteColour(HostRgba& out, int index);
// The band colour of a visible menu row: the palette's stripes repeat down the window.
HostRgba GetMenuRowColour(int screenRow);

// ---- the chaos timer bar's palette ----
inline constexpr int kBarPaletteCapacity = 16;
// The chaos settings that pick the bar's colours: a set by the clock or the set chosen (the flag palette's
// index), and the colour cycle.
extern uint8_t g_bChaosBarColorRandom;
extern uint8_t g_bChaosBarColorCycling;
extern int32_t g_nChaosBarColor;
extern HostRgba* g_pBarPalette;  // kBarPaletteCapacity entries once built, rebuilt in place
extern int g_nBarPaletteSize;    // stripes in use
// The colour cycle, 0..255 a channel, written over every stripe while cycling.
extern float g_fBarRainbowRed;
extern float g_fBarRainbowGreen;
extern float g_fBarRainbowBlue;
extern int32_t g_nBarRainbowPhase;  // 0..5: which channel moves next

// Picks the bar's colour set anew: the UTC minute's when random, else the chosen one; a set that does not exist
// changes nothing. After every effect the scheduler triggers.
void BuildBarPalette();
// The chaos menu's "Timer Bar Color" rows.
void SetBarPalette(bool random, int set, bool cycling);
// One step of the bar's colour cycle, by the frame's game time. Not the trainer's own rainbow colour (the car
// colour the game-logic step cycles), which has its own speed and state.
void UpdateBarRainbowColour();

// ---- dates ----
int GetLocalMonth();       // 0..11
int GetLocalDayOfMonth();  // 1..31
bool IsFirstOfApril();

// ---- colour conversion: channels 0..1, hue in degrees ----
struct CRgbColour {
  double red, green, blue;
};
struct CHsvColour {
  double hue, saturation, value;
};
void RgbToHsv(CHsvColour& out, double red, double green, double blue);
// Any hue: it is wrapped into 0..360 first.
void HsvToRgb(CRgbColour& out, double hue, double saturation, double value);
