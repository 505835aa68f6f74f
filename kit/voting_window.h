#pragma once
// The chaos voting window: a desktop window of its own beside the game's, with a device of its own, drawn by the
// overlay library through a library context of its own. In the game a Win32 window with Direct3D 11; in the
// simulated host an SDL2 window with OpenGL 3. Game thread only.
struct ImGuiContext;
struct ImDrawData;

namespace kit {

inline constexpr int kVotingWindowWidth = 1280;
inline constexpr int kVotingWindowHeight = 800;

// Creates the window "Chaos Voting Window" (class "Chaos Voting", at 100, 100, 1280 by 800) and its device,
// and shows it. False when the window or its device could not be made: what was made is released and the
// window is not shown, so the next call starts afresh.
bool CreateVotingWindow();
// Starts the library's platform layer and renderer for the window on `context`, which must be current.
void InitVotingWindowLayers(ImGuiContext* context);
// Takes and dispatches every waiting message of the game thread's windows, then starts the renderer's and the
// platform layer's frame on `context`. A window the user closed is gone for good: it takes no further frames.
void BeginVotingWindowFrame(ImGuiContext* context);
// Clears the window to `clear` (RGBA), draws `drawData` and presents.
void PresentVotingWindow(ImGuiContext* context, ImDrawData* drawData, const float clear[4]);
// False once the user closed the window (and before it was made).
bool IsVotingWindowOpen();

}  // namespace kit
