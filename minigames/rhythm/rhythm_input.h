#pragma once
// The rhythm game's menu keys: each a key newly pressed on the keyboard (no pad mapping) or its button newly
// pressed on any pad.

bool IsRhythmMenuUpPressed();
bool IsRhythmMenuDownPressed();
bool IsRhythmConfirmPressed();  // Enter or A
bool IsRhythmBackPressed();     // Esc or B
bool IsRhythmPausePressed();    // Esc or Start
// The display name of a binding code, as the trainer's hotkeys name theirs ("Unbound" for 0).
const char* RhythmKeyName(int code);
