#include "minigames/rhythm/song_list.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/ini_file.h"
#include "core/log.h"
#include "core/queues.h"
#include "minigames/rhythm/chart.h"
#include "minigames/rhythm/rhythm_input.h"

std::vector<CSongEntry> g_vSongList;
uint8_t g_bSongListPending = 1;
int32_t g_nSelectedSong = 0;

namespace {

constexpr float kListTop = 0.1f;
constexpr float kRowHeight = 0.04f;
// The description stands below the place of ten rows under 0.35: y 0.77.
constexpr float kDescriptionY = 0.35f + kRowHeight * 10.5f;
constexpr float kTextScale = 2.0f;
constexpr int kHighlightedGrey = 255, kOtherGrey = 127;

CTextStyle CentredText(float scale, int grey) {
  CTextStyle style;
  style.red = style.green = style.blue = grey;
  style.centre = 1;
  style.scale = scale;
  return style;
}

}  // namespace

bool StaysInFolder(std::string_view name) {
  if (!name.empty() && (name.front() == '/' || name.front() == '\\')) return false;
  // A drive ("C:"), and control characters: a zero byte would end the path early, where no check saw it.
  if (std::ranges::any_of(name, [](char c) { return c == ':' || static_cast<unsigned char>(c) < 0x20; })) return false;
  while (!name.empty()) {
    const size_t end = name.find_first_of("/\\");
    const std::string_view part = name.substr(0, end);
    name.remove_prefix(end == std::string_view::npos ? name.size() : end + 1);
    // Windows drops trailing dots and blanks from a name, so ".. " and "..." may climb as ".." does.
    if (part.find_first_not_of(". ") == std::string_view::npos && std::ranges::count(part, '.') >= 2) return false;
  }
  return true;
}

bool NamesDevice(std::string_view name) {
  while (!name.empty()) {
    const size_t end = name.find_first_of("/\\");
    std::string_view part = name.substr(0, end);
    name.remove_prefix(end == std::string_view::npos ? name.size() : end + 1);
    // Windows opens the device for its name with any extension and with trailing blanks: "nul.ogg", "CON ".
    part = part.substr(0, part.find('.'));
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    std::string upper(part);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL" || upper == "CONIN$" ||
        upper == "CONOUT$")
      return true;
    if (upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '0' &&
        upper[3] <= '9')
      return true;
  }
  return false;
}

namespace {

// "songs.ini: SongN skipped: why", built by appending (GCC 12 warns of an overrun that is not there in a chain of
// string + text).
void LogSkippedSong(const std::string& key, const char* why) {
  std::string line = kSongListFile;
  line += ": ";
  line += key;
  line += " skipped: ";
  line += why;
  AppendToLog(line);
}

}  // namespace

void LoadSongList() {
  if (!g_bSongListPending) return;
  g_bSongListPending = 0;
  CIniFile ini(kSongListFile, true);
  if (!ini.HasSection("SongList")) return;
  for (int i = 0; i < kMaxSongs; ++i) {
    const std::string key = "Song" + std::to_string(i);
    std::string name = ini.GetStringStdKey(key + "Name", "");
    std::string chart = ini.GetStringStdKey(key + "Chart", "");
    std::string file = ini.GetStringStdKey(key + "File", "");
    if (name.empty() || chart.empty() || file.empty()) continue;
    // Downloaded lists name the files the game reads, and the song's score file is written beside its name.
    if (!StaysInFolder(chart) || !StaysInFolder(file)) {
      LogSkippedSong(key, "its chart or file leaves the song folder");
      continue;
    }
    // The song's audio is opened and its score file written under these names.
    if (NamesDevice(chart) || NamesDevice(file)) {
      LogSkippedSong(key, "its chart or file names a Windows device");
      continue;
    }
    g_vSongList.push_back({.chartPath = kSongFolder + chart,
                           .file = std::move(file),
                           .name = std::move(name),
                           .description = ini.GetStringStdKey(key + "Desc", "")});
  }
}

float GetSongListScale() {
  const double count = static_cast<double>(g_vSongList.size());
  float s = 1.0f;
  while (kListTop + kRowHeight * count * s >= 0.35 + kRowHeight * 10.0) s *= 0.9f;
  return s;
}

void DrawSongList() {
  if (g_vSongList.empty()) return;
  const auto count = static_cast<int32_t>(g_vSongList.size());
  if (IsRhythmMenuUpPressed()) --g_nSelectedSong;
  if (IsRhythmMenuDownPressed()) ++g_nSelectedSong;
  if (g_nSelectedSong < 0) g_nSelectedSong = count - 1;
  if (g_nSelectedSong >= count) g_nSelectedSong = 0;

  const float s = GetSongListScale();
  for (int32_t i = 0; i < count; ++i) {
    const CTextStyle style = CentredText(kTextScale * s, i == g_nSelectedSong ? kHighlightedGrey : kOtherGrey);
    QueueStyledText(&style, 0.5f, kListTop + kRowHeight * static_cast<float>(i) * s, g_vSongList[i].name.c_str());
  }

  const CSongEntry& selected = g_vSongList[g_nSelectedSong];
  g_sChartPath = selected.chartPath;
  g_sSelectedSongFile = selected.file;
  g_RhythmChart.songName = selected.name;
  if (!selected.description.empty()) {
    const CTextStyle style = CentredText(kTextScale, kHighlightedGrey);
    QueueStyledText(&style, 0.5f, kDescriptionY, selected.description.c_str());
  }
}
