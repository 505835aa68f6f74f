// The host's replay: while replays are on it keeps the player's last seconds; a playback shows them again
// through the player ped (the camera follows him) and then puts him back where he stood.
#include <deque>
#include <vector>

#include "kit/host_vars.h"
#include "kit/host_world_effects.h"
#include "sim/replay.h"
#include "sim/state.h"
#include "sim/world.h"

namespace sim::detail {
namespace {

constexpr size_t kRecordedFrames = 240;  // 8 s at 30 frames a second

struct Replay {
  std::deque<Vec3> recorded;  // the player's place each frame, oldest first
  std::vector<Vec3> playing;  // the playback under way; empty when none
  size_t next = 0;
  Vec3 resume{};  // where the player stood when it began
};

Replay& R() {
  static Replay replay;
  return replay;
}

// Without replays, or with nothing recorded yet, there is nothing to play.
void ReplayTriggerPlayback(uint8_t, float, float, float, uint8_t) {
  RecordEvent("host ReplayTriggerPlayback");
  ++Replays().playbacks;
  Replay& r = R();
  const HostAddr player = PlayerPed();
  if (kReplaysEnabled.Read() == 0 || r.recorded.empty() || player == 0 || !r.playing.empty()) return;
  r.playing.assign(r.recorded.begin(), r.recorded.end());
  r.next = 0;
  r.resume = EntityPosition(player);
}

void BindReplayRoutines() { kReplayTriggerPlayback.Simulate(ReplayTriggerPlayback); }

const BootStep kBoot{"replay routines", &BindReplayRoutines};

}  // namespace

bool ReplayPlaying() { return !R().playing.empty(); }

void StepReplay() {
  Replay& r = R();
  const HostAddr player = PlayerPed();
  if (player == 0 || HostPaused()) return;
  if (!r.playing.empty()) {
    Replays().replaying = r.next < r.playing.size();
    MoveEntity(player, Replays().replaying ? r.playing[r.next++] : r.resume);
    if (!Replays().replaying) r.playing.clear();
    return;
  }
  if (kReplaysEnabled.Read() == 0) {
    r.recorded.clear();
    return;
  }
  r.recorded.push_back(EntityPosition(player));
  if (r.recorded.size() > kRecordedFrames) r.recorded.pop_front();
}

}  // namespace sim::detail

namespace sim {
ReplayLog& Replays() {
  static ReplayLog log;
  return log;
}
}  // namespace sim
