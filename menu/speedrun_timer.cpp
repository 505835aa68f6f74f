#include "menu/speedrun_timer.h"

// The timer and its split files come with the speedrun timer.
void RecordSpeedrunSplit() {}
void UpdateSpeedrunTimer() {}
