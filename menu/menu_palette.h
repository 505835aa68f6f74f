#pragma once
// The menu's striped palette (one colour per visible row band) and the first-of-April test that makes the
// menu drift over the screen.
#include <cstdint>

#include "kit/host_font.h"

extern HostRgba* g_pMenuPalette;
extern int g_nMenuPaletteSize;

// Picks one of the menu's colour sets by the local clock's seconds; called once, on first use.
void BuildMenuPalette();
void GetMenuPaletteColour(HostRgba& out, int index);
// Picks the chaos timer bar's colour set anew; after every effect the scheduler triggers.
void BuildBarPalette();
// The band colour of a visible menu row: the palette's stripes repeat down the window.
HostRgba GetMenuRowColour(int screenRow);

int GetLocalMonth();       // 0..11
int GetLocalDayOfMonth();  // 1..31
bool IsFirstOfApril();
