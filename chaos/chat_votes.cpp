/*
 * Holds the options of the current vote round, records viewers' votes and works out the winner.
 * ResetVoteRound empties the slots and has FillVoteOptions draw new effects, CastVote keeps one
 * vote per account and moves it between options, and GetVoteWinner reads the tallies. The slots
 * own their CVoteOption objects, and g_VoteOfUser mirrors the voter lists, so an option is removed
 * through DeleteOption, which updates both.
 */
#include "chaos/chaos_effect.h"
#include "chaos/chat_votes.h"
#include "chaos/chat_lines.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "chaos/chaos_settings.h"
#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/runtime_random.h"
#include "chaos/engine_effects.h"

CVoteOption* g_apVoteOptions[kMaxVoteOptions] = {};
bool g_bVoteRoundOdd = false;
bool g_bVotesChanged = false;

namespace {

// With alternating commands, odd rounds number their options from 5 instead of 1, so a late 1 to 4
// meant for the round before is dropped.
constexpr int kAlternateShift = 4;
// Redraws for a duplicate option: the weighted draw may keep missing the few effects that are left.
constexpr int kMaxOptionRedraws = 1000;

// The account → slot of its chat vote in this round, so a vote finds the option it moves away from at once.
std::unordered_map<std::string, int> g_VoteOfUser;

bool IsOfAccount(std::string_view user, std::string_view account) {
  return user.size() == account.size() && std::equal(user.begin(), user.end(), account.begin(), [](char u, char a) {
           return (u >= 'A' && u <= 'Z' ? static_cast<char>(u - 'A' + 'a') : u) == a;
         });
}

void DeleteOption(int slot) {
  CVoteOption* option = g_apVoteOptions[slot];
  if (option == nullptr) return;
  for (const std::string& voter : option->voters) {
    const auto vote = g_VoteOfUser.find(ChatAccountOf(voter));
    // Only an entry that still points at this slot goes; an account that has since voted elsewhere
    // keeps its newer vote.
    if (vote != g_VoteOfUser.end() && vote->second == slot) g_VoteOfUser.erase(vote);
  }
  delete option;
  g_apVoteOptions[slot] = nullptr;
}

}  // namespace

// ---- votes ----

int GetVoteOptionCount() {
  // Added wide: the setting comes from a file that may be edited by hand.
  const int64_t count = int64_t{g_nVotingNumEffectsPerVote} +
                        kAddOneMoreVotingOptionEffect.CountRuns({.ignoreGate = true});
  // At least two options make a choice, and the upper bound keeps every slot index inside
  // g_apVoteOptions.
  return static_cast<int>(std::clamp<int64_t>(count, 2, kMaxVoteOptions));
}

void TrimVoteOptions() {
  for (int slot = GetVoteOptionCount(); slot < kMaxVoteOptions; ++slot) DeleteOption(slot);
}

bool IsEffectOffered(const CChaosEffect* effect) {
  const int count = GetVoteOptionCount();
  for (int slot = 0; slot < count; ++slot) {
    if (g_apVoteOptions[slot] != nullptr && g_apVoteOptions[slot]->effect == effect) return true;
  }
  return false;
}

bool HasEnoughEffectsForVote() { return CountPickableEffects() >= GetVoteOptionCount(); }

void FillVoteOptions() {
  TrimVoteOptions();
  const int count = GetVoteOptionCount();
  for (int slot = 0; slot < count; ++slot) {
    // Filled slots keep their effect and votes, so a call in the middle of a round only adds what
    // is missing.
    if (g_apVoteOptions[slot] != nullptr) continue;
    CChaosEffect* effect = PickRandomEffect(false);
    // Redraws happen only while at least as many effects can be picked as there are options;
    // otherwise a duplicate is accepted.
    for (int redraw = 0; effect != nullptr && redraw < kMaxOptionRedraws && HasEnoughEffectsForVote() &&
                         IsEffectOffered(effect);
         ++redraw) {
      effect = PickRandomEffect(false);
    }
    // A null pick still fills the slot, which is why GetVoteWinner tests the option's effect
    // before using it.
    g_apVoteOptions[slot] = new CVoteOption{0, {}, effect};
    if (g_bVotingMarkEffects && effect != nullptr) effect->m_bUsed = 1;
  }
}

void CastVote(const std::string& user, int option) {
  // The reverse of AdjustVoteIndex: in an odd round a typed 6 arrives as 5 and becomes slot 1,
  // while a typed 2 arrives as 1, becomes -3 and is refused below.
  if (g_bVoteCommandAlternating && g_bVoteRoundOdd) option -= kAlternateShift;
  if (option < 0 || option >= GetVoteOptionCount() || g_apVoteOptions[option] == nullptr) return;
  const std::string account = ChatAccountOf(user);
  const auto previous = g_VoteOfUser.find(account);
  // A vote left in a slot above the count (not trimmed yet) stays there, as the voter lists are only
  // searched below the count.
  if (previous != g_VoteOfUser.end() && previous->second < GetVoteOptionCount() &&
      g_apVoteOptions[previous->second] != nullptr) {
    // A repeated vote for the same option is taken out here and added again below, so its tally
    // does not change.
    CVoteOption* was = g_apVoteOptions[previous->second];
    const auto entry = std::find_if(was->voters.begin(), was->voters.end(),
                                    [&](const std::string& voter) { return IsOfAccount(voter, account); });
    if (entry != was->voters.end()) {
      was->voters.erase(entry);
      --was->votes;
    }
  }
  CVoteOption* chosen = g_apVoteOptions[option];
  chosen->voters.push_back(user);
  ++chosen->votes;
  g_VoteOfUser[account] = option;
  g_bVotesChanged = true;
}

void KeepVoteCommandsTypable() {
  // ReadVote accepts a single digit, and odd rounds add 4 to the number: a sixth option would be
  // labelled 10, which no chat line can cast.
  if (g_nVotingNumEffectsPerVote > kMaxOptionsForAlternating) g_bVoteCommandAlternating = 0;
}

int AdjustVoteIndex(int option) {
  return g_bVoteCommandAlternating && g_bVoteRoundOdd ? option + kAlternateShift : option;
}

void GetVoteLabel(std::string& label, int option) {
  // Slot 1 in an odd alternating round reads "6", or "c6" with the alternate command.
  label = std::string(g_bAlternateVoteCommand ? "c" : "") + std::to_string(AdjustVoteIndex(option) + 1);
}

int GetTotalVotes() {
  int total = 0;
  const int count = GetVoteOptionCount();
  for (int slot = 0; slot < count; ++slot) {
    if (g_apVoteOptions[slot] != nullptr) total += g_apVoteOptions[slot]->votes;
  }
  return total;
}

CVoteOption* FindMostVotedOption(bool least) {
  CVoteOption* result = nullptr;
  int best = least ? 999999 : 0;
  for (CVoteOption* option : g_apVoteOptions) {
    if (option == nullptr) continue;
    // The strict comparison gives a tie to the lowest slot. The search for the most votes starts
    // from 0, so a round without votes yields null, whereas the search for the least can return an
    // option nobody chose.
    if (least ? option->votes < best : option->votes > best) {
      result = option;
      best = option->votes;
    }
  }
  return result;
}

CVoteOption* GetVoteWinner() {
  if (kNoVotingEffect.IsActive()) return nullptr;
  bool proportional = g_bVotingProportional;
  if (kVotingModeEffect.IsActive())
    proportional = !proportional;
  const bool least = kLeastVotedWinsEffect.IsActive();
  // The weighted draw favours options with more votes, so it is switched off when the fewest votes
  // win.
  if (least) proportional = false;
  CVoteOption* top = FindMostVotedOption(least);
  // Tested before the weighted draw: such an effect skips the draw only when it already leads.
  if (top != nullptr && top->effect != nullptr && top->effect->WinsVoteOutright()) return top;
  if (!proportional) return FindMostVotedOption(least);
  int weights[kMaxVoteOptions];
  for (int slot = 0; slot < kMaxVoteOptions; ++slot)
    weights[slot] = g_apVoteOptions[slot] != nullptr ? g_apVoteOptions[slot]->votes : 0;
  const int picked = PickWeightedIndex(weights);
  return picked >= 0 ? g_apVoteOptions[picked] : nullptr;
}

int PickWeightedIndex(const int weights[kMaxVoteOptions]) {
  int sums[kMaxVoteOptions];
  sums[0] = weights[0];
  for (int i = 1; i < kMaxVoteOptions; ++i) sums[i] = sums[i - 1] + weights[i];
  // Only a positive total is ever drawn from; anything else has no winner rather than a division by zero.
  if (sums[kMaxVoteOptions - 1] <= 0) return -1;
  // Weights 3, 0, 2 followed by zeros give sums 3, 3, 5, 5 and so on: r from 1 to 3 picks slot 0,
  // and 4 or 5 picks slot 2. Taking the first sum not below r passes over slots of weight 0.
  const int r = RuntimeRand() % sums[kMaxVoteOptions - 1] + 1;
  return LowerBoundIndex(sums, r, 0, kMaxVoteOptions - 1);
}

// Finds the first element not below key; sorted must ascend from lo to hi, both included. The loop
// never tests the element at the original hi, so the last line does, and returns -1 when key is
// above them all.
int LowerBoundIndex(const int* sorted, int key, int lo, int hi) {
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (sorted[mid] < key) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return sorted[lo] < key ? -1 : lo;
}

void ResetVoteRound() {
  g_bVoteRoundOdd = !g_bVoteRoundOdd;
  g_bVotesChanged = true;
  // Slots are emptied first because FillVoteOptions leaves filled ones alone, and the old effects
  // and votes would carry over.
  for (int slot = 0; slot < kMaxVoteOptions; ++slot) DeleteOption(slot);
  g_VoteOfUser.clear();
  FillVoteOptions();
}
