#pragma once
// The on-screen keyboard that lets a pad type into the menu's text fields: drawn under the menu while a field
// is edited, its cursor moved by the D-pad, its keys pressed with A. A pressed key is injected into the next
// keyboard snapshot, so the field types it as if the keyboard had.
#include <cstdint>

// The trainer settings that show it for typed fields: with a pad, or also without one.
extern uint8_t g_bOnScreenKeyboard;
extern uint8_t g_bOnScreenKeyboardWithoutController;
// The cursor key: its row (0..3) and its place in the row.
extern int g_nOskRow;
extern int g_nOskColumn;
// Keys drawn so far in this frame in each row, and keys drawn in each row (the cursor's wrap bound).
extern int g_anOskRowDrawn[8];
extern int g_anOskRowKeys[8];
// Put away with its "RT" key until the field is left.
extern uint8_t g_bOskDismissed;
// A text field was edited in the last frame (g_bTextEditThisFrame, menu/menu_engine.h, is this frame's).
extern uint8_t g_bTextEditLastFrame;

// Once a frame, after the menu frame.
void UpdateOnScreenKeyboard();
// While true the pad drives the on-screen keyboard, so the menu keys stop answering to pad buttons. Asked
// before the menu frame, so a field edited in the last frame counts.
bool IsOnScreenKeyboardActive();
// Whether the keyboard is shown in this frame.
bool IsOnScreenKeyboardEditing();
// Draws the next key of `row` and takes its press: a code of 0 or more is a virtual key to inject, -1 a key
// that does nothing, -2 puts the keyboard away, -3 flips shift.
void DrawOnScreenKeyboardKey(int row, const char* label, int code);
