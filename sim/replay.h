#pragma once
// What the host's replay did (routines/replay_routines.cpp).
namespace sim {

struct ReplayLog {
  int playbacks = 0;       // calls of the host's replay playback
  bool replaying = false;  // a playback shows the kept seconds this frame
};
ReplayLog& Replays();

}  // namespace sim
