#pragma once
// Mission-script bytecode as the game's interpreter reads it: the command number (16 bits, little-endian; bit 15
// negates a condition's answer), then each argument behind a type byte, except text keys, which are 8 raw bytes.
// The module writes one command at a time for the game to run; the simulated host reads the same bytes.
#include <cstdint>

#include "kit/host_memory.h"

// An entity argument of a script command, by the pool whose handle the command takes (a ped handle given to a
// vehicle command would name whatever vehicle has that slot). It is the entity's address; the kit passes its
// handle.
enum class ScriptPool : uint8_t { kPeds, kVehicles, kObjects };
template <ScriptPool P>
struct ScriptEntity {
  static constexpr ScriptPool kPool = P;
  HostAddr addr = 0;
  constexpr ScriptEntity() = default;
  constexpr ScriptEntity(HostAddr entity) : addr(entity) {}  // NOLINT(google-explicit-constructor)
  constexpr operator HostAddr() const { return addr; }       // NOLINT(google-explicit-constructor)
};
using ScriptPed = ScriptEntity<ScriptPool::kPeds>;
using ScriptVehicle = ScriptEntity<ScriptPool::kVehicles>;
using ScriptObject = ScriptEntity<ScriptPool::kObjects>;

namespace kit::script {

// Type bytes.
inline constexpr uint8_t kArgEnd = 0;
inline constexpr uint8_t kArgInt32 = 1;   // 4 bytes: ints and entity handles
inline constexpr uint8_t kArgGlobal = 2;  // 2 bytes: offset of a global variable in the script space
inline constexpr uint8_t kArgLocal = 3;   // 2 bytes: index of a local variable of the record
inline constexpr uint8_t kArgInt8 = 4;    // 1 byte
inline constexpr uint8_t kArgInt16 = 5;   // 2 bytes
inline constexpr uint8_t kArgFloat = 6;   // 2 bytes: a signed count of sixteenths

inline constexpr uint16_t kNotFlag = 0x8000;
inline constexpr uint32_t kTextKeySize = 8;  // up to 7 characters and the terminator
inline constexpr float kFloatUnits = 16.0f;
inline constexpr uint32_t kCodeSize = 256;   // one command's bytecode at most

// The 16-bit value a float travels as: value x 16, truncated toward zero. False when there is none: not a number,
// or outside -2048.0625 < value < 2048 (the game keeps -2048 to 2047.9375).
bool FixedFloat(float value, int16_t& out);
inline float FromFixed(int16_t sixteenths) { return static_cast<float>(sixteenths) / kFloatUnits; }

// Writes one command into host memory. An argument that cannot be written leaves the reason and writes nothing
// more.
class CodeWriter {
 public:
  CodeWriter(HostAddr at, uint32_t capacity) : at_(at), capacity_(capacity) {}

  void Command(uint16_t number) { Put(&number, 2); }
  void Int32(int32_t value) { Typed(kArgInt32, &value, 4); }
  void Int16(int16_t value) { Typed(kArgInt16, &value, 2); }
  void Int8(int8_t value) { Typed(kArgInt8, &value, 1); }
  void Float(float value);
  void TextKey(const char* key);
  void Local(uint16_t index) { Typed(kArgLocal, &index, 2); }
  void Fail(const char* why) {
    if (failure_ == nullptr) failure_ = why;
  }

  const char* Failure() const { return failure_; }
  uint32_t Size() const { return size_; }

 private:
  void Typed(uint8_t type, const void* payload, uint32_t n);
  void Put(const void* bytes, uint32_t n);

  HostAddr at_;
  uint32_t capacity_;
  uint32_t size_ = 0;
  const char* failure_ = nullptr;
};

}  // namespace kit::script
