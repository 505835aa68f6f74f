#pragma once
// One-frame presses of the player's pad buttons. The game makes its pad words again from the devices at the start of
// each frame and reads them after the module's game step: a press counts only when the game step writes it, and the
// game's own rebuild releases it the frame after. Whoever starts a press (an effect may start anywhere; the chaos
// timer runs in the 2D pass) queues it here.
#include "kit/pad_words.h"

void QueuePadPress(pad_words::PadWord word);
// A press of whichever button the pad's mode reads as "change the camera view", found when the press is written.
void QueueCameraViewPress();
// The game step: writes the presses queued since the last one. A button pressed in the last step waits a step, so
// that the game sees it released in between and takes the second press as a new one.
void WriteQueuedPadPresses();
