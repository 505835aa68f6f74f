#pragma once
// Subscription events: each one read from the library starts effects.

// Game seconds since the last drain of subscription events.
extern double g_dSubPollTimer;
void ProcessSubEvents();
