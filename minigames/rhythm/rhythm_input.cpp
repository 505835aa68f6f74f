#include "minigames/rhythm/rhythm_input.h"

#include "core/input.h"
#include "kit/virtual_keys.h"

namespace {

bool KeyOrButtonPressed(int key, int button) { return IsKeyJustPressed(key, false) || IsPadButtonJustPressed(button); }

}  // namespace

bool IsRhythmMenuUpPressed() { return KeyOrButtonPressed(kVkUp, kPadButtonDpadUp); }

bool IsRhythmMenuDownPressed() { return KeyOrButtonPressed(kVkDown, kPadButtonDpadDown); }
