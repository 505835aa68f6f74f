#pragma once
// The game-logic step: per-frame work run inside the host's game-process call.

void GameProcessStep();
