#include "minigames/minigames.h"

#include <cstring>

#include "chaos/minigame_rewards.h"
#include "core/host_helpers.h"
#include "core/input.h"
#include "menu/menu_engine.h"
#include "minigames/minigame_flags.h"
#include "minigames/minigame_services.h"
#include "minigames/minigame_steps.h"

namespace {

// A game played by chat votes leaves the player free.
bool TetrisHoldsScreen() { return IsTetrisRunning() && !IsTetrisChatMode(); }
bool RewardPending() { return g_bRewardPending; }

constinit Minigame g_aMinigames[] = {
    // name                    update                          holds the screen      runs while paused
    {"Pong",                   {&UpdatePong},                  IsPongRunning,        false},
    {"Snake",                  {&UpdateSnake},                 IsSnakeRunning,       false},
    {"Lawn Defence",           {&UpdateLawnDefence},           IsLawnDefenceRunning, false},
    {"Tetris",                 {&UpdateTetris},                TetrisHoldsScreen,    false},
    {"Forced Distribution",    {&UpdateForcedDistribution},    nullptr,              false},  // the player drives on
    {"Distribution Minigame",  {&UpdateDistributionMinigame},  nullptr,              false},
    {"Guitar Hero",            {&UpdateRhythmGame},            IsRhythmGameRunning,  true},   // keeps time with its song
    {"Minigame Reward",        {&ShowRewardMenu},              RewardPending,        true},   // the picker pauses the game
};

[[maybe_unused]] const bool kQuerySet = (SetMinigameQuery(&AnyMinigameHoldsScreen), true);

}  // namespace

void RunMinigames(bool hostPaused) {
  // The menu drawn over a game has the keys and pads: the game plays on without them, so that a press steering
  // the menu does not also steer the game (the D-pad, A and B are both's).
  g_bInputWithheld = MenuHadInputThisFrame() ? 1 : 0;
  for (const Minigame& game : g_aMinigames)
    if (!hostPaused || game.runsWhilePaused) game.update();
  g_bInputWithheld = 0;
  DrawOneGameNotice();
}

RoutineSlot<void()>* MinigameUpdateSlot(const char* name) {
  for (Minigame& game : g_aMinigames)
    if (std::strcmp(game.name, name) == 0) return &game.update;
  return nullptr;
}

bool AnyMinigameHoldsScreen() {
  for (const Minigame& game : g_aMinigames)
    if (game.holdsScreen != nullptr && game.holdsScreen()) return true;
  return false;
}
