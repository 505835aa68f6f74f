#include "minigames/rhythm/chart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <type_traits>

#include "core/log.h"
#include "core/settings.h"
#include "kit/files.h"

CRhythmChart g_RhythmChart;
std::string g_sChartPath;
std::string g_sSelectedSongFile;
double g_dSongLength = 0;
uint8_t g_bTapNotesOnly = 0;

bool CChartNote::IsTap() const { return g_bTapNotesOnly ? !open : tap != 0; }

bool CChartNote::IsHopo() const { return !g_bTapNotesOnly && hopo != 0; }

bool CChartNote::Equals(const CChartNote& other) const {
  return time == other.time && std::equal(std::begin(fret), std::end(fret), std::begin(other.fret));
}

// ---- tempo map ----

double TicksToSeconds(int64_t fromTick, int64_t toTick, double resolution, double bpm) {
  // Taken unsigned, as the game does: a backwards span is huge, never negative (TickToSeconds never asks one).
  const auto ticks = static_cast<double>(static_cast<uint64_t>(toTick) - static_cast<uint64_t>(fromTick));
  return ticks / resolution * 60.0 / bpm;
}

int FindTempoIndex(int64_t tick) {
  const std::vector<CTempoEvent>& tempos = g_RhythmChart.tempos;
  // The first event after the tick, by halving: the events are in tick order once their section closed.
  size_t low = 0, high = tempos.size();
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (tempos[middle].tick > tick) high = middle;
    else low = middle + 1;
  }
  if (tempos.empty()) return -1;
  return low == 0 ? 0 : static_cast<int>(low - 1);
}

float TickToSeconds(int64_t tick) {
  const std::vector<CTempoEvent>& tempos = g_RhythmChart.tempos;
  if (tempos.empty()) return 0.0f;
  int i = FindTempoIndex(tick);
  if (i > 0 && tempos[i].tick > tick) --i;
  const CTempoEvent& e = tempos[i];
  const double resolution = g_RhythmChart.resolution;
  const auto start = static_cast<float>(e.startSeconds);
  // A tick before the first tempo event lies before it at that event's tempo.
  if (e.tick > tick) return static_cast<float>(start - TicksToSeconds(tick, e.tick, resolution, e.bpm));
  return static_cast<float>(start + TicksToSeconds(e.tick, tick, resolution, e.bpm));
}

namespace {

// Start times from event `first` on, each the sum of the spans before it in tick order.
void ResolveTempoMapFrom(size_t first) {
  std::vector<CTempoEvent>& tempos = g_RhythmChart.tempos;
  const double resolution = g_RhythmChart.resolution;
  if (first == 0 && !tempos.empty()) tempos[0].startSeconds = 0;
  for (size_t i = std::max<size_t>(first, 1); i < tempos.size(); ++i) {
    const CTempoEvent& previous = tempos[i - 1];
    tempos[i].startSeconds = previous.startSeconds + TicksToSeconds(previous.tick, tempos[i].tick, resolution, previous.bpm);
  }
}

}  // namespace

void ResolveTempoMap() { ResolveTempoMapFrom(0); }

double BeatsToSeconds(double time) { return time * g_RhythmChart.secondsPerBeat; }

bool CompareNoteTimes(const CChartNote& a, const CChartNote& b) { return a.time < b.time; }

bool CompareTempoTicks(const CTempoEvent& a, const CTempoEvent& b) { return a.tick < b.tick; }

// Stable, so that of two tempo events on one tick the later in the file wins, and notes on one time keep their order.
void SortChartNotes() {
  std::stable_sort(g_RhythmChart.notes.begin(), g_RhythmChart.notes.end(), CompareNoteTimes);
}

void SortTempoEvents() {
  std::stable_sort(g_RhythmChart.tempos.begin(), g_RhythmChart.tempos.end(), CompareTempoTicks);
}

void TrimNotesPastSongEnd() {
  std::erase_if(g_RhythmChart.notes, [](const CChartNote& note) { return BeatsToSeconds(note.time) > g_dSongLength; });
}

// ---- the .chart reader ----

namespace {

constexpr int kOpenNote = 7, kTapMarker = 6, kForcedMarker = 5;
constexpr int kLanes = 5;
// Notes closer than this many ticks to the previous one lie on its tick.
constexpr int64_t kSnapTicks = 5;
// A note closer to the previous one than this many beats (65/192), on another lane, is a hammer-on or pull-off.
constexpr double kHopoBeats = 0.3385416666666667;
// Events that re-sorting the whole tempo map may touch in one chart: a map closed out of order again and again
// (only a made-up chart does that) would otherwise cost the square of its length.
constexpr uint64_t kTempoSortBudget = uint64_t{1} << 24;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The scanf-like reading of one line: a blank in a pattern takes any run of blanks, numbers skip the blanks before
// them. A number out of the 32-bit range does not scan, where scanf's result would be undefined.
class LineScanner {
 public:
  explicit LineScanner(std::string_view text) : rest_(text) {}

  void SkipBlanks() {
    while (!rest_.empty() && IsBlank(rest_.front())) rest_.remove_prefix(1);
  }
  bool Literal(std::string_view word) {
    if (!rest_.starts_with(word)) return false;
    rest_.remove_prefix(word.size());
    return true;
  }
  // " = ": the sign between a key and its value.
  bool Equals() {
    SkipBlanks();
    if (!Literal("=")) return false;
    SkipBlanks();
    return true;
  }
  bool Char(char& c) {
    if (rest_.empty()) return false;
    c = rest_.front();
    rest_.remove_prefix(1);
    return true;
  }
  bool Int(int32_t& value) {
    SkipBlanks();
    size_t i = 0;
    const bool negative = i < rest_.size() && rest_[i] == '-';
    if (i < rest_.size() && (rest_[i] == '-' || rest_[i] == '+')) ++i;
    const size_t digits = i;
    int64_t magnitude = 0;
    for (; i < rest_.size() && rest_[i] >= '0' && rest_[i] <= '9'; ++i)
      magnitude = std::min<int64_t>(magnitude * 10 + (rest_[i] - '0'), int64_t{1} << 32);
    if (i == digits) return false;
    const int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue < INT32_MIN || signedValue > INT32_MAX) return false;
    value = static_cast<int32_t>(signedValue);
    rest_.remove_prefix(i);
    return true;
  }
  // A float as strtof reads it; infinities and NaN do not scan (an offset must be a time).
  bool Float(float& value) {
    SkipBlanks();
    size_t end = 0;
    while (end < rest_.size() && !IsBlank(rest_[end])) ++end;
    float parsed = 0;
    if (!ParseFloat(std::string(rest_.substr(0, end)).c_str(), parsed) || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
  }

 private:
  std::string_view rest_;
};

// "  TICK = LETTER A B": the number of fields read before the first that does not scan.
struct EventLine {
  int32_t tick = 0;
  char letter = 0;
  int32_t a = 0, b = 0;
  int fields = 0;
};

EventLine ScanEventLine(std::string_view line) {
  EventLine e;
  LineScanner scan(line);
  if (!scan.Int(e.tick)) return e;
  e.fields = 1;
  if (!scan.Equals() || !scan.Char(e.letter)) return e;
  e.fields = 2;
  if (!scan.Int(e.a)) return e;
  e.fields = 3;
  if (scan.Int(e.b)) e.fields = 4;
  return e;
}

// The text from the key's place in the line read as "KEY = VALUE".
template <typename T>
bool ScanKeyValue(std::string_view line, std::string_view key, T& value) {
  const size_t at = line.find(key);
  if (at == std::string_view::npos) return false;
  LineScanner scan(line.substr(at + key.size()));
  if (!scan.Equals()) return false;
  if constexpr (std::is_same_v<T, float>) return scan.Float(value);
  else return scan.Int(value);
}

bool Contains(std::string_view line, std::string_view word) { return line.find(word) != std::string_view::npos; }

class ChartReader {
 public:
  explicit ChartReader(CRhythmChart& chart) : chart_(chart) {}

  void Line(std::string_view line) {
    if (Contains(line, "[Song]")) song_ = true;
    if (Contains(line, "[SyncTrack]")) tempo_ = true;
    if (Contains(line, "[ExpertSingle]")) notes_ = true;
    if (Contains(line, "}")) {
      song_ = tempo_ = notes_ = false;
      CloseTempoMap();
    }
    if (song_) SongLine(line);
    if (tempo_ && res_ != 0) TempoLine(line);
    if (notes_ && res_ != 0 && !chart_.tempos.empty()) {
      chart_.secondsPerBeat = 1.0;
      NoteLine(line);
    }
  }

  bool TempoSortBudgetSpent() const { return sortBudget_ == 0; }

 private:
  void SongLine(std::string_view line) {
    // Ticks per beat divide every span: only a positive resolution counts.
    if (int32_t res = 0; ScanKeyValue(line, "Resolution", res) && res > 0) res_ = chart_.resolution = res;
    if (float offset = 0; ScanKeyValue(line, "Offset", offset)) chart_.offset = offset;
  }

  void TempoLine(std::string_view line) {
    const EventLine e = ScanEventLine(line);
    // A tempo of zero or less has no beat length (and would stop every note after it sorting); time signatures
    // ("TS") and anchors are not tempo changes.
    if (e.fields < 3 || e.letter != 'B' || e.a <= 0 || TempoSortBudgetSpent()) return;
    chart_.tempos.push_back({.tick = e.tick, .bpm = e.a * 0.001, .startSeconds = 0});
  }

  // Sorts and resolves the tempo map as a closed section leaves it. Events added after the last close in tick
  // order only extend the map; others sort it whole again.
  void CloseTempoMap() {
    std::vector<CTempoEvent>& tempos = chart_.tempos;
    if (tempos.empty() || (tempos.size() == resolvedCount_ && chart_.resolution == resolvedAt_)) return;
    const auto added = tempos.begin() + static_cast<std::ptrdiff_t>(resolvedCount_);
    std::stable_sort(added, tempos.end(), CompareTempoTicks);
    const bool extends = resolvedCount_ > 0 && chart_.resolution == resolvedAt_ && added->tick >= (added - 1)->tick;
    if (extends) {
      ResolveTempoMapFrom(resolvedCount_);
    } else {
      std::inplace_merge(tempos.begin(), added, tempos.end(), CompareTempoTicks);
      ResolveTempoMapFrom(0);
      sortBudget_ -= std::min<uint64_t>(sortBudget_, tempos.size());
    }
    resolvedCount_ = tempos.size();
    resolvedAt_ = chart_.resolution;
  }

  void NoteLine(std::string_view line) {
    const EventLine e = ScanEventLine(line);
    // A note line without its fret number says nothing to play.
    if (e.fields < 3 || e.letter != 'N') return;
    int64_t tick = e.tick;
    if (std::llabs(tick - prevTick_) < kSnapTicks) tick = prevTick_;
    std::vector<CChartNote>& notes = chart_.notes;
    // The first note of a chart has no note before it, whatever tick it lies on.
    const bool onLastNote = !notes.empty() && tick == prevTick_;
    const int fret = e.a;
    if (fret == kOpenNote) {
      if (!onLastNote) {
        CChartNote& note = notes.emplace_back();
        note.time = TickToSeconds(tick);
        note.open = 1;
      }
      prevLane_ = kOpenNote;
    } else if (fret >= 0 && fret < kLanes) {
      const int lane = kLanes - 1 - fret;
      if (!onLastNote) {
        CChartNote& note = notes.emplace_back();
        note.fret[lane] = 1;
        note.time = TickToSeconds(tick);
        note.hopo = res_ * kHopoBeats > static_cast<double>(std::llabs(prevTick_ - tick)) && prevLane_ != lane;
      } else if (lane != prevLane_) {
        CChartNote& note = notes.back();
        note.chord = 1;
        note.fret[lane] = 1;
        note.hopo = 0;
      }
      prevLane_ = lane;
    } else {
      // The markers act on the note of their own tick; they and unknown fret numbers leave the last tick as it was.
      if (onLastNote && fret == kTapMarker) {
        notes.back().tap = 1;
        notes.back().hopo = 0;
      } else if (onLastNote && fret == kForcedMarker) {
        notes.back().hopo = !notes.back().hopo;
      }
      return;
    }
    prevTick_ = tick;
  }

  CRhythmChart& chart_;
  bool song_ = false, tempo_ = false, notes_ = false;
  int64_t prevTick_ = 0;
  int prevLane_ = 0;
  int32_t res_ = 0;
  // The first resolvedCount_ events are sorted and resolved at resolution resolvedAt_.
  size_t resolvedCount_ = 0;
  int32_t resolvedAt_ = 0;
  uint64_t sortBudget_ = kTempoSortBudget;
};

}  // namespace

bool ReadChartText(std::string_view text) {
  g_RhythmChart.offset = 0;
  ChartReader reader(g_RhythmChart);
  while (!text.empty()) {
    const size_t end = text.find('\n');
    reader.Line(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return !reader.TempoSortBudgetSpent();
}

void LoadChartFile(const std::string& path) {
  std::string text;
  kit::ReadWholeFile(path, text);
  if (!ReadChartText(text)) AppendToLog("Chart " + path + ": too many tempo changes out of order; the later ones were left out");
}

void LoadSongChart() {
  g_RhythmChart.DestroyScores();
  g_RhythmChart.notes.clear();
  g_RhythmChart.tempos.clear();
  g_RhythmChart.songFile = g_sSelectedSongFile;
  LoadChartFile(g_sChartPath);
  SortChartNotes();
  SortTempoEvents();
  CreateSongScoreTable(g_RhythmChart);
}
