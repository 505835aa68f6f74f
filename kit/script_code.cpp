/*
 * Encodes script command arguments into host memory, refusing floats and text keys the bytecode
 * cannot carry; all bytes go through Put, which writes nothing after the first failure, so
 * Failure() has to be looked at before the code is run.
 */
#include "kit/script_code.h"

#include <cmath>
#include <cstring>

namespace kit::script {

bool FixedFloat(float value, int16_t& out) {
  if (!std::isfinite(value)) return false;
  const float scaled = std::trunc(value * kFloatUnits);
  // Tested after truncation, so -2048.05 passes: -32768.8 becomes -32768.
  if (scaled < -32768.0f || scaled > 32767.0f) return false;
  out = static_cast<int16_t>(scaled);
  return true;
}

void CodeWriter::Float(float value) {
  int16_t sixteenths = 0;
  if (!FixedFloat(value, sixteenths)) {
    return Fail("a number outside -2048 to 2047.9375, which the game's floats cannot hold");
  }
  Typed(kArgFloat, &sixteenths, 2);
}

void CodeWriter::TextKey(const char* key) {
  if (key == nullptr) return Fail("no text key");
  const size_t n = std::strlen(key);
  if (n >= kTextKeySize) return Fail("a text key longer than 7 characters");
  char bytes[kTextKeySize] = {};
  std::memcpy(bytes, key, n);
  Put(bytes, kTextKeySize);
}

void CodeWriter::Typed(uint8_t type, const void* payload, uint32_t n) {
  // The type byte may fit where its payload does not, so Size() alone does not prove a whole
  // argument.
  Put(&type, 1);
  Put(payload, n);
}

void CodeWriter::Put(const void* bytes, uint32_t n) {
  if (failure_ != nullptr) return;
  if (size_ + n > capacity_) return Fail("more arguments than one command's bytecode holds");
  std::memcpy(HostPtr(at_ + size_), bytes, n);
  size_ += n;
}

}  // namespace kit::script
