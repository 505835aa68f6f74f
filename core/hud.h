#pragma once
// The HUD step: everything drawn in the 2D layer once per frame, run from the input driver.

void RunHudStep();
// The input driver's way in; it only calls RunHudStep.
void RunHudStepForwarder();
