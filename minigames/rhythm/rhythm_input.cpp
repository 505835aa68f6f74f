#include "minigames/rhythm/rhythm_input.h"

#include "core/input.h"

namespace {

constexpr int kKeyUpArrow = 38, kKeyDownArrow = 40;

bool KeyOrButtonPressed(int key, int button) { return IsKeyJustPressed(key, false) || IsPadButtonJustPressed(button); }

}  // namespace

bool IsRhythmMenuUpPressed() { return KeyOrButtonPressed(kKeyUpArrow, kPadButtonDpadUp); }

bool IsRhythmMenuDownPressed() { return KeyOrButtonPressed(kKeyDownArrow, kPadButtonDpadDown); }
