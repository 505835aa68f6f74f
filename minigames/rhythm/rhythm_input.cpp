/*
 * Answers the menus' key questions through one helper that accepts a freshly pressed key or a
 * freshly pressed pad button. Esc means both back and pause, so a caller must ask the question
 * that fits its screen.
 */
#include "minigames/rhythm/rhythm_input.h"

#include "core/input.h"
#include "kit/virtual_keys.h"
#include "menu/custom_hotkeys.h"

namespace {

bool KeyOrButtonPressed(int key, int button) { return IsKeyJustPressed(key, false) || IsPadButtonJustPressed(button); }

}  // namespace

bool IsRhythmMenuUpPressed() { return KeyOrButtonPressed(kVkUp, kPadButtonDpadUp); }

bool IsRhythmMenuDownPressed() { return KeyOrButtonPressed(kVkDown, kPadButtonDpadDown); }

bool IsRhythmConfirmPressed() { return KeyOrButtonPressed(kVkReturn, kPadButtonA); }

bool IsRhythmBackPressed() { return KeyOrButtonPressed(kVkEscape, kPadButtonB); }

bool IsRhythmPausePressed() { return KeyOrButtonPressed(kVkEscape, kPadButtonStart); }

const char* RhythmKeyName(int code) { return GetKeyName(code); }
