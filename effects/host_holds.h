#pragma once
// Host values (and host code bytes) that several running effects may change at once. The first run to hold one
// takes the host's own value, every run writes its own value while it runs, and the last run to let go writes the
// host's value back. However the runs overlap, none takes another run's value for the host's.
#include <algorithm>
#include <vector>

#include "chaos/chaos_effect.h"

// The runs holding one thing at the moment, each counted once.
class RunHolders {
 public:
  void Join(const CChaosEffect* run) {
    if (std::find(runs_.begin(), runs_.end(), run) == runs_.end()) runs_.push_back(run);
  }
  // Whether the run held.
  bool Leave(const CChaosEffect* run) { return std::erase(runs_, run) != 0; }
  // Joins while the run runs, leaves at its last tick.
  void Follow(const CChaosEffect* run) {
    if (run->IsRunning()) Join(run);
    else Leave(run);
  }
  bool Held() const { return !runs_.empty(); }

 private:
  std::vector<const CChaosEffect*> runs_;
};

template <class T>
class SharedHostValue {
 public:
  using Reader = T (*)();
  using Writer = void (*)(const T& value);
  SharedHostValue(Reader read, Writer write) : read_(read), write_(write) {}

  // Every tick of a run, its last one too: `value` goes in while the run runs; the host's own value goes back at
  // the last tick of the last run holding it.
  void Hold(const CChaosEffect* run, const T& value) {
    if (run->IsRunning()) {
      if (!holders_.Held()) host_ = read_();
      holders_.Join(run);
      write_(value);
    } else if (holders_.Leave(run) && !holders_.Held()) {
      write_(host_);
    }
  }
  bool Held() const { return holders_.Held(); }

 private:
  Reader read_;
  Writer write_;
  RunHolders holders_;
  T host_{};
};
