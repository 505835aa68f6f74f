#include "kit/version.h"

#include "kit/host_memory.h"
#include "kit/platform.h"

namespace kit {
namespace {

constexpr uint32_t kVersionSignature = 0x53E58955;
constexpr struct {
  HostAddr word;
  int version;
} kVersionWords[] = {{0x5C1E70, 100}, {0x5C2130, 110}, {0x5C6FD0, 120}};

}  // namespace

int DetectHostVersion() {
  const HostAddr shift = GameImageBase() - 0x400000;
  for (const auto& v : kVersionWords) {
    if (Read<uint32_t>(v.word + shift) == kVersionSignature) return v.version;
  }
  return 0;
}

int HostVersion() {
  static const int version = DetectHostVersion();
  return version;
}

}  // namespace kit
