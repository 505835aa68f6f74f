#include "tests/support/chaos_gate_double.h"

namespace {
bool g_installed = false;
bool g_open = false;
std::function<void(int)> g_onPhase;
}  // namespace

// The linker sends the module's calls of CanChaosRunNow() and ProcessChaosPhase(int) here (--wrap).
extern "C" bool __real__Z14CanChaosRunNowv();
extern "C" void __real__Z17ProcessChaosPhasei(int phase);
extern "C" bool __wrap__Z14CanChaosRunNowv() { return g_installed ? g_open : __real__Z14CanChaosRunNowv(); }
extern "C" void __wrap__Z17ProcessChaosPhasei(int phase) {
  if (!g_installed) return __real__Z17ProcessChaosPhasei(phase);
  if (g_onPhase) g_onPhase(phase);
}

namespace testing_support {

ChaosGateDouble::ChaosGateDouble(bool open, std::function<void(int)> onPhase) {
  g_installed = true;
  g_open = open;
  g_onPhase = std::move(onPhase);
}

ChaosGateDouble::~ChaosGateDouble() {
  g_installed = false;
  g_onPhase = nullptr;
}

}  // namespace testing_support
