// What the game's own process does to its peds in every frame it is not paused, where it meets values the module
// writes: adrenaline writes the game's speed.
#include "kit/host_vars.h"
#include "sim/ped_routines.h"
#include "sim/state.h"

namespace sim {
namespace {

// Adrenaline lasts this long in game time, and the game runs at this speed while it does.
constexpr uint32_t kAdrenalineMs = 20000;
constexpr float kAdrenalineTimeScale = 1.0f / 3.0f;
constexpr float kNormalTimeScale = 1.0f;

struct Adrenaline {
  bool running = false;
  uint32_t endsAt = 0;
};
Adrenaline& A() {
  static Adrenaline adrenaline;
  return adrenaline;
}

void WriteAdrenalineTimeScale() {
  Adrenaline& a = A();
  if (!a.running) return;
  if (kTimeInMilliseconds.Read() < a.endsAt) {
    kTimeScale.Write(kAdrenalineTimeScale);
    return;
  }
  a.running = false;
  kTimeScale.Write(kNormalTimeScale);
}

}  // namespace

void TakeAdrenaline() {
  A().running = true;
  A().endsAt = kTimeInMilliseconds.Read() + kAdrenalineMs;
}
bool AdrenalineRuns() { return A().running; }

namespace detail {

void ProcessPeds() {
  WriteAdrenalineTimeScale();
}

void EndAdrenaline() { A().running = false; }

}  // namespace detail
}  // namespace sim
