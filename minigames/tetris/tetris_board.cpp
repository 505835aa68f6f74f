/*
 * Keeps the falling piece and the locked cells as two globals and tests moves of the one against
 * the other. Every question about a shape ends in TetrisShapeFilled, which bounds and collision
 * tests share. MoveLeft and MoveRight test first and then move, while Rotate changes the piece
 * first and puts it back on failure. Lock copies the piece into the board, where
 * ClearFullTetrisRows then finds the completed rows.
 */
#include "minigames/tetris/tetris_board.h"

#include <algorithm>
#include <iterator>

CTetrisCell g_TetrisBoard[kTetrisColumns][kTetrisRows];
CTetrisPiece g_TetrisPiece;

namespace {

// Each rotation a 4 by 4 grid, rows top to bottom; a type repeats its rotations past its last.
constexpr const char* kShapes[kTetrisTypes][4] = {
    {"####............", ".#...#...#...#.."},
    {"##..##.........."},
    {"##..#...#.......", "###...#.........", ".#...#..##......", "#...###........."},
    {"#...#...##......", "###.#...........", "##...#...#......", "..#.###........."},
    {"#...##..#.......", "###..#..........", ".#..##...#......", ".#..###........."},
    {"#...##...#......", ".##.##.........."},
    {".#..##..#.......", "##...##........."},
};
constexpr int kMaxRotation[kTetrisTypes] = {1, 0, 3, 3, 3, 1, 1};

// The wall kicks a rotation tries, in order.
constexpr int kKicks[] = {-1, -2, -3, 1, 2, 3};

bool OnBoard(int column, int row) { return column >= 0 && column < kTetrisColumns && row >= 0 && row < kTetrisRows; }

}  // namespace

int TetrisMaxRotation(int type) { return type >= 0 && type < kTetrisTypes ? kMaxRotation[type] : 0; }

bool TetrisShapeFilled(int type, int rotation, int i, int j) {
  // The rotation check also keeps the null entries of kShapes from being read: type 1 has one
  // string, so its pointers 1 to 3 are null.
  if (type < 0 || type >= kTetrisTypes || rotation < 0 || rotation > kMaxRotation[type]) return false;
  // Column 1, row 2 is character 9, which is filled in the upright bar (type 0, rotation 1).
  return kShapes[type][rotation][j * 4 + i] == '#';
}

bool CTetrisPiece::IsFilled(int i, int j) const { return TetrisShapeFilled(type, rotation, i, j); }

bool CTetrisPiece::IsOutOfBounds(int dx, int dy) const {
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i)
      if (IsFilled(i, j) && !OnBoard(x + i + dx, y + j + dy)) return true;
  return false;
}

bool CTetrisPiece::Collides(int dx, int dy) const {
  // Has to come first: it proves that every filled cell indexes inside g_TetrisBoard.
  if (IsOutOfBounds(dx, dy)) return true;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i)
      if (IsFilled(i, j) && g_TetrisBoard[x + i + dx][y + j + dy].filled != 0) return true;
  return false;
}

void CTetrisPiece::Rotate() {
  const int oldX = x, oldRotation = rotation;
  // Wraps by the piece's own maxRotation, which must match its type, since a rotation past the
  // type's last has no filled cells and so collides with nothing.
  rotation = rotation >= maxRotation ? 0 : rotation + 1;
  bool inBounds = !IsOutOfBounds(0, 0);
  // Kicks look at the bounds alone. An upright bar at x 8 would lie over columns 8 to 11; kick -1
  // still leaves column 10, and -2 gives columns 6 to 9.
  for (const int kick : kKicks) {
    if (inBounds) break;
    if (!IsOutOfBounds(kick, 0)) {
      x += kick;
      inBounds = true;
    }
  }
  // Blocks are tested once, after the kick is chosen, so a kick that lands on blocks undoes the
  // turn instead of trying the next one.
  if (!inBounds || Collides(0, 0)) {
    x = oldX;
    rotation = oldRotation;
  }
}

void CTetrisPiece::MoveLeft() {
  if (!Collides(-1, 0)) --x;
}

void CTetrisPiece::MoveRight() {
  if (!Collides(1, 0)) ++x;
}

void CTetrisPiece::Lock() const {
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      if (!IsFilled(i, j) || !OnBoard(x + i, y + j)) continue;
      g_TetrisBoard[x + i][y + j] = {static_cast<uint8_t>(red), static_cast<uint8_t>(green),
                                     static_cast<uint8_t>(blue), kTetrisFilled};
    }
}

void ClearTetrisBoard() {
  for (auto& column : g_TetrisBoard) std::fill(std::begin(column), std::end(column), CTetrisCell{});
}

int ClearFullTetrisRows(void (*beforeRemoval)()) {
  int removed = 0;
  for (int row = 0; row < kTetrisRows; ++row) {
    const bool full = std::all_of(std::begin(g_TetrisBoard), std::end(g_TetrisBoard),
                                  [row](const auto& column) { return column[row].filled != 0; });
    if (!full) continue;
    // The full row is still on the board when the callback runs.
    if (beforeRemoval != nullptr) beforeRemoval();
    for (auto& column : g_TetrisBoard) {
      // Copies from the bottom up because source and target overlap. For row 18, rows 0 to 17 move
      // to 1 to 18; for row 0 nothing is copied.
      std::copy_backward(column, column + row, column + row + 1);
      column[0] = {};
    }
    ++removed;
    // The loop's ++row turns this into 0.
    row = -1;  // scan again from the top
  }
  return removed;
}
