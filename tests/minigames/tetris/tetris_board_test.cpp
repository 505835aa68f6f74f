// Tetris's rules on boards set up by hand: moves against walls and blocks, rotation with its wall kicks, locking and
// clearing rows.
#include "minigames/tetris/tetris_board.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fills board rows from text, top row first, '#' filled; rows not given stay empty.
void SetBoard(const std::vector<std::string>& bottomRows) {
  // SetBoard writes filled cells only, so blocks left by an earlier case would stay without this
  // clear.
  ClearTetrisBoard();
  // Five strings on a 19-row board start at row 14, so the last string is the bottom row, 18.
  const int first = kTetrisRows - static_cast<int>(bottomRows.size());
  // Each string needs kTetrisColumns characters, because the inner loop indexes it without
  // checking its length.
  for (size_t r = 0; r < bottomRows.size(); ++r)
    for (int c = 0; c < kTetrisColumns; ++c)
      if (bottomRows[r][c] == '#') g_TetrisBoard[c][first + static_cast<int>(r)] = {1, 2, 3, kTetrisFilled};
}

std::string Row(int row) {
  std::string text;
  for (int c = 0; c < kTetrisColumns; ++c) text += g_TetrisBoard[c][row].filled ? '#' : '.';
  return text;
}

// The position is not checked, so a test can start a piece at x -1 or above the board.
CTetrisPiece Piece(int type, int rotation, int x, int y) {
  CTetrisPiece piece;
  piece.type = type;
  piece.maxRotation = TetrisMaxRotation(type);
  piece.rotation = rotation;
  piece.x = x;
  piece.y = y;
  return piece;
}

TEST(TetrisBoardTest, RotationKicksOffTheWallsAndStopsAtBlocks) {
  struct Case {
    const char* what;
    CTetrisPiece piece;
    std::vector<std::string> board;
    int x, rotation;  // after Rotate
  } const cases[] = {
      {"in the open", Piece(2, 0, 3, 5), {}, 3, 1},
      {"a vertical bar against the right wall moves left by 2", Piece(0, 1, 8, 5), {}, 6, 0},
      {"a vertical bar against the left wall moves right by 1", Piece(0, 1, -1, 5), {}, 0, 0},
      {"the last rotation comes back to the first", Piece(4, 3, 3, 5), {}, 3, 0},
      {"the square does not turn", Piece(1, 0, 3, 5), {}, 3, 0},
      {"blocks in the way keep the piece as it was", Piece(0, 1, 3, 14), {".....#....", "..........", "..........", "..........", ".........."}, 3, 1},
      {"the floor kicks no one up", Piece(0, 0, 3, 18), {}, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetBoard(c.board);
    CTetrisPiece piece = c.piece;
    // The start must be a legal position, or the result would say nothing about the kicks.
    ASSERT_FALSE(piece.Collides(0, 0));
    piece.Rotate();
    EXPECT_EQ(piece.x, c.x);
    EXPECT_EQ(piece.rotation, c.rotation);
  }
}

TEST(TetrisBoardTest, MovesStopAtWallsAndBlocks) {
  SetBoard({"#........."});
  CTetrisPiece bar = Piece(0, 1, 0, 10);  // its filled column is x + 1
  bar.MoveLeft();
  EXPECT_EQ(bar.x, -1);
  bar.MoveLeft();
  EXPECT_EQ(bar.x, -1) << "the wall";
  bar.x = 8;
  bar.MoveRight();
  EXPECT_EQ(bar.x, 8) << "the wall";
  // The square covers columns 1 and 2 in rows 17 and 18, so one step left meets the block at
  // column 0, row 18.
  CTetrisPiece square = Piece(1, 0, 1, 17);
  square.MoveLeft();
  EXPECT_EQ(square.x, 1) << "the block at the bottom left";
  EXPECT_TRUE(square.Collides(0, 1)) << "the floor";
}

TEST(TetrisBoardTest, ThreeFullRowsGoAtOnceAndTheRowsAboveFallThree) {
  SetBoard({"..#.......", "#########.", "#########.", "##.######.", "#########."});
  // The bar fills column 9 in rows 15 to 18. That completes rows 15, 16 and 18, while row 17 keeps
  // its gap at column 2.
  CTetrisPiece bar = Piece(0, 1, 8, 15);
  // SetBoard paints red 1, so a 9 marks the cells that came from this bar.
  bar.red = 9;
  bar.Lock();
  EXPECT_EQ(Row(17), "##.#######");
  int removed = 0;
  // A static can be counted up in a lambda without a capture. It outlives the test body, hence the
  // reset before use.
  static int s_nCalls;
  s_nCalls = 0;
  removed = ClearFullTetrisRows([] { ++s_nCalls; });
  EXPECT_EQ(removed, 3);
  EXPECT_EQ(s_nCalls, 3);
  EXPECT_EQ(Row(18), "##.#######");
  EXPECT_EQ(Row(17), "..#.......");
  EXPECT_EQ(Row(16), "..........");
  EXPECT_EQ(g_TetrisBoard[2][17].red, 1) << "colours fall with their rows";
  // This cell was locked in row 17 and fell one row, since only row 18 below it was removed.
  EXPECT_EQ(g_TetrisBoard[9][18].red, 9);
}

TEST(TetrisBoardTest, WritesOutsideTheBoardAreIgnored) {
  ClearTetrisBoard();
  // A lying bar is four cells wide, so from x 8 it also runs past the last column, 9.
  CTetrisPiece piece = Piece(0, 0, 8, -1);
  piece.Lock();
  EXPECT_EQ(Row(0), "..........");
  EXPECT_TRUE(piece.IsOutOfBounds(0, 0));
}

}  // namespace
