#include "kit/version.h"

#include "kit/host_memory.h"
#include "kit/platform.h"

namespace kit {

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
