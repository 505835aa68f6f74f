#pragma once
// The on-screen keyboard that lets a pad type into the menu's text fields.

void UpdateOnScreenKeyboard();
// While true the pad drives the on-screen keyboard, so the menu keys stop answering to pad buttons.
bool IsOnScreenKeyboardActive();
