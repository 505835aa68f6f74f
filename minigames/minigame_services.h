#pragma once
// What every minigame drawn over the paused world shares: holding the host world and its HUD while the game is on
// screen, and the arrow, drop and confirm inputs, each one keyboard key or one pad button on any of the four pads.

// The host's code pause on and its HUD off; the games that hold the world call it on every frame they run.
void PauseGameForMinigame();
// The world runs and the HUD shows again.
void ResumeGameAfterMinigame();
// One game on screen at a time: false, with a notice, while another game runs (a chat-played Tetris, which leaves
// the player free, included) or the reward picker is up. `runningItself` tells whether the asking game is the one
// that runs, which may then start over; null: it may not.
bool MayStartMinigame(bool (*runningItself)());
// The notice of a refused game, over the games for three seconds; run after them every frame.
void DrawOneGameNotice();
// A white text centred on x (countdowns, scores, notices over a game).
void QueueCentredText(float x, float y, float scale, const char* text);
// A poor result's punishment: "Forced Geoguessr", or "Kill Player" when it cannot run; none without its record.
void StartMinigamePunishment();

// Held: the key without the menu's pad aliases, or the pad button.
bool IsUpArrowHeld();
bool IsDownArrowHeld();
bool IsLeftArrowHeld();
bool IsRightArrowHeld();
// Just pressed: the key without the menu's pad aliases, or the pad button.
bool IsSpaceOrAJustPressed();
bool IsLeftArrowJustPressed();
bool IsRightArrowJustPressed();
// Just pressed, the key asked through IsRawKeyJustPressed.
bool IsMinigameLeftPressed();
bool IsMinigameRightPressed();
bool IsMinigameUpPressed();
bool IsMinigameDownPressed();
