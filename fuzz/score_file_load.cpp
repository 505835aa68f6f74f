// The score-file loader on arbitrary files (they are edited by hand and passed between players): a load never
// stops the game, keeps its rows in table order with a name and points each, and what a save writes reads back
// as the same rows and saves to the same bytes. One input in 64 also goes through the file and its folder.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/ini_file.h"
#include "kit/files.h"
#include "minigames/score_table.h"

namespace {

constexpr const char* kFile = "Velmora/FuzzScores.ini";

void NoClose() {}

bool SameRows(const CScoreTable& a, const CScoreTable& b) {
  if (a.entries.size() != b.entries.size()) return false;
  for (size_t i = 0; i < a.entries.size(); ++i) {
    const CScoreEntry &x = a.entries[i], &y = b.entries[i];
    if (x.name != y.name || !x.SameScore(y) || x.saved != y.saved) return false;
  }
  return true;
}

void CheckRows(const CScoreTable& table) {
  for (size_t i = 0; i < table.entries.size(); ++i) {
    const CScoreEntry& row = table.entries[i];
    if (row.name.empty() || row.points == 0 || !row.saved || row.handicap > 1) std::abort();
    if (i > 0 && CompareScoreEntries(row, table.entries[i - 1])) std::abort();
  }
  if (table.entries.size() > 255) std::abort();
}

std::string Saved(const CScoreTable& table) {
  CIniFile document("", false);
  table.WriteRows(document);
  return document.Serialise();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Saves flush to disk; a memory file system keeps that cheap.
  const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : ".";
  std::string pattern = (base / "score-file-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  static const std::string folder = pattern;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  });
  // The tables' paths are relative to the game folder.
  std::filesystem::current_path(folder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CIniFile document("", false);
  document.Parse(input);
  CScoreTable loaded(&NoClose, kFile, "POINTS");
  loaded.AddRows(document);
  CheckRows(loaded);

  const std::string saved = Saved(loaded);
  CIniFile reread("", false);
  reread.Parse(saved);
  CScoreTable again(&NoClose, kFile, "POINTS");
  again.AddRows(reread);
  if (!SameRows(loaded, again) || Saved(again) != saved) std::abort();

  if (std::hash<std::string_view>{}(input) % 64 == 0) {
    std::error_code ec;
    std::filesystem::remove_all("Velmora", ec);
    std::filesystem::create_directory("Velmora", ec);
    if (!kit::ReplaceFileContents(kFile, input)) std::abort();
    CScoreTable fromFile(&NoClose, kFile, "POINTS");
    fromFile.Load();
    if (!SameRows(loaded, fromFile)) std::abort();
    fromFile.Save();
    std::string written;
    if (!kit::ReadWholeFile(kFile, written) || written != saved) std::abort();
  }
  return 0;
}
