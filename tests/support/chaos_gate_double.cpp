/*
 * Routes the gate and phase calls to two plain functions that answer from file-wide state, which
 * the constructor fills and the destructor takes down.
 */
#include "tests/support/chaos_gate_double.h"

#include <memory>

#include "tests/support/routine_stand_in.h"

namespace {
bool g_open = false;
std::function<void(int)> g_onPhase;

bool Gate() { return g_open; }
void Phase(int32_t phase) {
  if (g_onPhase) g_onPhase(phase);
}

// The stand-ins of the double that lives (one at a time).
struct StandIns {
  testing_support::RoutineStandIn<bool()> gate{"CanChaosRunNow", &Gate};
  testing_support::RoutineStandIn<void(int32_t)> phase{"ProcessChaosPhase", &Phase};
};
std::unique_ptr<StandIns> g_standIns;
}  // namespace

namespace testing_support {

ChaosGateDouble::ChaosGateDouble(bool open, std::function<void(int)> onPhase) {
  g_open = open;
  g_onPhase = std::move(onPhase);
  g_standIns = std::make_unique<StandIns>();
}

ChaosGateDouble::~ChaosGateDouble() {
  g_standIns.reset();
  g_onPhase = nullptr;
}

}  // namespace testing_support
