#include "core/pad_presses.h"

#include <cstdint>

#include "core/host_helpers.h"

namespace {

static_assert(kPadControlWordCount <= 32, "a bit a word");
uint32_t g_nQueuedPadPresses = 0;   // a bit a word, queued since the last game step
uint32_t g_nPadPressesWritten = 0;  // a bit a word, written in the last game step
bool g_bCameraViewQueued = false;

uint32_t Bit(uint32_t word) { return 1u << word; }

}  // namespace

void QueuePadPress(pad_words::PadWord word) { g_nQueuedPadPresses |= Bit(word); }

void QueueCameraViewPress() { g_bCameraViewQueued = true; }

void WriteQueuedPadPresses() {
  const HostAddr pad = GetLocalPlayerPad();
  // The player may change the pad's mode in the pause menu between the start and the write.
  if (g_bCameraViewQueued && pad != 0) {
    g_nQueuedPadPresses |= Bit(pad_words::CameraViewWord(kPadMode.Read(pad)));
    g_bCameraViewQueued = false;
  }
  const uint32_t now = pad != 0 ? g_nQueuedPadPresses & ~g_nPadPressesWritten : 0;
  for (uint32_t word = 0; word < kPadControlWordCount; ++word)
    if (now & Bit(word)) pad_words::SetWord(pad, word, pad_words::kPressed);
  g_nQueuedPadPresses &= ~now;
  g_nPadPressesWritten = now;
}
