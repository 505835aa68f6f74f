#include "minigames/score_table.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "chaos/achievements.h"
#include "core/host_helpers.h"
#include "core/ini_file.h"
#include "core/input.h"
#include "core/queues.h"
#include "core/screen.h"
#include "core/settings.h"
#include "kit/files.h"
#include "kit/virtual_keys.h"
#include "menu/menu_engine.h"
#include "menu/onscreen_keyboard.h"

namespace {

constexpr int kLastSection = 254;  // the loader reads "Score0" to "Score254"
constexpr int kNoSavedRank = 9999;

constexpr float kTextScale = 3.0f;
constexpr float kHeaderY = 0.1f;
constexpr float kRowPitch = 0.06f;
constexpr float kPromptY = 0.8f;
// Column positions before they are spread by the aspect ratio.
constexpr float kColumn1BesideColumn2 = 0.3f;
constexpr float kColumn1Alone = 0.7f;
constexpr float kColumn2 = 0.6f;
constexpr float kColumn3 = 0.85f;

std::string SectionName(int n) { return "Score" + std::to_string(n); }

// A hand-edited value that is not a number reads as 0 (which skips a row for its points); one past the 32-bit
// range stops at its end, as every settings file reads.
int32_t ReadNumber(const CIniFile& document, const char* key) {
  int32_t value = 0;
  ParseInt(document.GetString(key, "0").c_str(), value);
  return value;
}

// Walks the rows in order with their dense rank until `visit` returns false.
template <typename Visit>
void WalkRanks(const std::vector<CScoreEntry>& entries, Visit visit) {
  int rank = 1;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i > 0 && !entries[i - 1].SameScore(entries[i])) ++rank;
    if (!visit(entries[i], rank)) return;
  }
}

CTextStyle TableTextStyle(bool rightAligned) {
  CTextStyle style;
  style.scale = kTextScale;
  style.modeC = rightAligned ? 1 : 0;
  return style;
}

void QueueTableText(float x, float y, bool rightAligned, const char* text) {
  const CTextStyle style = TableTextStyle(rightAligned);
  QueueStyledText(&style, x, y, text);
}

void QueuePrompt(const char* text) {
  CTextStyle style = TableTextStyle(false);
  style.centre = 1;
  QueueStyledText(&style, 0.5f, kPromptY, text);
}

}  // namespace

bool CScoreEntry::SameScore(const CScoreEntry& other) const {
  return points == other.points && points2 == other.points2 && handicap == other.handicap;
}

bool CompareScoreEntries(const CScoreEntry& a, const CScoreEntry& b) {
  if (a.handicap != b.handicap) return a.handicap < b.handicap;
  if (a.points != b.points) return a.points > b.points;
  return a.points2 > b.points2;
}

CScoreTable::CScoreTable(void (*onClose)(), const char* file, const char* column1, const char* column2,
                         const char* column3)
    : onClose(onClose),
      file(file),
      column1(column1 ? column1 : ""),
      column2(column2 ? column2 : ""),
      column3(column3 ? column3 : "") {}

void CScoreTable::AddEntry(std::string_view rowName, int32_t points, int32_t points2, bool handicap, bool saved) {
  entries.push_back({std::string(rowName), points, points2, static_cast<uint8_t>(handicap), static_cast<uint8_t>(saved)});
  // Stable, so a save and a load give back the same order and the file the same bytes.
  std::stable_sort(entries.begin(), entries.end(), CompareScoreEntries);
}

void CScoreTable::AddSeedRows(std::span<const CScoreSeed> seeds) {
  for (const CScoreSeed& seed : seeds) AddEntry(seed.name, seed.points, seed.points2, seed.handicap != 0, false);
}

void CScoreTable::Load() {
  CIniFile document(file, true);
  AddRows(document);
}

void CScoreTable::AddRows(CIniFile& document) {
  for (int n = 0; n <= kLastSection; ++n) {
    if (!document.HasSection(SectionName(n))) continue;
    const std::string rowName = document.GetString("Name", "");
    const int32_t points = ReadNumber(document, "Points");
    if (rowName.empty() || points == 0) continue;
    AddEntry(rowName, points, ReadNumber(document, "Points2"), ReadNumber(document, "Handicap") != 0, true);
  }
}

void CScoreTable::Save() const {
  // Every folder the file needs, "Velmora" first: a song in a sub-folder keeps its scores in one beside it. An
  // existing folder is fine; a failure shows as a failed save, unreported.
  for (size_t slash = file.find_first_of("/\\"); slash != std::string::npos;
       slash = file.find_first_of("/\\", slash + 1))
    kit::CreateDirectory(std::string_view(file).substr(0, slash));
  CIniFile document(file, false);
  WriteRows(document);
  document.Save();
}

void CScoreTable::WriteRows(CIniFile& document) const {
  int n = 0;
  for (const CScoreEntry& row : entries) {
    if (!row.saved) continue;
    document.SelectSection(SectionName(n++));
    document.SetString("Name", row.name);
    document.SetInt("Points", row.points);
    document.SetInt("Points2", row.points2);
    document.SetBool("Handicap", row.handicap != 0);
  }
}

int CScoreTable::GetBestSavedRank() const {
  int best = kNoSavedRank;
  WalkRanks(entries, [&](const CScoreEntry& row, int rank) {
    if (row.saved) best = rank;
    return !row.saved;
  });
  return best;
}

bool CScoreTable::CanScrollDown() const {
  return static_cast<int64_t>(entries.size()) > static_cast<int64_t>(scroll) + g_nScoreTableVisibleRows;
}

void CScoreTable::Draw() {
  DrawCenteredRect(0.5f, 0.5f, 1.0f, 1.0f, 0, 0, 0, 255);

  // The columns spread from the middle by the aspect ratio, all pulled in when the right-most would leave the screen.
  const float inv = static_cast<float>(GetInverseAspectRatio());
  const bool hasColumn2 = !column2.empty(), hasColumn3 = !column3.empty();
  const float c1 = hasColumn2 ? kColumn1BesideColumn2 : kColumn1Alone;
  const float rightMost = hasColumn3 ? kColumn3 : hasColumn2 ? kColumn2 : c1;
  const float t = rightMost * inv + 0.5f;
  const float f = std::clamp(t, 0.0f, 1.0f) / t;
  const auto columnX = [&](float c) { return f * (c * inv + 0.5f); };
  const float x1 = columnX(c1), x2 = columnX(kColumn2), x3 = columnX(kColumn3);
  const float xName = std::clamp(0.5f - 0.7f * inv, 0.0f, 1.0f);

  QueueTableText(xName, kHeaderY, false, "NAME");
  QueueTableText(x1, kHeaderY, true, column1.c_str());
  if (hasColumn2) QueueTableText(x2, kHeaderY, true, column2.c_str());
  if (hasColumn3) QueueTableText(x3, kHeaderY, true, column3.c_str());

  // Rows above the window count for the rank but are not drawn.
  int line = 1 - scroll;
  WalkRanks(entries, [&](const CScoreEntry& row, int rank) {
    if (line > g_nScoreTableVisibleRows) return false;
    if (line >= 1) {
      const float y = kHeaderY + static_cast<float>(line) * kRowPitch;
      char text[64];
      // A name from a hand-edited file may be of any length: it is drawn as long as a typed one can be.
      const int nameLength = static_cast<int>(std::min<size_t>(row.name.size(), kScoreNameSize - 1));
      std::snprintf(text, sizeof text, "%d: %.*s", rank, nameLength, row.name.c_str());
      QueueTableText(xName, y, false, text);
      const long long shownPoints = std::llabs(static_cast<long long>(row.points));
      if (maxPoints != 0) std::snprintf(text, sizeof text, "%lld/%d", shownPoints, maxPoints);
      else std::snprintf(text, sizeof text, "%lld", shownPoints);
      QueueTableText(x1, y, true, text);
      if (hasColumn2) {
        std::snprintf(text, sizeof text, "%d", row.points2);
        QueueTableText(x2, y, true, text);
      }
      if (hasColumn3) QueueTableText(x3, y, true, row.handicap ? "Yes" : "No");
    }
    ++line;
    return true;
  });

  // After drawing, so a scroll shows on the next frame.
  if (IsKeyJustPressed(kVkUp, true) || IsPadButtonJustPressed(kPadButtonDpadUp)) scroll = std::max(scroll - 1, 0);
  if ((IsKeyJustPressed(kVkDown, true) || IsPadButtonJustPressed(kPadButtonDpadDown)) && CanScrollDown()) ++scroll;
}

void CScoreTable::Close() {
  shown = 0;
  nameSubmitted = 0;
  if (onClose != nullptr) onClose();
}

bool CScoreTable::Update(int32_t points, int32_t points2, bool handicap) {
  if (!shown) return false;
  Draw();
  if (!nameSubmitted) {
    EditTextWithKeyboard(name, kScoreNameSize, kTextTypeText, true);
    const std::string prompt = std::string("Enter your name: ") + name;
    QueuePrompt(prompt.c_str());
  } else {
    QueuePrompt("Press ENTER to continue.");
  }

  // A pad alone must get through the table too: Start confirms, and A does while the on-screen keyboard does not
  // take it for its keys (the menu's alias of A is its own Enter key, by default not this one). Back leaves the
  // table without a row, for a pad that has no keyboard to type a name with.
  const bool confirm = IsKeyJustPressed(kVkReturn, true) || IsPadButtonJustPressed(kPadButtonStart) ||
                       (IsPadButtonJustPressed(kPadButtonA) && !IsOnScreenKeyboardActive());
  if (confirm && nameSubmitted) {
    Close();
  } else if (confirm && name[0] != '\0') {
    AddEntry(name, points, points2, handicap, true);
    nameSubmitted = 1;
    Save();
    if (GetBestSavedRank() == 1) UnlockAchievement("minigame_record");
  } else if (!nameSubmitted && IsPadButtonJustPressed(kPadButtonBack)) {
    Close();
  }
  return true;
}
