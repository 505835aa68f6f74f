#pragma once
// The rhythm game's note highway: its eight pictures, the strum line's buttons with their pressed state and hit
// flash, and the notes in perspective from the horizon to the strum line. Everything goes through the image
// queue, drawn at the end of the frame.
#include "kit/device.h"

enum eRhythmTexture : int {
  kTexButton,         // OMEGALUL.png
  kTexButtonMask,     // OMEGALUL_mask.png
  kTexButtonPressed,  // OMEGALUL_pressed.png
  kTexFlash,          // Pepga.png
  kTexGem,            // Pepega.png
  kTexGemMask,        // Pepega_mask.png
  kTexHalo,           // Pepega_halo.png, the one the game does without
  kTexFretboard,      // fretboard.png
  kRhythmTextureCount
};
extern kit::D3DTexture* g_apRhythmTextures[kRhythmTextureCount];

// Loads every picture still missing (a failed one is tried again next frame); true when all but the halo are in.
bool LoadRhythmTextures();
// Before the host ends its device: every picture is released (loaded again at the next frame of play).
void ReleaseRhythmTextures();
// The fretboard over the screen's height and a 16:9 width around the middle.
void DrawFretboard();
// Queues one lane of a note `offset` seconds (times the hyperspeed) ahead; false once it has left the highway.
bool DrawNoteGem(int lane, float offset, bool hopo, bool tap);
bool DrawOpenNote(float offset, bool tap);
// Lowers the hit flashes by the frame time and queues the five strum-line buttons.
void DrawFretButtons();
void DrawFretButton(int column);
