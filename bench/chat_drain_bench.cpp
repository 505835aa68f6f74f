// One frame whose chat drain takes 10,000 queued lines (votes of as many viewers, through the chat library's
// queue and the module's drain), beside the same frame with nothing queued.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/load_module.h"
#include "chaos/chaos_settings.h"
#include "chaos/chat_bridge.h"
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

}  // namespace
