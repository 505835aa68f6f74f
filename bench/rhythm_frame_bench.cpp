// One frame of the rhythm game on the densest second of the densest sample chart (Lanes of Glass), against a frame of
// the same song before its first note comes into view, so the figure compares across machines as a ratio. The song's
// audio is paused at the moment, so every frame draws the same notes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "bench/bench_paths.h"
#include "bench/load_module.h"
#include "kit/audio.h"
#include "minigames/minigame_flags.h"
#include "minigames/rhythm/chart.h"
#include "minigames/rhythm/rhythm_play.h"
#include "minigames/rhythm/rhythm_settings.h"
#include "minigames/rhythm/song_list.h"
#include "sim/sim.h"

namespace {

// The start of the second of song with the most notes.
double DensestSecond() {
  const auto& notes = g_RhythmChart.notes;
  double best = 0.0;
  size_t most = 0, first = 0;
  for (size_t last = 0; last < notes.size(); ++last) {
    while (BeatsToSeconds(notes[last].time) - BeatsToSeconds(notes[first].time) > 1.0) ++first;
    if (last - first + 1 > most) {
      most = last - first + 1;
      best = BeatsToSeconds(notes[first].time);
    }
  }
  return best;
}

// The song open and held at `atDensest` (else at its start), in play.
void PrepareSong(bool atDensest) {
  static const bool loaded = [] {
    EnterTemporaryGameFolder("rhythm-bench");
    std::filesystem::copy(std::string(BenchSourceDir()) + "/assets/game/VelmoraAssets", "VelmoraAssets",
                          std::filesystem::copy_options::recursive);
    LoadModuleIntoHost();
    sim::RunFrames(1);
    return true;
  }();
  (void)loaded;
  for (int i = 0; i < kRhythmBindCount - 1; ++i) g_anRhythmBinds[i] = 'A' + i;
  StartRhythmGame(255);
  g_sChartPath = std::string(kSongFolder) + "lanes_of_glass.chart";
  g_sSelectedSongFile = "lanes_of_glass.ogg";
  BeginSong();
  const double at = atDensest ? DensestSecond() : 0.0;
  const SoundHandle song = g_Rhythm.hSongStream;
  kit::BASS_ChannelSetPosition(song, kit::BASS_ChannelSeconds2Bytes(song, at), kit::kAudioPosByte);
  kit::BASS_ChannelPause(song);
  sim::RunFrames(2);
}

void RhythmFrames(benchmark::State& state) {
  for (auto _ : state) {
    // Notes judged as missed stay on the highway until they pass: the same ones every frame.
    sim::RunFrames(1);
  }
  EndRhythmGame(true);
}

void BM_BaselineRhythmFrameBeforeTheFirstNote(benchmark::State& state) {
  PrepareSong(false);
  RhythmFrames(state);
}
BENCHMARK(BM_BaselineRhythmFrameBeforeTheFirstNote);

void BM_RhythmFrameDensestSecond(benchmark::State& state) {
  PrepareSong(true);
  RhythmFrames(state);
}
BENCHMARK(BM_RhythmFrameDensestSecond);

}  // namespace
