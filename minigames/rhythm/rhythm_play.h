#pragma once
// The rhythm game's play: the start and end, the song's audio and the clock taken from it, the eight bindings,
// the judging of every note (strums, hammer-ons, taps, open notes, chords, streaks), the gap countdown and the
// results. The menus are rhythm_menus.h, the highway's drawing highway.h.
#include <cstdint>

#include "core/frame_timer.h"
#include "core/sounds.h"
#include "minigames/rhythm/chart.h"

inline constexpr double kHitWindow = 0.15;
inline constexpr double kStrumWindow = 0.1;
inline constexpr double kFlashSeconds = 0.2;
inline constexpr double kUsedStrum = 99999.0;

// One game, from its start to its end: StartRhythmGame assigns it whole.
struct RhythmState {
  uint8_t bRhythmGameRunning = 0;
  uint8_t bRhythmQuitByUser = 0;
  uint8_t bRhythmTitleMenu = 0;  // the title menu (before a song) is shown
  uint8_t bRhythmPaused = 0;     // a song is paused and the pause menu shown
  uint8_t bGapCountdown = 0;
  uint8_t bBindScreenShown = 0;
  uint8_t bQuitConfirmShown = 0;
  // The screens of rhythm_menus.h.
  uint8_t bWaitingForBindKey = 0;
  uint8_t bSongSelectShown = 0;
  uint8_t bRhythmTutorialShown = 0;
  uint8_t bRhythmScoreboardShown = 0;
  int32_t nRhythmBackdropAlpha = 255;
  int32_t nStreak = 0;
  int32_t nBestStreak = 0;
  float fRhythmScoreMultiplier = 1.0f;  // 0.5 after a tap-only game
  double dGapNoteTime = 0;
  double dMenuInputDelay = 0;        // menu items do not react while above 0
  double dSongSelectInputDelay = 0;  // the song select takes no Confirm until below 0
  CChartNote* pJudgedNote = nullptr;  // the note tried for a hit this frame
  SoundHandle hSongStream = 0;  // 0 for none
  double dSongTime = 0;         // seconds; below 0 the song has ended
  double dPausedSongTime = 0;
  // The bindings held in this gameplay frame and in the one before.
  uint8_t abBindHeld[8] = {};
  uint8_t abPrevBindHeld[8] = {};
  // No strum and no miss yet: neither counts as fresh at the first song.
  double dSinceStrum = kUsedStrum;  // kUsedStrum once a hit used the strum
  double dStrumSongTime = 0;
  double dSinceMiss = kUsedStrum;
  double adFretFlash[5] = {};  // remaining hit flash per column
};
extern RhythmState g_Rhythm;
// Ticks while the game is off too, so a start's first frame has a true delta.
extern CFrameTimer g_RhythmFrameTimer;

// A new game over a black backdrop of that alpha (255: opaque; a launcher lets the world show through).
void StartRhythmGame(int32_t backdropAlpha);
// Ends the game, or with skipScores false first shows the song's score table, whose closing ends it.
void EndRhythmGame(bool skipScores);
// The title menu and the song select off; the selected song opens and plays.
void BeginSong();
void LoadSelectedSong();
void StopSong();
void ResetSongClock();
void ToggleRhythmPause();
double GetRhythmFrameDelta();
// A horizontal distance laid out for a 16:9 screen, as a fraction of this screen's width.
double ScaleRhythmWidth(double x);
void BreakStreak();
void UpdateSongClock();

// A binding code held: 512 + n pad button n on any pad, else a key.
bool IsRhythmBindingDown(int code);
// The screen column of a lane: mirrored with lefty flip.
int RhythmLaneColumn(int lane);

bool TryHitSingleNote(int lane, float offset);
bool TryHitOpenNote(float offset);
void HitChord(const uint8_t frets[5]);
// Exactly the chord's keys are held.
bool FretsMatchHeld(const uint8_t frets[5]);
bool AnyFretChanged();
void OnStrum();
void CheckExpiredStrum();
CChartNote* FindNearestNoStrumHit(double time);
int CountHitNotes();

void SuspendGameForRhythm();
void RestoreGameAfterRhythm();
bool IsHostGamePaused();
void GrantRhythmGameResults();
