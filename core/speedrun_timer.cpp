#include "core/speedrun_timer.h"

// The timer itself is still to come; its settings have nothing to fill yet.
void LoadSpeedrunSettings() {}
