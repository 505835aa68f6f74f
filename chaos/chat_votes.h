#pragma once
// The vote rounds: the offered options, the votes cast in chat, and the winner.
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
inline constexpr int kMaxVoteOptions = 9;
extern CVoteOption* g_apVoteOptions[kMaxVoteOptions];
extern bool g_bVoteRoundOdd;
// Votes or options changed (or 5 s passed): the voting window redraws and clears it.
extern bool g_bVotesChanged;

int GetVoteOptionCount();
void TrimVoteOptions();
// Fills the empty option slots of the round from the effect lists.
void FillVoteOptions();
bool IsEffectOffered(const CChaosEffect* effect);
bool HasEnoughEffectsForVote();
// `option` is 0-based as typed, before the alternating shift.
void CastVote(const std::string& user, int option);
// Above four options the alternate set of commands (5 to 8) would overlap the options themselves, leaving some
// untypable: alternating commands go off, from the voting page and from a settings file alike.
inline constexpr int kMaxOptionsForAlternating = 4;
void KeepVoteCommandsTypable();
int AdjustVoteIndex(int option);
// What a viewer types for the option in this slot ("3", "c7").
void GetVoteLabel(std::string& label, int option);
int GetTotalVotes();
CVoteOption* FindMostVotedOption(bool least);
// The option the round's rules make the winner; null when there is none.
CVoteOption* GetVoteWinner();
int PickWeightedIndex(const int weights[kMaxVoteOptions]);
int LowerBoundIndex(const int* sorted, int key, int lo, int hi);
// Starts a new vote round.
void ResetVoteRound();
