/*
 * Picks one screen per frame from the flags in g_Rhythm, draws it and acts on its keys in the same
 * pass. The item menus have no layout table: each DrawRhythmMenuItem call takes the next slot from
 * a counter, and its result is joined with a key test to run the item's action on the spot. The
 * final count then wraps the cursor for the next frame. A screen closes by clearing its own flag,
 * which uncovers the next flag still set, or the main menu. A false result travels up to
 * UpdateRhythmGame, which then skips the rest of its frame.
 */
#include "minigames/rhythm/rhythm_menus.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <span>

#include "chaos/scheduler.h"
#include "core/input.h"
#include "core/queues.h"
#include "kit/virtual_keys.h"
#include "minigames/minigame_services.h"
#include "minigames/rhythm/chart.h"
#include "minigames/rhythm/rhythm_input.h"
#include "minigames/rhythm/rhythm_play.h"
#include "minigames/rhythm/rhythm_settings.h"
#include "minigames/rhythm/song_list.h"

int32_t g_nRhythmMenuCursor = 0;
int32_t g_nQuitConfirmCursor = 0;
int32_t g_nBindCursor = 0;

namespace {

// Slot n sits at 0.3 + 0.04 * n of the screen's height, so slot 5 is at 0.5.
constexpr float kItemTop = 0.3f, kLinePitch = 0.04f;
constexpr double kVolumeStep = 0.1, kHyperspeedStep = 0.1;
constexpr float kStrumLineSpacing = 0.076f;
// Counts the question itself as an item, since it is drawn through the same counter as Yes and No.
constexpr int kQuitItems = 3;
constexpr float kMenuTextScale = 2.0f;

constexpr const char* kTutorialLines[] = {
    "Basics",
    "Hit the Pepegas (notes) as they come up,",
    "by pressing the correct button along with your one of your strum keys when it reaches the OMEGALULs.",
    "If multiple of the same type of note are coming, you can keep it held and just repeatedly press the strum key.",
    "Special Notes",
    "Pepegas with clouds above them are HOPO notes.",
    "These notes don't require you to strum as long as you've hit the note before it.",
    "Transparent notes are tap notes. These don't require you to strum at all.",
    "Wide pink notes are open notes. You have to release every key and only press strum to hit these.",
    "Anchoring",
    "You can keep keys held down on the left of the note you're trying to hit,",
    "along with the correct note, you'll still hit it, as long as it's a single note.",
    "Yellow notes can be hit while you're holding both green & yellow, but not vice versa.",
    ("For example, in the intro to Through The Fire and Flames, you can keep green held down and quickly tap the "
     "other notes."),
};
constexpr int kFirstTutorialLine = -5;

CTextStyle MenuStyle() {
  CTextStyle style;
  style.centre = 1;
  style.scale = kMenuTextScale;
  return style;
}

void QueueMenuText(float x, float y, const char* text) { QueueCentredText(x, y, kMenuTextScale, text); }

// Wraps a cursor over `count` items.
void MoveCursor(int32_t& cursor, int count) {
  // Up and down in the same frame cancel out. The count must be at least 1. A cursor left over
  // from a longer menu also lands on 0: slot 9 of the pause menu is past the end of the title
  // menu's eight items.
  if (IsRhythmMenuUpPressed()) --cursor;
  if (IsRhythmMenuDownPressed()) ++cursor;
  if (cursor < 0) cursor = count - 1;
  if (cursor >= count) cursor = 0;
}

// Gives 1 for right, -1 for left, and 0 with a false result when neither or both are pressed.
bool LeftOrRightPressed(int* direction) {
  *direction = IsRightArrowJustPressed() - IsLeftArrowJustPressed();
  return *direction != 0;
}

void OpenBindScreen() {
  g_Rhythm.bBindScreenShown = 1;
  g_Rhythm.bWaitingForBindKey = 0;
}

// Must run before another song is loaded, because LoadSelectedSong overwrites the stream handle
// without freeing the old one.
void LeavePause() {
  g_Rhythm.bRhythmPaused = 0;
  SaveRhythmSettings();
  StopSong();
  ResetSongClock();
}

// The title and pause menu; false when the frame ends here.
bool RunMainMenu() {
  // Read once, so the set of items stays the same for the whole frame even when "Quit to Song
  // Select" switches the title flag on halfway through.
  const bool title = g_Rhythm.bRhythmTitleMenu != 0;
  const CTextStyle style = MenuStyle();
  int counter = 0;
  // The items compare against this copy while MoveCursor changes the global at the end, so a move
  // shows on the next frame.
  const int cursor = g_nRhythmMenuCursor;
  char text[64];
  int direction = 0;

  // One of the three variants always fills slot 0, so the items below keep their places whether or
  // not the keys are bound.
  if (AreRhythmBindsSet()) {
    if (title) {
      if (DrawRhythmMenuItem(&counter, cursor, style, "Start") && IsRhythmConfirmPressed())
        g_Rhythm.bSongSelectShown = 1;
    } else if (DrawRhythmMenuItem(&counter, cursor, style, "Continue") && IsRhythmConfirmPressed()) {
      ToggleRhythmPause();
      SaveRhythmSettings();
    }
  } else if (DrawRhythmMenuItem(&counter, cursor, style, "Bind all keys to start!") && IsRhythmConfirmPressed()) {
    OpenBindScreen();
  }
  if (DrawRhythmMenuItem(&counter, cursor, style, "Configure Keybinds") && IsRhythmConfirmPressed()) OpenBindScreen();

  // The text is built before the arrow keys are read, so a changed value is shown one frame later.
  std::snprintf(text, sizeof text, "Music Volume < %.0f%% >", g_dMusicVolume * 100.0);
  if (DrawRhythmMenuItem(&counter, cursor, style, text)) {
    if (LeftOrRightPressed(&direction)) g_dMusicVolume += direction * kVolumeStep;
    // Applied straight to a loaded song, because UpdateSongClock, which also sets the volume, does
    // not run while a menu is up.
    if (g_Rhythm.hSongStream != 0) SetSoundVolume(g_Rhythm.hSongStream, static_cast<float>(g_dMusicVolume * 100.0));
  }
  std::snprintf(text, sizeof text, "Lefty Flip < %s >", g_bLeftyFlip ? "On" : "Off");
  if (DrawRhythmMenuItem(&counter, cursor, style, text) && LeftOrRightPressed(&direction)) g_bLeftyFlip = !g_bLeftyFlip;
  std::snprintf(text, sizeof text, "Hyperspeed < %.0f%% >", g_dHyperspeed * 100.0);
  if (DrawRhythmMenuItem(&counter, cursor, style, text)) {
    // The clamp runs whenever this item is active, not just after a key press, so an out-of-range
    // value is pulled in as soon as the cursor rests here.
    if (LeftOrRightPressed(&direction)) g_dHyperspeed += direction * kHyperspeedStep;
    g_dHyperspeed = std::clamp(g_dHyperspeed, kRhythmMinHyperspeed, kRhythmMaxHyperspeed);
  }
  if (title) {
    std::snprintf(text, sizeof text, "Tap Notes Only (50%% score penalty) < %s >", g_bTapNotesOnly ? "On" : "Off");
    if (DrawRhythmMenuItem(&counter, cursor, style, text) && LeftOrRightPressed(&direction))
      g_bTapNotesOnly = !g_bTapNotesOnly;
  }
  if (DrawRhythmMenuItem(&counter, cursor, style, "Tutorial") && IsRhythmConfirmPressed())
    g_Rhythm.bRhythmTutorialShown = 1;
  if (!title) {
    if (DrawRhythmMenuItem(&counter, cursor, style, "View Scoreboard") && IsRhythmConfirmPressed())
      g_Rhythm.bRhythmScoreboardShown = 1;
    if (DrawRhythmMenuItem(&counter, cursor, style, "Restart") && IsRhythmConfirmPressed()) {
      // Saves, stops the stream and zeroes the clock first. LoadSelectedSong then reads the chart
      // again and starts the audio from its beginning.
      LeavePause();
      LoadSelectedSong();
    }
    if (DrawRhythmMenuItem(&counter, cursor, style, "Quit to Song Select") && IsRhythmConfirmPressed()) {
      // LeavePause clears the pause flag, so the title flag is what keeps UpdateRhythmGame in the
      // menus. Backing out of the song list then lands on the title menu.
      g_Rhythm.bSongSelectShown = 1;
      LeavePause();
      g_Rhythm.bRhythmTitleMenu = 1;
    }
  }
  if (DrawRhythmMenuItem(&counter, cursor, style, "Take the L and Quit") && IsRhythmConfirmPressed()) {
    g_Rhythm.bQuitConfirmShown = 1;
    return false;
  }

  // By now the counter equals the number of items drawn, whichever mix of title and pause items
  // that was.
  MoveCursor(g_nRhythmMenuCursor, counter);
  if (title) {
    const char* const chaosLines[] = {"Hit the Pepegas as they come up!",
                                      "For every 10 successful hits, Chaos is disabled for +1 second",
                                      "If you get a score below 30%, you fail!", "Controller support is now available!"};
    const char* const plainLines[] = {"Hit the Pepegas as they come up!", "Controller support is now available!"};
    const auto lines = g_bChaosEnabled ? std::span<const char* const>(chaosLines) : std::span<const char* const>(plainLines);
    // The lines start at 0.4 + 0.04 * 6 = 0.64, below the title menu's last item at 0.58.
    for (size_t i = 0; i < lines.size(); ++i) QueueMenuText(0.5f, 0.4f + kLinePitch * static_cast<float>(6 + i), lines[i]);
  }
  // Runs down only while this menu is shown. Until it reaches zero no item can be activated,
  // though the cursor already moves.
  if (g_Rhythm.dMenuInputDelay > 0.0) g_Rhythm.dMenuInputDelay -= GetRhythmFrameDelta();
  // Stepping left from 0% gives -0.1, which is brought back here before the next frame prints it.
  if (g_dMusicVolume < 0.0) g_dMusicVolume = 0.0;
  return true;
}

void RunSongSelect() {
  DrawSongList();
  // Confirm is ignored until the list has been on screen for the delay set by StartRhythmGame. The
  // delay is not restarted here, so a later visit in the same game accepts a song at once.
  if (g_Rhythm.dSongSelectInputDelay < 0.0) {
    if (IsRhythmConfirmPressed()) {
      SaveRhythmSettings();
      BeginSong();
    }
  } else {
    g_Rhythm.dSongSelectInputDelay -= GetRhythmFrameDelta();
  }
  if (IsRhythmBackPressed()) g_Rhythm.bSongSelectShown = 0;
}

void RunBindScreen() {
  // The cursor is frozen while waiting. An arrow key can therefore be bound itself, without moving
  // the cursor off the binding being set.
  if (!g_Rhythm.bWaitingForBindKey) {
    if (IsLeftArrowJustPressed()) --g_nBindCursor;
    if (IsRightArrowJustPressed()) ++g_nBindCursor;
    if (g_nBindCursor < 0) g_nBindCursor = kRhythmBindCount - 1;
    if (g_nBindCursor >= kRhythmBindCount) g_nBindCursor = 0;
  }
  char text[64];
  std::snprintf(text, sizeof text, "< %s >", RhythmKeyName(g_anRhythmBinds[g_nBindCursor]));
  // Above the strum-line column of a fret binding, further right for the strum bindings.
  QueueMenuText(0.5f + static_cast<float>(ScaleRhythmWidth(kStrumLineSpacing * (g_nBindCursor - 2))), 0.75f, text);
  // Equals the position of the text for binding 5, the first strum binding. On a 16:9 screen that
  // is 0.5 - 0.152 + 0.38 = 0.728, with the other two labels 0.095 apart to the right.
  const float strumX = 0.5f - static_cast<float>(ScaleRhythmWidth(kStrumLineSpacing * 2)) +
                       static_cast<float>(ScaleRhythmWidth(kStrumLineSpacing * 5));
  const char* const strumLabels[] = {"[STRUM]", "[STRUM 2]", "[STRUM 3]"};
  for (int i = 0; i < 3; ++i) QueueMenuText(strumX + kStrumLineSpacing * 1.25f * static_cast<float>(i), 0.816f, strumLabels[i]);

  if (g_Rhythm.bWaitingForBindKey) {
    QueueMenuText(0.5f, 0.23f, "Press a key...");
    // The poll writes the new code straight into the binding. It never takes Esc, so Esc ends the
    // wait and leaves the old code in place.
    if (PollBindKey(&g_anRhythmBinds[g_nBindCursor], g_nBindCursor) || IsRhythmBackPressed())
      g_Rhythm.bWaitingForBindKey = 0;
    return;
  }
  // The poll starts on the next frame, so the press of A that opens the wait is not itself taken
  // as the new binding.
  if (IsRhythmConfirmPressed()) g_Rhythm.bWaitingForBindKey = 1;
  else if (IsRhythmBackPressed()) g_Rhythm.bBindScreenShown = 0;
}

void RunTutorial() {
  for (int i = 0; i < static_cast<int>(std::size(kTutorialLines)); ++i)
    QueueMenuText(0.5f, kItemTop + kLinePitch * static_cast<float>(kFirstTutorialLine + i), kTutorialLines[i]);
  if (IsRhythmBackPressed()) g_Rhythm.bRhythmTutorialShown = 0;
}

void RunScoreboard() {
  // A chart may come without a score table; the screen then shows just the prompt.
  if (g_RhythmChart.scores) g_RhythmChart.scores->Draw();
  CTextStyle style = MenuStyle();
  style.scale = 3.0f;
  QueueStyledText(&style, 0.5f, 0.8f, GetLastInputDevice() == 1 ? "Press A to continue." : "Press ENTER to continue.");
  if (IsRhythmBackPressed() || IsRhythmConfirmPressed()) g_Rhythm.bRhythmScoreboardShown = 0;
}

// False when the player quit: the game has ended.
bool RunQuitConfirmation() {
  const CTextStyle style = MenuStyle();
  int counter = 0;
  const int cursor = g_nQuitConfirmCursor;
  DrawRhythmMenuItem(&counter, cursor, style, "Are you sure you want to quit?");
  // The quit flag has to be set before EndRhythmGame, which reads it to withhold the achievement
  // and reward and to start the punishment. Passing true skips the song's scores.
  if (DrawRhythmMenuItem(&counter, cursor, style, "Yes") && IsRhythmConfirmPressed()) {
    g_Rhythm.nStreak = 0;
    g_Rhythm.nBestStreak = 0;
    g_Rhythm.pJudgedNote = nullptr;
    g_Rhythm.dGapNoteTime = 0;
    g_Rhythm.bGapCountdown = 0;
    g_Rhythm.bRhythmQuitByUser = 1;
    EndRhythmGame(true);
    g_Rhythm.bQuitConfirmShown = 0;
    return false;
  }
  if (DrawRhythmMenuItem(&counter, cursor, style, "No") && IsRhythmConfirmPressed()) g_Rhythm.bQuitConfirmShown = 0;
  MoveCursor(g_nQuitConfirmCursor, kQuitItems);
  return true;
}

}  // namespace

bool RunRhythmMenus() {
  if (g_Rhythm.bRhythmPaused && !g_Rhythm.bRhythmTitleMenu) DrawPausedSongName();
  // The order is a priority: several flags can be set at once, and the first one found takes the
  // whole frame.
  if (g_Rhythm.bBindScreenShown) RunBindScreen();
  else if (g_Rhythm.bSongSelectShown) RunSongSelect();
  else if (g_Rhythm.bRhythmTutorialShown) RunTutorial();
  else if (g_Rhythm.bRhythmScoreboardShown) RunScoreboard();
  else if (g_Rhythm.bQuitConfirmShown) return RunQuitConfirmation();
  else return RunMainMenu();
  return true;
}

bool DrawRhythmMenuItem(int* counter, int cursor, CTextStyle style, const char* text) {
  // Counts the slot even when it is not the cursor's, since the position of every later item
  // depends on it.
  const int item = (*counter)++;
  const int grey = item == cursor ? 255 : 127;
  style.red = style.green = style.blue = grey;
  QueueStyledText(&style, 0.5f, kItemTop + kLinePitch * static_cast<float>(item), text);
  return item == cursor && g_Rhythm.dMenuInputDelay <= 0.0;
}

void DrawPausedSongName() { QueueMenuText(0.5f, 0.05f, g_RhythmChart.songName.c_str()); }

bool AreRhythmBindsSet() {
  return std::all_of(g_anRhythmBinds, g_anRhythmBinds + 7, [](int32_t code) { return code != 0; });
}

// Leaving out exceptIndex lets a binding be given the code it already has.
bool IsBindFree(int code, int exceptIndex) {
  for (int i = 0; i < kRhythmBindCount; ++i)
    if (i != exceptIndex && g_anRhythmBinds[i] == code) return false;
  return true;
}

bool PollBindKey(int* out, int index) {
  // Pad buttons are tried before keys and stored above kKeyPadBase, the offset IsRhythmBindingDown
  // takes off again. Start is left out because it pauses the song.
  for (int button = 0; button <= 16; ++button) {
    if (button == kPadButtonStart) continue;
    if (IsBindFree(kKeyPadBase + button, index) && IsPadButtonJustPressed(button)) {
      *out = kKeyPadBase + button;
      return true;
    }
  }
  for (int key = 0; key <= 254; ++key) {
    // Keys the menus and the host keep for themselves.
    if (key == kVkReturn || key == kVkShift || key == kVkControl || key == kVkMenu || key == kVkEscape ||
        key == kVkNumpad5)
      continue;
    // A key held by another binding is passed over, so the screen simply goes on waiting for a
    // different one.
    if (IsBindFree(key, index) && IsKeyJustPressed(key, true)) {
      *out = key;
      return true;
    }
  }
  return false;
}
