#pragma once
// The rhythm game's menu keys: each a key newly pressed on the keyboard (no pad mapping) or its button newly
// pressed on any pad.

bool IsRhythmMenuUpPressed();
bool IsRhythmMenuDownPressed();
