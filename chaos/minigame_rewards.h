#pragma once
// The minigame reward picker: a minigame that ends well offers some seconds of a reward; the player picks one on
// a full-screen menu over black while the game is held in its code pause.
#include <cstdint>
#include <string>

#include "core/frame_timer.h"

struct CTextStyle;

// An offer is waiting; while set the picker is on screen and counts as a running minigame.
extern uint8_t g_bRewardPending;
extern int32_t g_nRewardMs;              // the offered time
extern std::string g_RewardGameName;     // the minigame that earned it
extern int32_t g_nRewardSelection;       // the selected row; kept from one offer to the next
extern double g_dRewardInputDelay;       // s of real time before a row takes the confirm key
extern CFrameTimer g_RewardTimer;

// Offers `amountMs` of a reward (less than a second offers nothing); replaces an offer still pending.
void OfferMinigameReward(int32_t amountMs, const char* gameName);
// The picker's frame: its offer on screen and the player's choice; from the HUD step, also while paused.
void ShowRewardMenu();
double UpdateRewardTimer();
bool IsRewardUpPressed();
bool IsRewardDownPressed();
bool IsRewardConfirmPressed();
// Queues one row and moves the counter on; true when this row is selected and takes the confirm key by now.
bool DrawRewardRow(int* row, int selection, CTextStyle style, const char* text);
void StartNoChaosReward();
void StartGodmodeReward();
void StartCarGodmodeReward();
void StartNeverWantedReward();
// Ends the offer and lets the game run again.
void CloseRewardMenu();

struct CChaosEffect;
// The tick of the run-time "No Chaos" reward record: no effect starts while it runs.
void NoChaosTick(CChaosEffect* effect);
