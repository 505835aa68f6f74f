#pragma once
// Records the HUD step's calls of its neighbours' entry points, in order, for tests of the step's order: while a
// recorder lives, its stand-ins sit in the module's routine table where the step calls its neighbours.
#include <string>
#include <vector>

namespace testing_support {

class HudStepRecorder {
 public:
  HudStepRecorder();
  ~HudStepRecorder();
  HudStepRecorder(const HudStepRecorder&) = delete;
  HudStepRecorder& operator=(const HudStepRecorder&) = delete;
  // The names of the entry points called since the recorder was made (the recorded ones do not run).
  const std::vector<std::string>& Calls() const;
  void Clear();
  // For calls the test records through another double (the chaos phases).
  void Record(const std::string& call);
};

}  // namespace testing_support
