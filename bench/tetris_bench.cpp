// One frame of Tetris with a full board (15 rows full but one cell each, so nothing clears: 135 cells drawn besides the
// border and the piece), against the same frame on an empty board, so the figure compares across machines as a ratio.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/load_module.h"
#include "minigames/minigame_flags.h"
#include "minigames/tetris/tetris.h"
#include "minigames/tetris/tetris_board.h"
#include "sim/draw_log.h"

namespace {

void PrepareGame(bool fullBoard) {
  static const bool loaded = [] {
    EnterTemporaryGameFolder("tetris-bench");
    LoadModuleIntoHost();
    sim::RunFrames(1);
    return true;
  }();
  (void)loaded;
  StartTetris(1);
  g_Tetris.dTetrisCountdown = 0.0;
  if (!fullBoard) return;
  for (int column = 0; column < kTetrisColumns; ++column)
    for (int row = 4; row < kTetrisRows; ++row)
      if (column != row % kTetrisColumns) g_TetrisBoard[column][row] = {200, 40, 90, kTetrisFilled};
}

void TetrisFrames(benchmark::State& state) {
  for (auto _ : state) {
    // The piece stays at the top: every frame is a frame of play.
    g_TetrisPiece.y = 0;
    g_TetrisPiece.fallTimer = 0.0;
    sim::RunFrames(1);
  }
  StopTetris();
}

void BM_BaselineTetrisFrameEmptyBoard(benchmark::State& state) {
  PrepareGame(false);
  TetrisFrames(state);
}
BENCHMARK(BM_BaselineTetrisFrameEmptyBoard);

void BM_TetrisFrameFullBoard(benchmark::State& state) {
  PrepareGame(true);
  TetrisFrames(state);
}
BENCHMARK(BM_TetrisFrameFullBoard);

}  // namespace
