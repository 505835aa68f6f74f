#include "menu/onscreen_keyboard.h"

// Bodies come with the on-screen keyboard.
void UpdateOnScreenKeyboard() {}
bool IsOnScreenKeyboardActive() { return false; }
