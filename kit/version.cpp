/*
 * Tells the game version by looking for one signature word at each known version's address. The
 * first HostVersion() call detects it and stores the answer, 0 for unrecognised included, in an
 * atomic that later calls read until it is forgotten. Address choice and refusal text both switch
 * on that answer.
 */
#include "kit/version.h"

#include <atomic>

#include "kit/host_memory.h"
#include "kit/platform.h"

namespace kit {
namespace {

constexpr int kNotDetected = -1;
std::atomic<int> g_version{kNotDetected};

}  // namespace

int DetectHostVersion() {
  // The listed addresses assume base 0x400000: with the image at 0x500000, 0x5C1E70 is read at
  // 0x6C1E70.
  const HostAddr shift = GameImageBase() - 0x400000;
  for (const auto& v : kVersionWords) {
    if (Read<uint32_t>(v.word + shift) == kVersionSignature) return v.version;
  }
  return 0;
}

int HostVersion() {
  int version = g_version.load(std::memory_order_acquire);
  if (version == kNotDetected) {
    version = DetectHostVersion();
    g_version.store(version, std::memory_order_release);
  }
  return version;
}

void ForgetHostVersion() { g_version.store(kNotDetected, std::memory_order_release); }

HostAddr SelectVersionAddress(HostAddr addr100, HostAddr addr110, HostAddr addr120) {
  switch (HostVersion()) {
    case 100: return addr100;
    case 110: return addr110;
    case 120: return addr120;
    default: return 0;
  }
}

const char* VersionRefusal() {
  switch (HostVersion()) {
    case 110: return "not known for version 1.1";
    case 120: return "not known for the Steam version";
    default: return "not known for an unrecognised game version";
  }
}

}  // namespace kit
