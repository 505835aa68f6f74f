// The simulated host's parameter reader for script commands: what the game's reader does with each type byte.
#include <bit>

#include "kit/host_script.h"
#include "kit_backend/script_binding.h"

namespace kit::detail {

int32_t ScriptReader::Param() {
  switch (Take<uint8_t>()) {
    case script::kArgInt32: return Take<int32_t>();
    case script::kArgGlobal: return Read<int32_t>(kScriptSpace.Addr() + Take<uint16_t>());
    case script::kArgLocal: {
      const uint16_t index = Take<uint16_t>();
      if (index < kScriptLocalCount) return Read<int32_t>(kScriptLocals.At(script_, index));
      break;
    }
    case script::kArgInt8: return Take<int8_t>();
    case script::kArgInt16: return Take<int16_t>();
    case script::kArgFloat: return std::bit_cast<int32_t>(script::FromFixed(Take<int16_t>()));
    default: break;
  }
  bad_ = true;
  return 0;
}

void ScriptReader::TextKey(std::array<char, script::kTextKeySize + 1>& out) {
  for (uint32_t i = 0; i < script::kTextKeySize; ++i) out[i] = Take<char>();
  out[script::kTextKeySize] = '\0';
}

HostAddr ScriptReader::OutputSlot() {
  ++outputs_;
  switch (Take<uint8_t>()) {
    case script::kArgGlobal: return kScriptSpace.Addr() + Take<uint16_t>();
    case script::kArgLocal: {
      const uint16_t index = Take<uint16_t>();
      if (index < kScriptLocalCount) return kScriptLocals.At(script_, index);
      break;
    }
    default: break;
  }
  bad_ = true;
  return 0;
}

// The record runs no AND/OR list of conditions: the answer, negated under the not-flag, is the result.
void ScriptReader::UpdateCompareFlag(bool answer) {
  kScriptCondResult.Write(script_, answer != (kScriptNotFlag.Read(script_) != 0) ? 1 : 0);
}

}  // namespace kit::detail
