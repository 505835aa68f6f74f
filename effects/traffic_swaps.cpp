// "Buses Everywhere" and "Taxi Bug (Taxis Everywhere)": every traffic vehicle the host creates while one runs is
// a bus, or a taxi.
#include "effects/traffic_swaps.h"

#include <cstdint>

#include "chaos/chaos_effect.h"
#include "core/host_helpers.h"
#include "effects/traffic_model_hook.h"

namespace {

void SwapTrafficTo(const char* name) {
  int32_t model = 0;
  if (!FindModelIndexByName(name, model)) return;
  g_nTrafficSwapModel = model;
  if (!IsModelLoaded(model)) LoadModelNow(model, 0);
}

// The hook is on while a swap runs; the callback runs now and after each substitution.
void HoldTrafficSwap(const CChaosEffect* effect, void (*swap)()) {
  g_pfnTrafficModelSwap = swap;
  swap();
  SetTrafficModelHook(effect->IsRunning());
  if (!effect->IsRunning()) g_pfnTrafficModelSwap = &KeepTrafficModel;
}

}  // namespace

void BusModelSwap() { SwapTrafficTo("bus"); }
void TaxiModelSwap() { SwapTrafficTo("taxi"); }

// ---- "Buses Everywhere": every new traffic vehicle is a bus.
void BusesEverywhereTick(CChaosEffect* effect) { HoldTrafficSwap(effect, &BusModelSwap); }

// ---- "Taxi Bug (Taxis Everywhere)": every new traffic vehicle is a taxi.
// Its row reads "Taxi Bug", unless a chat cheat started it.
void TaxiBugTick(CChaosEffect* effect) {
  if (!effect->m_bStartedByCheat) effect->m_szName = "Taxi Bug";
  HoldTrafficSwap(effect, &TaxiModelSwap);
}
