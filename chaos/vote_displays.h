#pragma once
// The vote displays: the voting window, the vote page for the streaming program and the vote boxes on the
// game's screen. They only read the vote state of the chat bridge.

// Redraws the voting window while g_bVotesChanged is set.
void RefreshVotingWindow();
// Writes ChaosVotes.html.
void WriteVotesHtml();
// The vote boxes on the game's screen.
void DrawOnScreenVotes(bool preview);
