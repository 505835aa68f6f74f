#include "minigames/distribution_deals.h"

int32_t g_nForcedDistributionDeals = 0;
int32_t g_nDistributionMinigameDeals = 0;

void SetDistributionDeals(int32_t deals) { g_nForcedDistributionDeals = deals; }
