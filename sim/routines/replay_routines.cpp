// The host's replay: while replays are on it keeps the player's last seconds. Its playback, as the game's: the
// pools, player info, the time scale, the clock and the game's time, the camera and the radar's traces copied away,
// every ped and vehicle (the player's ped too) deleted, then the kept seconds shown by a ped of the replay's own that
// the camera follows; at its end everything copied is written back raw (the fire table is not). Meanwhile the
// replay's mode byte (the module's "host busy" byte) is not 0 and the game's process runs neither its scripts nor
// the game step's part. The game itself starts one only in its process, under the guards of its own update.
#include <deque>
#include <vector>

#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_world_effects.h"
#include "kit/pools.h"
#include "sim/replay.h"
#include "sim/saves.h"
#include "sim/state.h"
#include "sim/world.h"

namespace sim::detail {
namespace {

constexpr size_t kRecordedFrames = 240;  // 8 s at 30 frames a second
constexpr uint8_t kModeRecording = 0, kModePlayback = 1;  // the playback's value is a choice: only 0 is the module's
// The camera's record as far as the simulated host keeps fields in it: up to the end of its kept matrix.
constexpr uint32_t kCameraRecordSize = kCameraKeptMatrix.offset + 0x40;

// What the trigger copies away and the playback's end writes back as it stood: what a save keeps, and the camera.
struct Stored {
  SaveLog::KeptWorld world;
  std::vector<uint8_t> camera;
};

struct Replay {
  std::deque<Vec3> recorded;  // the player's place each frame, oldest first
  std::vector<Vec3> playing;  // the playback under way; empty when none
  size_t next = 0;
  HostAddr shown = 0;  // the replay's ped
  Stored stored;
};

Replay& R() {
  static Replay replay;
  return replay;
}

std::vector<uint8_t> CopyOf(HostAddr at, uint32_t size) {
  const uint8_t* from = kit::HostPtr<uint8_t>(at);
  return {from, from + size};
}

void WriteBack(HostAddr at, const std::vector<uint8_t>& bytes) {
  std::memcpy(kit::HostPtr(at), bytes.data(), bytes.size());
}

// What the game's own update checks before it triggers one: no cutscene processing, not paused, no fade (the
// camera's fading and its fade status: the fade value the game reads is not in the facts), replays on, the replay
// recording.
bool GameWouldStartOne() {
  return kCutsceneProcessing.Read() == 0 && !HostPaused() && !S().cameraBusy && S().cameraState == 0 &&
         kReplaysEnabled.Read() != 0 && R().playing.empty();
}

void CopyWorldAway() {
  Stored& s = R().stored;
  KeepWorld(s.world);
  s.camera = CopyOf(kTheCamera.Addr(), kCameraRecordSize);
}

void WriteWorldBack() {
  const Stored& s = R().stored;
  GiveWorldBack(s.world);
  WriteBack(kTheCamera.Addr(), s.camera);
}

// Counted where the game would not start one; with nothing kept (replays off, nothing recorded yet) nothing plays.
void ReplayTriggerPlayback(uint8_t, float, float, float, uint8_t) {
  RecordEvent("host ReplayTriggerPlayback");
  ReplayLog& log = Replays();
  ++log.playbacks;
  if (!InGameProcess()) ++log.outsideProcess;
  else if (!GameWouldStartOne()) ++log.pastGuards;
  Replay& r = R();
  const HostAddr player = PlayerPed();
  if (!r.playing.empty() || r.recorded.empty() || player == 0) return;
  const int16_t model = kEntityModelIndex.Read(player);
  CopyWorldAway();
  for (const HostPool& pool : {PedPool(), VehiclePool()}) pool.ForEach([](HostAddr entity) { RemoveEntity(entity); });
  r.playing.assign(r.recorded.begin(), r.recorded.end());
  r.next = 0;
  r.shown = CreatePed(model, r.playing.front());
  SetPlayerPed(r.shown);
  kHostBusyFlag.Write(kModePlayback);
}

void BindReplayRoutines() { kReplayTriggerPlayback.Simulate(ReplayTriggerPlayback); }

const BootStep kBoot{"replay routines", &BindReplayRoutines};

}  // namespace

bool ReplayPlaying() { return !R().playing.empty(); }

// Nothing is written back: the teardown that drops it deletes the world anyway. The recorded seconds stay.
void DropPlayback() {
  Replay& r = R();
  if (r.playing.empty()) return;
  r.playing.clear();
  r.next = 0;
  r.shown = 0;
  r.stored = {};
  Replays().replaying = false;
  kHostBusyFlag.Write(kModeRecording);
  RecordEvent("host replay dropped");
}

void StepReplay() {
  Replay& r = R();
  if (HostPaused()) return;
  if (!r.playing.empty()) {
    Replays().replaying = r.next < r.playing.size();
    if (Replays().replaying) {
      MoveEntity(r.shown, r.playing[r.next++]);
      return;
    }
    r.playing.clear();
    WriteWorldBack();
    kHostBusyFlag.Write(kModeRecording);
    RecordEvent("host replay ended");
    return;
  }
  const HostAddr player = PlayerPed();
  if (player == 0) return;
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
