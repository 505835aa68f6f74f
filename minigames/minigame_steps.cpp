#include "minigames/minigame_steps.h"

// The games come with the minigames; until then none of them ever runs.
void UpdateRhythmGame() {}
void OnSongScoresClosed() {}
