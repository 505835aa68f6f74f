#pragma once
// Host memory: every host record, entity, pool and code site is a HostAddr in the game's 32-bit address
// space, never a C++ pointer. On Windows the base is 0; in the simulated host it is the start of one
// 4 GiB reservation, so a host address converts to a native pointer as base + address.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

using HostAddr = uint32_t;

namespace kit {

std::byte* HostBase();

template <class T = std::byte>
T* HostPtr(HostAddr addr) {
  return reinterpret_cast<T*>(HostBase() + addr);
}

// The host address of a native pointer into host memory.
inline HostAddr ToHostAddr(const void* p) {
  return static_cast<HostAddr>(static_cast<const std::byte*>(p) - HostBase());
}

template <class T>
T Read(HostAddr addr) {
  static_assert(std::is_trivially_copyable_v<T>);
  T value;
  std::memcpy(&value, HostPtr(addr), sizeof(T));
  return value;
}

template <class T>
void Write(HostAddr addr, const T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::memcpy(HostPtr(addr), &value, sizeof(T));
}

// Append-only memory visible to the host, for module buffers the host keeps and reads later
// (texts handed back to the host, words whose address is written into host code). Never freed.
HostAddr HostArenaAlloc(uint32_t size, uint32_t align = 8);

}  // namespace kit

// One field of a host record, declared once with its offset.
template <class T>
struct HostField {
  uint32_t offset;

  constexpr HostAddr Addr(HostAddr record) const { return record + offset; }
  T Read(HostAddr record) const { return kit::Read<T>(record + offset); }
  void Write(HostAddr record, const T& value) const { kit::Write<T>(record + offset, value); }
  // Element i of an array field whose elements are `stride` bytes apart.
  HostAddr At(HostAddr record, uint32_t i, uint32_t stride = sizeof(T)) const { return record + offset + i * stride; }
};

// A host variable at a fixed 1.0 address, used as it stands on every version.
template <class T>
struct HostWord {
  HostAddr addr;

  constexpr HostAddr Addr() const { return addr; }
  T Read() const { return kit::Read<T>(addr); }
  void Write(const T& value) const { kit::Write<T>(addr, value); }
};

// A host variable reached through the version-selected table: its 1.0 address and, where known,
// those of 1.1 and the Steam release.
template <class T>
struct HostVar {
  HostAddr addr100;
  HostAddr addr110 = 0;
  HostAddr addr120 = 0;

  HostAddr Addr() const;
  T Read() const { return kit::Read<T>(Addr()); }
  void Write(const T& value) const { kit::Write<T>(Addr(), value); }
};

// A host object (not a pointer to one) at a version-selected address; use Addr().
using HostObject = HostVar<uint8_t>;

// A fixed module buffer in host-visible memory (matrices handed to host methods, words whose address
// goes into host code). Allocated on first use; it never moves.
template <class T>
class HostBuffer {
 public:
  HostAddr Addr() {
    if (addr_ == 0) {
      addr_ = kit::HostArenaAlloc(sizeof(T), alignof(T) < 4 ? 4 : alignof(T));
      new (kit::HostPtr(addr_)) T{};
    }
    return addr_;
  }
  T* Get() { return kit::HostPtr<T>(Addr()); }
  T& operator*() { return *Get(); }
  T* operator->() { return Get(); }

 private:
  HostAddr addr_ = 0;
};

#include "kit/version.h"

template <class T>
HostAddr HostVar<T>::Addr() const {
  switch (kit::HostVersion()) {
    case 110: return addr110 ? addr110 : addr100;
    case 120: return addr120 ? addr120 : addr100;
    default: return addr100;
  }
}
