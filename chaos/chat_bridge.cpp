#include "chaos/chat_bridge.h"

#include "chaos/chaos_settings.h"

char g_szTwitchChannel[128] = {};
bool g_bChatConnected = false;

bool IsVotingActive() { return g_bVotingEnabled && g_bChatConnected; }

// The vote rounds come with the chat bridge: until then no option is offered and none wins.
int GetTotalVotes() { return 0; }
CVoteOption* GetVoteWinner() { return nullptr; }
void ResetVoteRound() {}
void FillVoteOptions() {}
void ConnectToChat() {}
