#pragma once
// The traffic swaps' callbacks for the traffic model-swap hook: each looks its model up, hands it to the hook
// and has the streamer load it at once unless it is loaded.
void BusModelSwap();
void TaxiModelSwap();
