#pragma once
// "Buses Everywhere" and "Taxi Bug (Taxis Everywhere)": new traffic of one model while they run.
struct CChaosEffect;

// Registry callbacks, in registry order.
void BusesEverywhereTick(CChaosEffect* effect);
void TaxiBugTick(CChaosEffect* effect);

// The traffic swaps' callbacks for the traffic model-swap hook: each looks its model up, hands it to the hook
// and has the streamer load it at once unless it is loaded.
void BusModelSwap();
void TaxiModelSwap();
