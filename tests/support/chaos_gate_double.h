#pragma once
// A stand-in for the chaos gate and its phases, for tests of the code that asks them. The test binary is linked
// with the two entry points wrapped (CMakeLists.txt); while no double is installed they reach the real ones.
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
