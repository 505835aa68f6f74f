#include "core/game_logic.h"

void GameProcessStep() {}
