/*
 * Runs the game frame by frame, with the audio stream as its clock. UpdateRhythmGame handles
 * either a menu or play input, then draws the highway, lets every note judge itself and finally
 * ages the strum. That order matters: the clock is read before the bindings, a strum records the
 * clock, and the notes use both. Notes and input meet in g_Rhythm, through the held bindings, the
 * strum's age, the streak and the one note being judged. A negative song time ends the song, and
 * EndRhythmGame goes by way of the score screen to the rewards.
 */
#include "minigames/rhythm/rhythm_play.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "chaos/achievements.h"
#include "chaos/minigame_rewards.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "core/host_holds.h"
#include "core/input.h"
#include "core/queues.h"
#include "core/screen.h"
#include "core/texture_swap.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "minigames/minigame_flags.h"
#include "minigames/minigame_services.h"
#include "minigames/minigame_steps.h"
#include "minigames/rhythm/highway.h"
#include "minigames/rhythm/rhythm_input.h"
#include "minigames/rhythm/rhythm_menus.h"
#include "minigames/rhythm/rhythm_settings.h"
#include "minigames/rhythm/song_list.h"
#include "movement/quake_movement.h"

RhythmState g_Rhythm;
CFrameTimer g_RhythmFrameTimer;

namespace {

constexpr int32_t kFrameLimitLifted = 9999;
constexpr double kLateWindow = 0.15;
constexpr double kLateWindowAfterMiss = 0.01;  // right after a miss, further late notes go at once
constexpr double kMissGrace = 0.25;
constexpr double kResumeRewind = 2.0;
constexpr double kGapSeconds = 5.0;
constexpr double kGapCountdownEnd = 1.0;
// Indexes into the bindings: 0 to 4 are the frets, one per strum-line column, and 5 to 7 all strum
// alike.
constexpr int kStrumBindings[] = {5, 6, 7};
constexpr int kFretBindings = 5;
constexpr int kMillisecondsPerHit = 100;  // a tenth of a second without chaos per note hit
constexpr double kFailRatio = 0.3;

// The song's time measured by its audio; -1 once the stream has freed itself at its end.
double ReadSongClock() {
  // The clamp keeps negative values for the end of the song alone. With a chart offset of 2.0,
  // audio at 1.5 s would give -0.5 and UpdateRhythmGame would end the song; it gives 0.0 instead.
  const uint64_t position = kit::BASS_ChannelGetPosition(g_Rhythm.hSongStream, kit::kAudioPosByte);
  if (position == kit::kAudioNoPosition) return -1.0;
  // Audio before the chart's first beat counts as its start, however long the chart's offset is: only the
  // stream's end ends the song.
  return std::max(kit::BASS_ChannelBytes2Seconds(g_Rhythm.hSongStream, position) - g_RhythmChart.offset, 0.0);
}

void AddToStreak() {
  ++g_Rhythm.nStreak;
  g_Rhythm.nBestStreak = std::max(g_Rhythm.nBestStreak, g_Rhythm.nStreak);
}

// The highest lane with a fret flag: the one the player's hand is judged on.
int HighestLane(const CChartNote& note) {
  // A note with no flag at all is treated like one on lane 0.
  for (int lane = 4; lane >= 0; --lane)
    if (note.fret[lane]) return lane;
  return 0;
}

// Notes are stored by lane but held keys by column, so each comparison goes through
// RhythmLaneColumn to respect the lefty flip.
bool FretKeyHeldForLane(int lane) { return g_Rhythm.abBindHeld[RhythmLaneColumn(lane)] != 0; }

bool FreshFretOrStrum() { return AnyFretChanged() || g_Rhythm.dSinceStrum <= kStrumWindow; }

void GameplayInput() {
  // Comes first because OnStrum stores the song time as the moment of the strum.
  UpdateSongClock();
  // Set after UpdateSongClock, which clears this flag when it has read the pause key.
  g_bRawKeyQuery = 1;
  for (int i = 0; i < kRhythmBindCount; ++i) {
    // The last state is kept before the new one is read. Strums and fret changes are both found by
    // comparing the two, so this must run once per frame.
    g_Rhythm.abPrevBindHeld[i] = g_Rhythm.abBindHeld[i];
    g_Rhythm.abBindHeld[i] = IsRhythmBindingDown(g_anRhythmBinds[i]);
  }
  g_bRawKeyQuery = 0;
  for (int binding : kStrumBindings)
    if (g_Rhythm.abBindHeld[binding] && !g_Rhythm.abPrevBindHeld[binding]) OnStrum();
  char text[64];
  std::snprintf(text, sizeof text, "%d Note Streak", g_Rhythm.nStreak);
  QueueCentredText(static_cast<float>(1.0 - 0.25 * GetInverseAspectRatio()), 0.6f, 3.0f, text);
}

void UpdateGapCountdown() {
  // Starts when the next open note is more than five seconds away, and keeps that note's time so
  // the countdown no longer depends on which note is being judged.
  if (!g_Rhythm.bGapCountdown && g_Rhythm.pJudgedNote != nullptr) {
    const double noteTime = BeatsToSeconds(g_Rhythm.pJudgedNote->time);
    if (noteTime - g_Rhythm.dSongTime > kGapSeconds) {
      g_Rhythm.dGapNoteTime = noteTime;
      g_Rhythm.bGapCountdown = 1;
    }
  }
  if (!g_Rhythm.bGapCountdown || g_Rhythm.bRhythmPaused || g_Rhythm.bRhythmTitleMenu) return;
  const double remaining = g_Rhythm.dGapNoteTime - g_Rhythm.dSongTime;
  // Rounding up makes 4.2 s show as 5. As the countdown stops at one second left, the last number
  // shown is 2.
  if (remaining <= kGapCountdownEnd) {
    g_Rhythm.bGapCountdown = 0;
    return;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", std::ceil(remaining));
  QueueCentredText(0.5f, 0.23f, 10.0f, text);
}

}  // namespace

// ---- start, frame and end ----

void StartRhythmGame(int32_t backdropAlpha) {
  if (!MayStartMinigame(&IsRhythmGameRunning)) return;
  // Replaces the whole record, so nothing of the previous game carries over; fields not named here
  // return to their defaults.
  g_Rhythm = {.bRhythmGameRunning = 1,
              .bRhythmTitleMenu = 1,
              .nRhythmBackdropAlpha = backdropAlpha,
              .dMenuInputDelay = 1.5,
              .dSongSelectInputDelay = 1.0};
  LoadRhythmSettings();
}

bool IsRhythmGameRunning() { return g_Rhythm.bRhythmGameRunning; }

void UpdateRhythmGame() {
  // Ticks even when no game runs, so the first frame of a new game does not get the whole idle
  // time as its delta.
  g_RhythmFrameTimer.Update();
  const double dt = GetRhythmFrameDelta();
  g_bRhythmGameThisFrame = 0;
  if (!g_Rhythm.bRhythmGameRunning) return;
  g_bRhythmGameThisFrame = 1;

  CRhythmChart& chart = g_RhythmChart;
  // While the score screen reports that it has the frame, play and menus below stay untouched.
  if (chart.scores && chart.scores->Update(CountHitNotes(), g_Rhythm.nBestStreak, g_bTapNotesOnly)) return;
  LoadSongList();
  if (g_vSongList.empty()) {
    EndRhythmGame(true);
    return;
  }
  // Repeated every frame, since the texture swaps and the movement are held off one frame at a
  // time.
  SuspendGameForRhythm();
  DrawCenteredRect(0.5f, 0.5f, 1.0f, 1.0f, 0, 0, 0, g_Rhythm.nRhythmBackdropAlpha);

  if (g_Rhythm.bRhythmTitleMenu || g_Rhythm.bRhythmPaused) {
    // Any other menu frame carries on below, so the highway is also drawn while a menu is up.
    if (!RunRhythmMenus()) return;
  } else {
    GameplayInput();
  }
  if (!LoadRhythmTextures()) {
    EndRhythmGame(true);
    return;
  }
  // Reached when the stream has ended or the audio did not open. With a score table this just
  // shows it, and the check on it above takes over from the next frame.
  if (g_Rhythm.dSongTime < 0.0) {
    EndRhythmGame(false);
    return;
  }

  DrawFretboard();
  DrawFretButtons();
  // Cleared so that the first note in chart order that is neither hit nor missed can claim it. At
  // most one note per frame is tried against the input.
  g_Rhythm.pJudgedNote = nullptr;
  for (CChartNote& note : chart.notes) note.Update();
  UpdateGapCountdown();
  g_Rhythm.dSinceMiss += dt;
  // Just a fresh strum is aged, and it is checked right after. The frame in which it crosses the
  // window is thus the one time CheckExpiredStrum can punish it, as later frames skip this block.
  if (g_Rhythm.dSinceStrum <= kStrumWindow) {
    g_Rhythm.dSinceStrum += dt;
    CheckExpiredStrum();
  }
}

void EndRhythmGame(bool skipScores) {
  // The end comes in two steps when there are scores: this call shows them and leaves the game
  // running, and closing them calls back with true to finish.
  if (!skipScores && g_RhythmChart.scores) {
    g_RhythmChart.scores->shown = 1;
    return;
  }
  // Worked out before the results are granted, because the reward's size and text both use it.
  g_Rhythm.fRhythmScoreMultiplier = g_bTapNotesOnly ? 0.5f : 1.0f;
  g_Rhythm.bRhythmGameRunning = 0;
  StopSong();
  RestoreGameAfterRhythm();
  if (!g_bChaosEnabled) return;
  if (!g_Rhythm.bRhythmQuitByUser) UnlockAchievement("play_minigame");
  GrantRhythmGameResults();
}

void OnSongScoresClosed() { EndRhythmGame(true); }

void BeginSong() {
  g_Rhythm.bRhythmTitleMenu = 0;
  g_Rhythm.bSongSelectShown = 0;
  LoadSelectedSong();
}

void LoadSelectedSong() {
  // Must come first: the file name, the clock's offset and the notes trimmed below all come from
  // the chart.
  LoadSongChart();
  const std::string path = std::string(kSongFolder) + g_RhythmChart.songFile;
  g_Rhythm.hSongStream = PlaySoundFile(path.c_str(), 0, static_cast<float>(g_dMusicVolume * 100.0));
  // Audio that does not open is a song of length 0: every note is trimmed and the song ends at once.
  g_dSongLength = 0.0;
  // Without a stream UpdateSongClock returns early, so the -1 set in the other branch stays until
  // UpdateRhythmGame sees it.
  if (g_Rhythm.hSongStream != 0)
    g_dSongLength = kit::BASS_ChannelBytes2Seconds(
        g_Rhythm.hSongStream, kit::BASS_ChannelGetLength(g_Rhythm.hSongStream, kit::kAudioPosByte));
  else
    g_Rhythm.dSongTime = -1.0;
  TrimNotesPastSongEnd();
  // Counted after trimming, so notes beyond the end of the audio do not raise the maximum.
  if (g_RhythmChart.scores) g_RhythmChart.scores->maxPoints = static_cast<int32_t>(g_RhythmChart.notes.size());
  AddBuiltInSongScores(g_RhythmChart);
  g_Rhythm.nStreak = 0;
  g_Rhythm.nBestStreak = 0;
  // Points into the chart's notes, which were just loaded anew, so the old pointer must not
  // survive.
  g_Rhythm.pJudgedNote = nullptr;
  g_Rhythm.dGapNoteTime = 0;
  g_Rhythm.bGapCountdown = 0;
}

void StopSong() {
  StopAndFreeSound(g_Rhythm.hSongStream);
  // Zero means no song to the clock and volume code, which keeps them off the freed handle.
  g_Rhythm.hSongStream = 0;
}

void ResetSongClock() {
  // Both are cleared because a pause takes the later of the two. A leftover pause time of 90 s
  // would make a pause 10 s into the next song resume at 88 s.
  g_Rhythm.dSongTime = 0;
  g_Rhythm.dPausedSongTime = 0;
}

double GetRhythmFrameDelta() { return g_RhythmFrameTimer.delta; }

// Turns a width meant for 16:9 into the same size on the actual screen: 0.076 stays 0.076 at 16:9
// and becomes about 0.101 at 4:3.
double ScaleRhythmWidth(double x) { return x * 16.0 / 9.0 / GetAspectRatio(); }

void BreakStreak() { g_Rhythm.nStreak = 0; }

// ---- the clock and the pause ----

void UpdateSongClock() {
  if (g_Rhythm.hSongStream == 0) return;
  g_Rhythm.dSongTime = ReadSongClock();
  SetSoundVolume(g_Rhythm.hSongStream, static_cast<float>(g_dMusicVolume * 100.0));
  g_bRawKeyQuery = 1;
  // The host's pause can only pause the song, not resume it, and the pause key is ignored while it
  // lasts.
  if (IsHostGamePaused()) {
    if (!g_Rhythm.bRhythmPaused) ToggleRhythmPause();
  } else if (IsRhythmPausePressed()) {
    ToggleRhythmPause();
  }
  g_bRawKeyQuery = 0;
  // ToggleRhythmPause changes the state but leaves the audio running when it pauses; this line
  // stops it.
  if (g_Rhythm.bRhythmPaused) kit::BASS_ChannelPause(g_Rhythm.hSongStream);
}

void ToggleRhythmPause() {
  // Paused at 60 s, resumed at 58 and paused again at 59, the point stays at 60, so repeated
  // pausing cannot rewind further and further.
  if (!g_Rhythm.bRhythmPaused) {
    // Pausing again soon after a resume does not move the pause point back.
    g_Rhythm.dPausedSongTime = std::max(g_Rhythm.dSongTime, g_Rhythm.dPausedSongTime);
    // Missed notes are hidden for good, so the rewind does not bring them back onto the highway.
    // Their hit and missed marks stay, and no note is judged twice.
    for (CChartNote& note : g_RhythmChart.notes)
      if (note.missed) note.passed = 1;
  } else {
    // Undoes the offset that ReadSongClock takes off: paused at 30 s with an offset of 1.5, the
    // clock goes to 28 and the stream to 29.5.
    g_Rhythm.dSongTime = std::max(g_Rhythm.dPausedSongTime - kResumeRewind, 0.0);
    const uint64_t position =
        kit::BASS_ChannelSeconds2Bytes(g_Rhythm.hSongStream, g_Rhythm.dSongTime + g_RhythmChart.offset);
    kit::BASS_ChannelSetPosition(g_Rhythm.hSongStream, position, kit::kAudioPosByte);
    kit::BASS_ChannelPlay(g_Rhythm.hSongStream, false);
  }
  g_Rhythm.bRhythmPaused = !g_Rhythm.bRhythmPaused;
}

// ---- input ----

bool IsRhythmBindingDown(int code) {
  if (code >= kKeyPadBase) return IsPadButtonDown(code - kKeyPadBase);
  return IsKeyDown(code, true);
}

// Lane 1 is column 3 normally and column 1 with the flip. The mapping is its own inverse.
int RhythmLaneColumn(int lane) { return g_bLeftyFlip ? lane : 4 - lane; }

// ---- judging ----

void CChartNote::Update() {
  const double lateWindow =
      g_Rhythm.nStreak == 0 && g_Rhythm.dSinceMiss < kMissGrace ? kLateWindowAfterMiss : kLateWindow;
  // Positive while the note is still to come, negative once it is late.
  const double offset = BeatsToSeconds(time) - g_Rhythm.dSongTime;
  if (!hit && !missed) {
    if (g_Rhythm.pJudgedNote == nullptr) {
      g_Rhythm.pJudgedNote = this;
      if (TryHit(offset)) {
        hit = 1;
        g_Rhythm.dSinceStrum = kUsedStrum;
        // TryHit has already counted this hit, so a streak of 1 means it was 0 before and the hopo
        // did need its strum.
        hitWithoutStrum = (IsHopo() && g_Rhythm.nStreak != 1) || IsTap();
      }
    }
    // Applies to every open note, not just the judged one, so several late notes can be missed in
    // one frame.
    if (offset < -lateWindow) {
      BreakStreak();
      missed = 1;
      g_Rhythm.dSinceMiss = 0;
    }
  }
  // A missed note is still drawn until it has left the highway; a hit one disappears at once.
  if (hit || passed) return;
  // Hyperspeed stretches the drawn distance alone; judging uses the unscaled offset.
  const auto ahead = static_cast<float>(offset * g_dHyperspeed);
  bool onHighway = true;
  if (open) {
    onHighway = DrawOpenNote(ahead, IsTap());
  } else {
    for (int lane = 0; lane < 5; ++lane)
      if (fret[lane] && !DrawNoteGem(lane, ahead, IsHopo(), IsTap())) onHighway = false;
  }
  if (!onHighway) passed = 1;
}

bool CChartNote::TryHit(double offset) {
  // A hopo needs a strum only while no streak runs; a tap note never does.
  const bool needsStrum = (!IsTap() && !IsHopo()) || (IsHopo() && g_Rhythm.nStreak == 0);
  if (needsStrum && g_Rhythm.dSinceStrum > kStrumWindow) return false;
  // The timing of a strummed note is taken at the strum, not at this frame.
  if (needsStrum) offset = BeatsToSeconds(time) - g_Rhythm.dStrumSongTime;
  const auto at = static_cast<float>(offset);
  if (open) return TryHitOpenNote(at);
  if (chord) {
    // A chord wants exactly its own frets held, so the anchoring allowed for single notes does not
    // work here.
    if (std::abs(offset) >= kHitWindow || !FretsMatchHeld(fret) || !FreshFretOrStrum()) return false;
    HitChord(fret);
    return true;
  }
  return TryHitSingleNote(HighestLane(*this), at);
}

bool TryHitSingleNote(int lane, float offset) {
  // Lower lanes lie towards orange: a note on lane 2 tolerates lanes 3 and 4 being held but is
  // refused when lane 0 or 1 is.
  if (std::abs(offset) >= kHitWindow) return false;
  // Keys towards green may stay held (anchoring); one towards orange spoils the note.
  for (int lower = 0; lower < lane; ++lower)
    if (FretKeyHeldForLane(lower)) return false;
  // Holding the right key is not enough. Without a fret change or fresh strum, a key kept down
  // would hit every tap note on its lane.
  if (!FretKeyHeldForLane(lane) || !FreshFretOrStrum()) return false;
  g_Rhythm.adFretFlash[RhythmLaneColumn(lane)] = kFlashSeconds;
  AddToStreak();
  return true;
}

bool TryHitOpenNote(float offset) {
  if (std::abs(offset) >= kHitWindow) return false;
  // Every fret must be up, but letting go counts as a fret change, so an open tap note can be hit
  // by the release alone.
  for (int column = 0; column < kFretBindings; ++column)
    if (g_Rhythm.abBindHeld[column]) return false;
  if (!FreshFretOrStrum()) return false;
  std::fill(std::begin(g_Rhythm.adFretFlash), std::end(g_Rhythm.adFretFlash), kFlashSeconds);
  AddToStreak();
  return true;
}

void HitChord(const uint8_t frets[5]) {
  for (int lane = 0; lane < 5; ++lane)
    if (frets[lane]) g_Rhythm.adFretFlash[RhythmLaneColumn(lane)] = kFlashSeconds;
  AddToStreak();
}

bool FretsMatchHeld(const uint8_t frets[5]) {
  for (int lane = 0; lane < 5; ++lane)
    if ((frets[lane] != 0) != FretKeyHeldForLane(lane)) return false;
  return true;
}

bool AnyFretChanged() {
  // Releases count as well as presses, which lets a note be hit by lifting a finger onto a lower
  // fret already held.
  for (int column = 0; column < kFretBindings; ++column)
    if (g_Rhythm.abBindHeld[column] != g_Rhythm.abPrevBindHeld[column]) return true;
  return false;
}

void OnStrum() {
  // A fresh strum that no hit used, strummed over: the streak breaks.
  if (g_Rhythm.dSinceStrum <= kStrumWindow) BreakStreak();
  // Opens a new window; the notes are tried against it later in the same frame.
  g_Rhythm.dSinceStrum = 0;
  g_Rhythm.dStrumSongTime = g_Rhythm.dSongTime;
}

void CheckExpiredStrum() {
  if (g_Rhythm.dSinceStrum <= kStrumWindow) return;
  // Strumming along with notes played without a strum is not punished.
  const CChartNote* excuse = FindNearestNoStrumHit(g_Rhythm.dStrumSongTime);
  if (excuse == nullptr || std::abs(BeatsToSeconds(excuse->time) - g_Rhythm.dStrumSongTime) >= kHitWindow)
    BreakStreak();
}

CChartNote* FindNearestNoStrumHit(double time) {
  if (g_RhythmChart.tempos.empty()) return nullptr;
  CChartNote* nearest = nullptr;
  double nearestDistance = 9999.0;
  for (CChartNote& note : g_RhythmChart.notes) {
    if (!note.hitWithoutStrum) continue;
    const double distance = std::abs(BeatsToSeconds(note.time) - time);
    // On a tie the earlier note in the chart wins, as the comparison is strict.
    if (distance < nearestDistance) {
      nearest = &note;
      nearestDistance = distance;
    }
  }
  return nearest;
}

int CountHitNotes() {
  return static_cast<int>(std::count_if(g_RhythmChart.notes.begin(), g_RhythmChart.notes.end(),
                                        [](const CChartNote& note) { return note.hit != 0; }));
}

// ---- the host ----

// The game lifts the frame limit in the shared hold, beside any "Frame Limiter Off" run, so whichever ends last
// puts back the host's own limit. A game stopped from outside keeps holding until the next one ends.
void SuspendGameForRhythm() {
  // The record's address identifies the holder, so RestoreGameAfterRhythm must let go with the
  // same one.
  g_FrameLimitHold.Hold(&g_Rhythm, true, kFrameLimitLifted);
  kCodePause.Write(1);
  g_ShowHudHold.Hold(&g_Rhythm, true, 0);
  g_bSwapTexGigachad = 0;
  g_bSwapTexFreeze = 0;
  g_bSwapTexMorb = 0;
  g_bSwapTexPepega = 0;
  g_bSwapTexUnaware = 0;
  g_bSwapTexMissing = 0;
  QuakeMovement::SuspendForThisFrame();
}

void RestoreGameAfterRhythm() {
  g_FrameLimitHold.LetGo(&g_Rhythm);
  kCodePause.Write(0);
  g_ShowHudHold.LetGo(&g_Rhythm);
}

bool IsHostGamePaused() { return kUserPause.Read() != 0; }

// ---- results ----

void GrantRhythmGameResults() {
  const int total = static_cast<int>(g_RhythmChart.notes.size());
  const int hits = CountHitNotes();
  const int unhit = total - hits;
  if (hits > 0 && !g_Rhythm.bRhythmQuitByUser) {
    float percent = static_cast<float>(hits) / static_cast<float>(total) * 100.0f;
    // With 199 of 200 hit, 99.5 would be printed as 100%, so it is lowered to 99.
    if (percent > 99.1f && unhit > 0) percent = 99.0f;  // a miss never shows 100%
    char text[128];
    std::snprintf(text, sizeof text, "Guitar Hero %d/%d Hit, %.0f%% (%.0f%% score multiplier)", hits, total, percent,
                  g_Rhythm.fRhythmScoreMultiplier * 100.0f);
    // 150 hits are worth 15000 ms, or 7500 ms with the tap-notes multiplier of 0.5.
    const float ms = static_cast<float>(hits * kMillisecondsPerHit) * g_Rhythm.fRhythmScoreMultiplier;
    OfferMinigameReward(static_cast<int32_t>(ms), text);
    if (unhit == 0) UnlockAchievement("guitarhero_fc");
    if (unhit == 1) UnlockAchievement("guitarhero_minus1");
  }
  // No notes at all: neither reward nor punishment, unless the player quit.
  const bool failed = total > 0 && static_cast<double>(hits) / total < kFailRatio;
  // Separate from the reward above: 20 of 100 hit offers a reward and still starts the punishment,
  // while 3 of 10 is exactly the limit and does not fail.
  if (failed || g_Rhythm.bRhythmQuitByUser) StartMinigamePunishment();
}
