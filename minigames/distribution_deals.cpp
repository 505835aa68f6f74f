/*
 * Keeps a deal count for each of two modes and tests the running mode's count: 10 is the first to
 * pass HasOver9Deals, 35 the first for HasOver34Deals.
 */
#include "minigames/distribution_deals.h"

#include "minigames/minigame_flags.h"

int32_t g_nForcedDistributionDeals = 0;
int32_t g_nDistributionMinigameDeals = 0;

void SetDistributionDeals(int32_t deals) { g_nForcedDistributionDeals = deals; }

int32_t GetDistributionDeals() {
  if (g_bDistributionMinigameActive) return g_nDistributionMinigameDeals;
  if (g_bForcedDistributionActive) return g_nForcedDistributionDeals;
  return 0;
}

bool HasOver9Deals() { return GetDistributionDeals() > 9; }
bool HasOver34Deals() { return GetDistributionDeals() > 34; }
