#pragma once
// What the host's replay did (routines/replay_routines.cpp).
namespace sim {

struct ReplayLog {
  int playbacks = 0;       // calls of the host's replay playback
  bool replaying = false;  // a playback shows the kept seconds this frame
  // Host faults: calls outside the game's process, where the rest of the frame would run over the emptied pools and
  // freed peds and the scene would load inside the drawing; calls in it where the game's own update would start none
  // (a cutscene processing, paused, a fade, replays off, a playback under way).
  int outsideProcess = 0, pastGuards = 0;
};
ReplayLog& Replays();

}  // namespace sim
