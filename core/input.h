#pragma once
// Keyboard, mouse wheel and pads, and the per-frame input, menu and HUD driver.

void ProcessInputAndMenu();
