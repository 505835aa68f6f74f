#pragma once
// Rows of the player's options that effects and games may hold (core/host_holds.h). A row reads the player's own
// value, what the game does once no holder holds it, and a change made on it goes under the holders: it stands
// after the last lets go, and at once while none holds.
#include "core/host_holds.h"
#include "menu/menu_engine.h"

template <class T>
void HeldToggleRow(int level, const char* text, SharedHostValue<T>& hold, const char* hint = nullptr) {
  if (!MenuFlagToggleRow(level, text, hold.Own() != 0, hint)) return;
  hold.SetOwn(!hold.Own());
  g_nMenuDepth = level;
}

// A toggle row of a field of a held record (a setup switched as a whole).
template <class T, class Field>
void HeldFieldToggleRow(int level, const char* text, SharedHostValue<T>& hold, Field T::*field,
                        const char* hint = nullptr) {
  T own = hold.Own();
  if (!MenuFlagToggleRow(level, text, own.*field != 0, hint)) return;
  own.*field = !(own.*field);
  hold.SetOwn(own);
  g_nMenuDepth = level;
}
