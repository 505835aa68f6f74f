#pragma once
// The chat cheat codes: a chat line that is an effect's code starts that effect.
#include <cstddef>
#include <string>
#include <unordered_map>

#include "chaos/chat_lines.h"

struct CChaosEffect;

// What the current collection has executed: chat cheats per account, and whether it has reset the effect cycle.
struct ExecutedChatCheats {
  std::unordered_map<std::string, int> perAccount;
  bool resetStarted = false;
};
// The longest text a chat cheat request can have: a longer line matches no code and no reset word.
size_t LongestChatCheatText();
// The first record, of the main list and then of the cheat-only list, whose chat code is the text in any letter
// case and that may start for a chat cheat now; null when there is none.
CChaosEffect* FindChatCheatEffect(const std::string& text);
bool ExecuteChatCheat(ExecutedChatCheats& executed, const CChatMessage& line);
void HandleChatCheatRequest(ExecutedChatCheats& executed, const CChatMessage& line, int perUserLimit);
int CountDistinctChatCheats();
// When "Cheat Code Voting" ends: runs the collected requests in arrival order.
bool ExecuteChatCheatRequests();
void StartResetEffectCycle();
