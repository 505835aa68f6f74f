#pragma once
// A stand-in for the chaos gate and its phases, for tests of the code that asks them: while it lives, its two
// stand-ins sit in the module's routine table where the module calls the gate and the phases.
#include <functional>

namespace testing_support {

class ChaosGateDouble {
 public:
  // While it lives, CanChaosRunNow answers `open` and ProcessChaosPhase calls `onPhase`.
  explicit ChaosGateDouble(bool open, std::function<void(int phase)> onPhase = {});
  ~ChaosGateDouble();
  ChaosGateDouble(const ChaosGateDouble&) = delete;
  ChaosGateDouble& operator=(const ChaosGateDouble&) = delete;
};

}  // namespace testing_support
