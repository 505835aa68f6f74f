// The .chart reader on arbitrary text: a chart never stops the game, and what it loads is playable: note times
// and the tempo map are finite numbers in order, every tempo is positive, and a note's flags fit its frets.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "minigames/rhythm/chart.h"

namespace {

// A broken promise names its line before the fuzzer keeps the input.
void Check(bool condition, int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "check failed at line %d\n", line);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g_RhythmChart = CRhythmChart{};
  ReadChartText(std::string_view(reinterpret_cast<const char*>(data), size));
  SortChartNotes();
  SortTempoEvents();

  const CRhythmChart& chart = g_RhythmChart;
  Check(std::isfinite(chart.offset));
  Check(chart.notes.empty() || (chart.resolution > 0 && !chart.tempos.empty()));
  for (const CTempoEvent& t : chart.tempos) Check(t.bpm > 0 && std::isfinite(t.bpm) && std::isfinite(t.startSeconds));
  for (size_t i = 1; i < chart.tempos.size(); ++i) Check(chart.tempos[i - 1].tick <= chart.tempos[i].tick);
  for (size_t i = 0; i < chart.notes.size(); ++i) {
    const CChartNote& n = chart.notes[i];
    Check(std::isfinite(n.time));
    if (i > 0) Check(chart.notes[i - 1].time <= n.time);
    const auto lanes = std::count(std::begin(n.fret), std::end(n.fret), 1);
    Check(std::all_of(std::begin(n.fret), std::end(n.fret), [](uint8_t f) { return f <= 1; }));
    // An open note has no frets until a fret line on its tick makes it a chord; any other note has one. (A note
    // whose tick also held a dropped open note is made a chord by its own lane again: one fret, as the reader says.)
    if (n.chord) Check(lanes >= 1);
    else Check(n.open ? lanes == 0 : lanes == 1);
    Check(n.hopo <= 1 && n.tap <= 1 && !n.hit && !n.missed && !n.passed);
  }
  return 0;
}
