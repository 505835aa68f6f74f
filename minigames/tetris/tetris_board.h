#pragma once
// Tetris's rules over its board: the shapes, moves, rotation with its wall kicks, locking and clearing rows. No
// host calls, so the rules are tested as tables of boards and moves.
#include <cstdint>

inline constexpr int kTetrisColumns = 10;
inline constexpr int kTetrisRows = 19;
inline constexpr int kTetrisTypes = 7;
inline constexpr uint8_t kTetrisFilled = 127;

struct CTetrisCell {
  uint8_t red = 0, green = 0, blue = 0;
  uint8_t filled = 0;  // 0 empty; a locked piece writes kTetrisFilled
};

// Column by column: g_TetrisBoard[column][row], column 0 on the left, row 0 at the top.
extern CTetrisCell g_TetrisBoard[kTetrisColumns][kTetrisRows];

struct CTetrisPiece {
  int rotation = 0;
  int maxRotation = 1;
  int type = 0;
  int nextType = 1;  // the first piece of the first game is a square
  int x = 5, y = 0;  // the board cell of the shape's top-left corner
  double fallTimer = 0.0;
  int red = 0, green = 0, blue = 0;

  // Whether the shape's column i, row j (0..3 each) is filled.
  bool IsFilled(int i, int j) const;
  // A filled cell moved by (dx, dy) lands off the board's sides, above it or below it.
  bool IsOutOfBounds(int dx, int dy) const;
  // Out of bounds so moved, or a moved filled cell meets a filled board cell.
  bool Collides(int dx, int dy) const;
  // The next rotation, kicked up to three columns back inside the walls; nothing when that fails or meets blocks.
  void Rotate();
  void MoveLeft();
  void MoveRight();
  // Writes the filled cells into the board in the piece's colour.
  void Lock() const;
};

extern CTetrisPiece g_TetrisPiece;

// The last rotation index of a type: 0, 1 or 3.
int TetrisMaxRotation(int type);
// Whether rotation `rotation` of `type` fills the shape's column i, row j.
bool TetrisShapeFilled(int type, int rotation, int i, int j);
// Empties every cell.
void ClearTetrisBoard();
// Removes full rows, scanning from the top again after each, until none is left; `beforeRemoval` runs before
// each one (may be null). The rows above a removed row fall by one and the top row comes in empty. Gives the
// number removed.
int ClearFullTetrisRows(void (*beforeRemoval)());
