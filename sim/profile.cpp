// The frame-cost profile: wall time of each frame split between the host's code, the module's code, the
// simulated device's drawing for each and the host routines the module calls, by a stack of who runs now; and
// the processor time of the other threads. Real time from the monotonic clock (the
// virtual performance counter of the simulated host moves with the frames, not with the work).
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include "sim/profile.h"
#include "sim/sim.h"
#include "sim/state.h"

namespace sim {
namespace detail {
namespace {

// kHostForModule: a host routine the module called, with what it draws and the host routines it calls in turn.
enum Bucket { kHost, kModule, kHostDrawing, kModuleDrawing, kHostForModule, kBuckets };

using Clock = std::chrono::steady_clock;

struct Costing {
  std::vector<Bucket> stack;
  std::array<Clock::duration, kBuckets> spent{};
  Clock::time_point since;

  void Switch(Bucket next) {
    const Clock::time_point now = Clock::now();
    spent[stack.back()] += now - since;
    since = now;
    stack.push_back(next);
  }
};
Costing& C() {
  static Costing costing;
  return costing;
}

}  // namespace

void EnterCall(bool module) {
  const Bucket current = C().stack.back();
  const bool forModule = current == kModule || current == kModuleDrawing || current == kHostForModule;
  C().Switch(module ? kModule : forModule ? kHostForModule : kHost);
}

void EnterHostContinuation() { C().Switch(kHost); }

void LeaveCall() {
  Costing& c = C();
  const auto now = std::chrono::steady_clock::now();
  c.spent[c.stack.back()] += now - c.since;
  c.since = now;
  c.stack.pop_back();
}

void EnterDrawing() {
  const Bucket current = C().stack.back();
  C().Switch(current == kModule || current == kModuleDrawing ? kModuleDrawing
             : current == kHostForModule                     ? kHostForModule
                                                             : kHostDrawing);
}

double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace detail

FrameCost ProfileFrames(int frames) {
  using namespace detail;
  Boot();
  Costing& c = C();
  c = Costing{};
  c.stack.push_back(kHost);  // the frame loop itself is the host's
  c.since = Clock::now();
  const Clock::time_point start = c.since;
  const double processStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID), threadStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  struct Costed {
    Costed() { kit::detail::t_costing = true; }
    ~Costed() { kit::detail::t_costing = false; }
  } costed;
  RunFrames(frames);
  const Clock::time_point end = Clock::now();
  const double process = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
  const double gameThread = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart;
  c.spent[c.stack.back()] += end - c.since;
  const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  FrameCost cost;
  cost.frames = frames;
  cost.total = seconds(end - start);
  cost.host = seconds(c.spent[kHost]);
  cost.module = seconds(c.spent[kModule]);
  cost.hostDrawing = seconds(c.spent[kHostDrawing]);
  cost.moduleDrawing = seconds(c.spent[kModuleDrawing]);
  cost.hostForModule = seconds(c.spent[kHostForModule]);
  cost.otherThreads = std::max(process - gameThread, 0.0);
  return cost;
}

}  // namespace sim
