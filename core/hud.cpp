#include "core/hud.h"

// The step's body comes with the HUD.
void RunHudStep() {}

void RunHudStepForwarder() { RunHudStep(); }
