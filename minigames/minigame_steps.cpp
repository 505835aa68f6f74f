#include "minigames/minigame_steps.h"

// The games come with the minigames; until then none of them ever runs.
void HoldForcedDistributionCamera() {}
void HoldDistributionMinigameCamera() {}
void UpdateForcedDistribution() {}
void UpdateDistributionMinigame() {}
void UpdateRhythmGame() {}
void OnSongScoresClosed() {}
