// The games' score tables: one row each, with the file it keeps and the game's close callback.
#include "minigames/minigame_steps.h"
#include "minigames/score_table.h"

// clang-format off
//                                close callback    file                               first column
CScoreTable g_HardcorePongScores {&EndPong,        "Velmora/HardcorePongScores.ini",  "HITS"};
CScoreTable g_TetrisScores       {&EndTetris,      "Velmora/TetrisScores.ini",        "LINES"};
CScoreTable g_TetrisScoresHard   {&EndTetris,      "Velmora/TetrisScoresHard.ini",    "LINES"};
CScoreTable g_TetrisScoresChat   {&EndTetris,      "Velmora/TetrisScoresChat.ini",    "LINES"};
CScoreTable g_SnakeScores        {&EndSnake,       "Velmora/SnakeScores.ini",         "POINTS"};
CScoreTable g_HardcoreSnakeScores{&EndSnake,       "Velmora/HardcoreSnakeScores.ini", "POINTS"};
CScoreTable g_PVZScores          {&EndLawnDefence, "Velmora/PVZScores.ini",           "KILLS"};
CScoreTable g_PVZScoresHardcore  {&EndLawnDefence, "Velmora/PVZScoresHardcore.ini",   "KILLS"};
// clang-format on
