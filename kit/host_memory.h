#pragma once
// Host memory: every host record, entity, pool and code site is a HostAddr in the game's 32-bit address
// space, never a C++ pointer. On Windows the base is 0; in the simulated host it is the start of one
// 4 GiB reservation, so a host address converts to a native pointer as base + address.
//
// Data is read and written here; host code only through the writers of kit/code_writer.h, which lift the page
// protection (the simulated host keeps the image's code read-only, so a plain write into code faults).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "kit/conventions.h"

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

// Whether this backend may use a declaration of this provenance (the Windows backend refuses kSimChoice; tests
// make the simulated host refuse them too, or one by its name).
bool MayUse(Provenance provenance, const char* name = nullptr);
// Logs once per declaration that it is not used, and why ("unconfirmed", "not known for version 1.1").
void ReportRefused(const char* name, const char* why);

// The address of a version-selected declaration for the running version; 0 when it is not known for that
// version (its 1.0 address is never used on another version: the memory there is something else).
HostAddr SelectVersionAddress(HostAddr addr100, HostAddr addr110, HostAddr addr120);
// Why SelectVersionAddress gave 0, for the log.
const char* VersionRefusal();

// Zero-filled host memory that stands in for a host object that is not known on the running version, so
// reads of its fields give zero and writes go nowhere that matters.
HostAddr RefusedObjectSink();

}  // namespace kit

// One field of a host record, declared once with its offset (and a name where it is not given, for the log).
// A refused field reads as zero and ignores writes; its address is the zero-filled stand-in, so what is read
// through the address is zero too and never the record's real bytes.
template <class T>
struct HostField {
  uint32_t offset;
  Provenance provenance;
  const char* name = nullptr;

  HostAddr Addr(HostAddr record) const { return Usable() ? record + offset : kit::RefusedObjectSink(); }
  T Read(HostAddr record) const {
    if (!Usable()) return T{};
    return kit::Read<T>(record + offset);
  }
  void Write(HostAddr record, const T& value) const {
    if (Usable()) kit::Write<T>(record + offset, value);
  }
  // Element i of an array field whose elements are `stride` bytes apart.
  HostAddr At(HostAddr record, uint32_t i, uint32_t stride = sizeof(T)) const {
    return Usable() ? record + offset + i * stride : kit::RefusedObjectSink();
  }
  bool Usable() const {
    if (IsConfirmed(provenance) || kit::MayUse(provenance, name)) return true;
    if (name != nullptr) kit::ReportRefused(name, "unconfirmed");
    return false;
  }
};

// A host variable at a fixed 1.0 address, used as it stands on every version.
template <class T>
struct HostWord {
  HostAddr addr;
  const char* name;
  Provenance provenance;

  constexpr HostAddr Addr() const { return addr; }
  T Read() const {
    if (!Available()) return T{};
    return kit::Read<T>(addr);
  }
  void Write(const T& value) const {
    if (Available()) kit::Write<T>(addr, value);
  }
  bool Available() const {
    if (IsConfirmed(provenance) || kit::MayUse(provenance, name)) return true;
    kit::ReportRefused(name, "unconfirmed");
    return false;
  }
};

// A host variable reached through the version-selected table: its 1.0 address and, where known, those of 1.1
// and the Steam release. On a version whose address is not known it reads as zero and ignores writes, and
// the log names it once: the features that need it stay off there.
template <class T>
struct HostVar {
  HostAddr addr100;
  const char* name;
  Provenance provenance;
  HostAddr addr110 = 0;
  HostAddr addr120 = 0;

  // 0 when not available on the running version.
  HostAddr Addr() const {
    if (!IsConfirmed(provenance) && !kit::MayUse(provenance, name)) {
      kit::ReportRefused(name, "unconfirmed");
      return 0;
    }
    const HostAddr addr = kit::SelectVersionAddress(addr100, addr110, addr120);
    if (addr == 0) kit::ReportRefused(name, kit::VersionRefusal());
    return addr;
  }
  bool Available() const { return Addr() != 0; }
  // Available, asked without the log's line: for a caller that does without it in a way of its own.
  bool Known() const {
    return (IsConfirmed(provenance) || kit::MayUse(provenance, name)) &&
           kit::SelectVersionAddress(addr100, addr110, addr120) != 0;
  }
  T Read() const {
    const HostAddr addr = Addr();
    return addr ? kit::Read<T>(addr) : T{};
  }
  void Write(const T& value) const {
    if (const HostAddr addr = Addr()) kit::Write<T>(addr, value);
  }
};

// A host object (not a pointer to one) at a version-selected address. Where it is not available, Addr()
// answers a zero-filled stand-in, so field reads give zero instead of faulting.
struct HostObject {
  HostAddr addr100;
  const char* name;
  Provenance provenance;
  HostAddr addr110 = 0;
  HostAddr addr120 = 0;

  HostAddr Addr() const {
    const HostAddr addr = HostVar<uint8_t>{addr100, name, provenance, addr110, addr120}.Addr();
    return addr ? addr : kit::RefusedObjectSink();
  }
  bool Available() const { return HostVar<uint8_t>{addr100, name, provenance, addr110, addr120}.Available(); }
};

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
