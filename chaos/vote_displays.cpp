#include "chaos/vote_displays.h"

// The displays come with their own issue; until then the votes are only counted.
void RefreshVotingWindow() {}
void WriteVotesHtml() {}
void DrawOnScreenVotes(bool) {}
