#pragma once
// The rhythm game's screens shown instead of play: the title and pause menus (one menu, different items), the
// song select, the key binding screen, the tutorial, the song's scoreboard and the quit confirmation. Each is
// drawn anew every frame from which screen is up (the game's record, rhythm_play.h) and these cursors; actions
// happen in the frame their key is pressed.
#include <cstdint>

struct CTextStyle;

// Where the player left them: kept from one game to the next.
extern int32_t g_nRhythmMenuCursor;
extern int32_t g_nQuitConfirmCursor;
extern int32_t g_nBindCursor;  // the binding shown on the key binding screen, 0..7

// One frame of the screen that is up; false when the game's frame ends here (a quit, or the quit confirmation
// opened).
bool RunRhythmMenus();
// Draws item *counter (highlighted when it is the cursor's) and counts it; true when it is the cursor's item and
// the menu takes keys by now.
bool DrawRhythmMenuItem(int* counter, int cursor, CTextStyle style, const char* text);
void DrawPausedSongName();
// Bind1 to Bind7 are set; Bind8 may stay unbound.
bool AreRhythmBindsSet();
// No binding but exceptIndex holds the code.
bool IsBindFree(int code, int exceptIndex);
// The first newly pressed input that no other binding holds, into *out; false and *out unchanged when none.
bool PollBindKey(int* out, int index);
