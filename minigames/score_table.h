#pragma once
// A minigame's high-score table: the game's fixed seed rows, the rows of its file under "Velmora" and the rows the
// player types in, kept sorted; drawn over the paused game with the name entry, and a record told to the
// achievements. Score files are edited by hand and passed between players: a load takes what it can and skips the
// rest, never more than the sections "Score0" to "Score254".
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CIniFile;

struct CScoreEntry {
  std::string name;
  int32_t points = 0;    // the first column shows its absolute value: hardcore Pong keeps its hits negative
  int32_t points2 = 0;
  uint8_t handicap = 0;  // ranks below every row without
  uint8_t saved = 1;     // 0: a fixed seed row, never written

  // Same points, points2 and handicap: the rows share a rank.
  bool SameScore(const CScoreEntry& other) const;
};

// True when `a` ranks before `b`: no handicap first, then more points, then more points2.
bool CompareScoreEntries(const CScoreEntry& a, const CScoreEntry& b);

// One of a game's fixed rows.
struct CScoreSeed {
  const char* name;
  int32_t points;
  int32_t points2 = 0;
  uint8_t handicap = 0;
};

// Rows drawn below the header; scrolling moves by rows within the same window.
inline constexpr int g_nScoreTableVisibleRows = 11;
// The name editor's size: at most 15 characters. A longer name (from a file) is kept whole, and drawn cut to this.
inline constexpr int kScoreNameSize = 16;

struct CScoreTable {
  // Null column titles stay empty, which hides the column.
  CScoreTable(void (*onClose)(), const char* file, const char* column1, const char* column2 = nullptr,
              const char* column3 = nullptr);

  // Appends a row and sorts the list again; rows of the same score keep the order they came in.
  void AddEntry(std::string_view name, int32_t points, int32_t points2, bool handicap, bool saved);
  // The game's fixed rows, never written.
  void AddSeedRows(std::span<const CScoreSeed> seeds);
  // Adds the rows of the file (a missing file adds none); the rows in memory stay.
  void Load();
  // Adds the rows of a document as Load does: sections "Score0" to "Score254", a row only with a name and points.
  void AddRows(CIniFile& document);
  // Writes the saved rows, numbered from 0 in table order, over the file; a failure leaves the rows in memory only.
  void Save() const;
  // The saved rows as Save writes them, into an empty document.
  void WriteRows(CIniFile& document) const;
  // The rank of the first saved row (ranks are dense: 30, 30, 20 rank 1, 1, 2), 9999 when there is none.
  int GetBestSavedRank() const;
  bool CanScrollDown() const;
  // The table over black, and the scroll keys (Up and Down, or the d-pad).
  void Draw();
  // One frame of a shown table with the game's result: false at once while hidden. Otherwise draws it, takes the
  // name (Enter adds the row, saves, and tells a record to the achievements), and after the next Enter hides
  // and calls onClose. A pad's Start, or its A while the on-screen keyboard is hidden, stands for Enter; its Back
  // leaves without a row.
  bool Update(int32_t points, int32_t points2, bool handicap);
  // Hidden, and onClose called.
  void Close();

  uint8_t shown = 0;  // the game sets it to open the table; the table clears it when it closes
  uint8_t nameSubmitted = 0;
  void (*onClose)();
  std::string file;       // relative to the game folder
  int32_t maxPoints = 0;  // not 0: the first column shows points "/" maxPoints
  std::string column1, column2, column3;
  char name[32] = {};  // the name being typed, kept for the table's next entry
  std::vector<CScoreEntry> entries;
  int32_t scroll = 0;  // the first row drawn
};

// The tables of the games, built at start-up (a rhythm-game song's table is made when its chart loads).
extern CScoreTable g_HardcorePongScores;
extern CScoreTable g_TetrisScores;
extern CScoreTable g_TetrisScoresHard;
extern CScoreTable g_TetrisScoresChat;  // never loaded or shown
extern CScoreTable g_SnakeScores;
extern CScoreTable g_HardcoreSnakeScores;
extern CScoreTable g_PVZScores;
extern CScoreTable g_PVZScoresHardcore;
