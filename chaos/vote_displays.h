#pragma once
// The vote displays: the voting window, the vote page for the streaming program and the vote boxes on the
// game's screen. Game thread only, from the voting update; they only read the vote state of the chat bridge.
#include "kit/host_font.h"

struct ImGuiContext;

extern double g_dVotesHtmlTimer;  // game seconds since the page was last written
// Set once the window was made; it stays set after the user closed it, so the window does not come back.
extern bool g_bVotingWindowCreated;
extern ImGuiContext* g_pVotingImGuiContext;

// Writes ChaosVotes.html in the game folder, at most once per second of game time.
void WriteVotesHtml();
// The vote boxes on the game's screen; `preview` draws sample boxes even while chaos is off.
void DrawOnScreenVotes(bool preview);
void DrawOnScreenVoteBox(int slot, const char* name, float fill, HostRgba background, HostRgba fillColour, int grey);

// Redraws the voting window while voting, the window setting and g_bVotesChanged are on, in the window's own
// library context; the context current before is current again afterwards.
void RefreshVotingWindow();
// Makes the window on first use, then redraws it.
void UpdateVotingWindow();
// The window's picture, in a fixed 1280 by 800 layout; drawn only while chaos is on.
void DrawVotingWindowContents();
void DrawVotingWindowRect(float x1, float y1, float x2, float y2, int red, int green, int blue, int alpha);
void DrawVotingWindowText(const char* text, float scale, float x, float y, int grey);
