// One frame's host text lookups (kFrameLookups of them, spread over the table) through the redirected lookup and
// the wide chain, with the host's text table grown to kTableTexts entries. With every text switch on and the
// replacers' caches and the random-text table grown to the whole table, against the same frame with every switch
// off, so the figure compares across machines as a ratio. A second figure leaves the two fixed texts off, so that
// every replacer sees the table's own texts.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/load_module.h"
#include "core/text_chain.h"
#include "kit/host_vars.h"
#include "sim/state.h"
#include "sim/world.h"

namespace {

constexpr int kTableTexts = 8192;
constexpr int kFrameLookups = 128;

std::string KeyOf(int i) {
  char key[8];
  std::snprintf(key, sizeof key, "T%04d", i);
  return key;
}

// Sentences of 1 to 12 words of our own, some past the random texts' 64 characters.
std::u16string TextOf(int i) {
  static const char* const kWords[] = {"Drive", "to", "the", "rail", "line", "and", "turn", "left", "at", "nine",
                                       "GO!",   "Trans", "harbour", "~g~marker~w~", "Wasted", "LOADING...", "Options",
                                       "before", "tonight,", "please."};
  std::u16string text;
  const int words = 1 + (i * 7) % 12;
  for (int w = 0; w < words; ++w) {
    const char* word = kWords[(i * 13 + w * 5) % std::size(kWords)];
    if (w > 0) text += u' ';
    text.append(word, word + std::char_traits<char>::length(word));
  }
  return text;
}

std::vector<HostAddr>& Keys() {
  static std::vector<HostAddr> keys;
  return keys;
}

void PrepareTable() {
  static const bool done = [] {
    LoadModuleIntoHost();
    sim::RunFrames(1);
    for (int i = 0; i < kTableTexts; ++i) {
      sim::SetHostText(KeyOf(i), TextOf(i));
      const std::string key = KeyOf(i);
      const HostAddr at = kit::HostArenaAlloc(8, 4);
      std::snprintf(kit::HostPtr<char>(at), 8, "%s", key.c_str());
      Keys().push_back(at);
    }
    return true;
  }();
  (void)done;
}

void SetSwitches(bool replacers, bool fixedTexts) {
  g_bSprocketjaw = g_bPepegaText = g_bUwuify = g_bNyaify = g_bRandomizeAllText = replacers;
  g_bShoutoutsText = g_bTransRightsText = fixedTexts;
}

void LookUpFrame(benchmark::State& state) {
  const HostAddr table = kTheText.Addr();
  constexpr int kStride = kTableTexts / kFrameLookups;
  for (auto _ : state) {
    for (int i = 0; i < kFrameLookups; ++i) benchmark::DoNotOptimize(TextLookupHook(table, Keys()[i * kStride + 3]));
    sim::detail::ClearEvents();  // as the host's next frame starts: its lookups each record one
  }
  state.counters["lookups"] = kFrameLookups;
  state.counters["table"] = kTextTableCount.Read(table);
}

// Every key once: the caches and the random texts hold the whole table.
void GrowCaches() {
  for (HostAddr key : Keys()) TextLookupHook(kTheText.Addr(), key);
}

void BM_BaselineTextLookupFrameSwitchesOff(benchmark::State& state) {
  PrepareTable();
  SetSwitches(false, false);
  LookUpFrame(state);
}
BENCHMARK(BM_BaselineTextLookupFrameSwitchesOff);

void BM_TextLookupFrameEverySwitchOnCachesFull(benchmark::State& state) {
  PrepareTable();
  SetSwitches(true, true);
  GrowCaches();
  LookUpFrame(state);
  SetSwitches(false, false);
}
BENCHMARK(BM_TextLookupFrameEverySwitchOnCachesFull);

void BM_TextLookupFrameReplacersOnCachesFull(benchmark::State& state) {
  PrepareTable();
  SetSwitches(true, false);
  GrowCaches();
  LookUpFrame(state);
  SetSwitches(false, false);
}
BENCHMARK(BM_TextLookupFrameReplacersOnCachesFull);

}  // namespace
