#pragma once
// The chat bridge: the chat library's session, chat lines, votes and chat cheat codes.
#include <cstdint>
#include <string>
#include <vector>

struct CChaosEffect;

// One offered option of the current vote round.
struct CVoteOption {
  int32_t votes = 0;
  std::vector<std::string> voters;  // chat users, one entry per counted chat vote
  CChaosEffect* effect = nullptr;   // into the effect lists, not owned
};

// The channel without "#".
extern char g_szTwitchChannel[128];
// A chat session runs.
extern bool g_bChatConnected;

// Starts a chat session with the channel; nothing without a channel.
void ConnectToChat();
// Voting on and a chat session running.
bool IsVotingActive();
int GetTotalVotes();
// The option the round's rules make the winner; null when there is none.
CVoteOption* GetVoteWinner();
// Starts a new vote round.
void ResetVoteRound();
// Fills the empty option slots of the round from the effect lists.
void FillVoteOptions();
