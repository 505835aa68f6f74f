#pragma once
// The rhythm game's loaded chart: its notes, tempo map, audio file and offset, read from a .chart file, and the
// song selection that says which chart and audio file to load.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "minigames/score_table.h"

// One note or chord. Lanes run 0 (orange) to 4 (green): a chart's fret f lies on lane 4 - f.
struct CChartNote {
  double time = 0;  // seconds after BeatsToSeconds; the reader stores seconds
  uint8_t fret[5] = {};
  uint8_t hopo = 0;  // may be played without a strum while a streak runs
  uint8_t tap = 0;   // never needs a strum
  uint8_t open = 0;  // played with no fret held; its fret flags are all 0
  uint8_t chord = 0;
  // Play state.
  uint8_t hit = 0;
  uint8_t hitWithoutStrum = 0;
  uint8_t missed = 0;
  uint8_t passed = 0;

  void Clear() { *this = CChartNote{}; }
  bool IsTap() const;
  bool IsHopo() const;
  // The same time and frets; the kind and play flags are not compared.
  bool Equals(const CChartNote& other) const;
  // Play (rhythm_play.cpp): one frame of judging and drawing the note, in chart order.
  void Update();
  // Whether the player's input hits the note `offset` seconds ahead of the song time.
  bool TryHit(double offset);
};
static_assert(sizeof(CChartNote) == 24);

struct CTempoEvent {
  int64_t tick = 0;
  double bpm = 120.0;
  double startSeconds = 0;  // from the first event to this one, filled by ResolveTempoMap
};
static_assert(sizeof(CTempoEvent) == 24);

struct CRhythmChart {
  double secondsPerBeat = 60.0 / 151.0;  // 1.0 once a chart's notes were read
  std::vector<CChartNote> notes;         // sorted by time after loading
  std::string songFile;                  // under VelmoraAssets/gh/
  std::string songName;
  double offset = 0;  // seconds of audio before chart time 0
  int32_t resolution = 0;  // ticks per beat
  std::vector<CTempoEvent> tempos;  // sorted by tick
  std::unique_ptr<CScoreTable> scores;  // the song's high-score table, made when the chart loads

  void DestroyScores();
};

extern CRhythmChart g_RhythmChart;
// The song list's selection: the chart to load and its audio file.
extern std::string g_sChartPath;
extern std::string g_sSelectedSongFile;
// Seconds of the song's audio, set when it opens; notes after it are trimmed.
extern double g_dSongLength;
// Tap-only mode: every note but an open one is a tap note, and none is a hopo.
extern uint8_t g_bTapNotesOnly;

// Rebuilds g_RhythmChart from g_sChartPath and g_sSelectedSongFile, with the song's score table.
void LoadSongChart();
// The song's table: "Velmora/" + the song file + ".Scores.ini", its rows loaded, maxPoints the note count.
void CreateSongScoreTable(CRhythmChart& chart);
// The fixed rows of the songs that have them, by song file name; never written to the song's file.
void AddBuiltInSongScores(CRhythmChart& chart);
// Reads one .chart file into the chart's notes, tempos, resolution and offset; an unreadable file gives no lines.
void LoadChartFile(const std::string& path);
// The same reading of a file's text; false when tempo changes were left out (a map sorted again and again).
bool ReadChartText(std::string_view text);

// The tempo map of g_RhythmChart.
float TickToSeconds(int64_t tick);
double TicksToSeconds(int64_t fromTick, int64_t toTick, double resolution, double bpm);
int FindTempoIndex(int64_t tick);
void ResolveTempoMap();
double BeatsToSeconds(double time);

bool CompareNoteTimes(const CChartNote& a, const CChartNote& b);
bool CompareTempoTicks(const CTempoEvent& a, const CTempoEvent& b);
void SortChartNotes();
void SortTempoEvents();

// Removes every note that lies after g_dSongLength.
void TrimNotesPastSongEnd();
