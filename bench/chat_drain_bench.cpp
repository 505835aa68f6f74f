// One frame whose chat drain takes 10,000 queued lines (votes of as many viewers, through the chat library's
// queue and the module's drain), beside the same frame with nothing queued; and the end of "Cheat Code Voting"
// over 10,000 collected lines, to be read against that drain.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/load_module.h"
#include "chaos/chaos_settings.h"
#include "chaos/chaos_effect.h"
#include "chaos/chat_bridge.h"
#include "chaos/chat_cheats.h"
#include "chaos/chat_library.h"
#include "chaos/chat_lines.h"
#include "chaos/chat_votes.h"
#include "chaos/effect_lists.h"
#include "chaos/scheduler.h"
#include "chatlib/queue.h"
#include "sim/draw_log.h"

namespace {

constexpr int kLines = 10000;

void DrainFrames(benchmark::State& state, int lines) {
  LoadModuleIntoHost();
  sim::RunFrames(1);
  g_pfnChatLastMessage = chatlib::TakeLine;
  g_nChatLibMajor = 1;
  g_bChatConnected = true;
  g_bVotingEnabled = 1;
  for (auto _ : state) {
    state.PauseTiming();
    ResetVoteRound();
    for (int i = 0; i < lines; ++i)
      chatlib::Queue().PushLine({"viewer_" + std::to_string(i), std::string(1, static_cast<char>('1' + i % 4))});
    g_dChatPollTimer = 1.5;  // this frame drains
    sim::ClearDrawLog();
    state.ResumeTiming();
    sim::RunFrames(1);
  }
  state.counters["votes"] = GetTotalVotes();
}

void BM_BaselineEmptyChatFrame(benchmark::State& state) { DrainFrames(state, 0); }
BENCHMARK(BM_BaselineEmptyChatFrame)->Unit(benchmark::kMillisecond);

void BM_ChatDrainOf10000Lines(benchmark::State& state) { DrainFrames(state, kLines); }
BENCHMARK(BM_ChatDrainOf10000Lines)->Unit(benchmark::kMillisecond);

// A busy channel's round: 3,000 viewers ask for twenty effects in every letter case, vote and chat; the end of
// the round looks every line up and starts each effect once.
void BM_CheatCodeVotingEndOf10000Lines(benchmark::State& state) {
  LoadModuleIntoHost();
  sim::RunFrames(1);
  std::vector<std::string> codes;
  for (CChaosEffect* effect : g_ChaosEffects) {
    if (codes.size() == 20) break;
    if (effect->GetChatCode() != nullptr && effect->CanRun(true)) codes.push_back(effect->GetChatCode());
  }
  const char* const chatter[] = {"1", "2", "lol", "W", "pog", "what is happening", "KEKW", "gg", "nooo", "3"};
  std::vector<CChatMessage> lines;
  for (int i = 0; i < kLines; ++i) {
    std::string text = i % 2 == 0 ? codes[i / 2 % codes.size()] : chatter[i / 2 % 10];
    if (i % 4 == 0) text[0] = static_cast<char>(text[0] ^ 0x20);  // the first letter in the other case
    lines.push_back({"viewer_" + std::to_string(i % 3000), text});
  }
  for (auto _ : state) {
    state.PauseTiming();
    ClearAllEffects();
    g_CheatCodeRequests = lines;
    state.ResumeTiming();
    ExecuteChatCheatRequests();
  }
}
BENCHMARK(BM_CheatCodeVotingEndOf10000Lines)->Unit(benchmark::kMillisecond);

}  // namespace
