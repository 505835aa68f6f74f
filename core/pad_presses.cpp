#include "core/pad_presses.h"

#include <cstdint>

#include "core/host_helpers.h"

namespace {

static_assert(kPadControlWordCount <= 32, "a bit a word");
uint32_t g_nQueuedPadPresses = 0;   // a bit a word, queued since the last game step
uint32_t g_nPadPressesWritten = 0;  // a bit a word, written in the last game step

uint32_t Bit(uint32_t word) { return 1u << word; }

}  // namespace

void QueuePadPress(pad_words::PadWord word) { g_nQueuedPadPresses |= Bit(word); }

void WriteQueuedPadPresses() {
  const HostAddr pad = GetLocalPlayerPad();
  const uint32_t now = pad != 0 ? g_nQueuedPadPresses & ~g_nPadPressesWritten : 0;
  for (uint32_t word = 0; word < kPadControlWordCount; ++word)
    if (now & Bit(word)) pad_words::SetWord(pad, word, pad_words::kPressed);
  g_nQueuedPadPresses &= ~now;
  g_nPadPressesWritten = now;
}
