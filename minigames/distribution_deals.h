#pragma once
// The deal counters of the deals game that chaos effects change.
#include <cstdint>

// Deals done in "Forced Distribution" and in the deals minigame.
extern int32_t g_nForcedDistributionDeals;
extern int32_t g_nDistributionMinigameDeals;

// Sets the forced count (its guard copies come with the deals game).
void SetDistributionDeals(int32_t deals);

// The deal count of the mode that runs: the minigame's while it is active, else the forced mode's while that is
// active, else 0.
int32_t GetDistributionDeals();
bool HasOver9Deals();
bool HasOver34Deals();
