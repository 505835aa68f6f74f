#pragma once
// The voting window of the simulated host (an SDL2 window drawn with OpenGL 3), as tests and the runner see it.
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// How often the window's set-up was tried, and how often a picture was presented.
int VotingWindowSetUps();
int VotingWindowPresents();
// The last presented picture, RGBA rows from the top, kit::kVotingWindowWidth by kVotingWindowHeight; empty
// before the first.
const std::vector<uint8_t>& VotingWindowPicture();
// Saves the last presented picture as PNG; false when there is none or it cannot be written.
bool SaveVotingWindowPicture(const std::string& path);
// The user closes the window: its close message waits for the next drain of the game thread's messages.
void CloseVotingWindowByUser();
// The window destroyed and the video system shut down, as before the first set-up: for a test program that loads
// the host afresh between two tests.
void ShutDownVotingWindow();

}  // namespace sim
