#include "kit/x86_stubs.h"

namespace kit::x86 {
namespace {

class Emitter {
 public:
  explicit Emitter(uint32_t at) : at_(at) {}
  Emitter& Bytes(std::initializer_list<uint8_t> b) {
    code_.insert(code_.end(), b);
    return *this;
  }
  Emitter& Word(uint32_t w) {
    for (int i = 0; i < 4; ++i) code_.push_back(static_cast<uint8_t>(w >> (8 * i)));
    return *this;
  }
  // E8 / E9 with a displacement from the instruction's end.
  Emitter& Branch(uint8_t opcode, uint32_t target) {
    code_.push_back(opcode);
    return Word(target - (Here() + 4));
  }
  Emitter& SavedCall(uint32_t worker) { return Bytes({0x60}).Branch(0xE8, worker).Bytes({0x61}); }
  // pushad, pushfd ... popfd, popad: a jump lands inside a routine, whose next instructions may test the flags of
  // the ones before the site (the worker's code changes them).
  Emitter& SaveRegistersAndFlags() { return Bytes({0x60, 0x9C}); }
  Emitter& RestoreRegistersAndFlags() { return Bytes({0x9D, 0x61}); }
  Emitter& FlagsSavedCall(uint32_t worker) {
    return SaveRegistersAndFlags().Branch(0xE8, worker).RestoreRegistersAndFlags();
  }
  // Host instructions moved here from `site`: a leading near call or jump keeps its absolute target.
  Emitter& Displaced(uint32_t site, std::span<const uint8_t> bytes) {
    if (bytes.size() >= 5 && (bytes[0] == 0xE8 || bytes[0] == 0xE9)) {
      const uint32_t rel = bytes[1] | bytes[2] << 8 | bytes[3] << 16 | static_cast<uint32_t>(bytes[4]) << 24;
      Branch(bytes[0], site + 5 + rel);
      code_.insert(code_.end(), bytes.begin() + 5, bytes.end());
    } else {
      code_.insert(code_.end(), bytes.begin(), bytes.end());
    }
    return *this;
  }
  std::vector<uint8_t> Done() { return std::move(code_); }

 private:
  uint32_t Here() const { return at_ + static_cast<uint32_t>(code_.size()); }
  uint32_t at_;
  std::vector<uint8_t> code_;
};

}  // namespace

std::vector<uint8_t> KeptCallStub(uint32_t at, uint32_t worker, uint32_t savedDestinationWord) {
  return Emitter(at).SavedCall(worker).Bytes({0xFF, 0x25}).Word(savedDestinationWord).Done();
}

std::vector<uint8_t> WorkerAfterCallStub(uint32_t at, uint32_t worker, uint32_t savedDestinationWord) {
  // The return address waits in the word after the code; the host reaches the site from one thread, never from
  // inside its own callee.
  const uint32_t returnWord = at + 26;
  return Emitter(at)
      .Bytes({0x8F, 0x05})  // pop dword [returnWord]
      .Word(returnWord)
      .Bytes({0xFF, 0x15})  // call dword [savedDestination]
      .Word(savedDestinationWord)
      .Bytes({0xFF, 0x35})  // push dword [returnWord]
      .Word(returnWord)
      .SavedCall(worker)
      .Bytes({0xC3})
      .Word(0)
      .Done();
}

std::vector<uint8_t> JumpStub(uint32_t at, uint32_t worker, uint32_t site, std::span<const uint8_t> displaced,
                              uint32_t resume) {
  Emitter e(at);
  e.FlagsSavedCall(worker).Displaced(site, displaced);
  // A site that resumes nowhere displaced the routine's own exit: those bytes return to its caller.
  if (resume != 0) e.Branch(0xE9, resume);
  return e.Done();
}

std::vector<uint8_t> StackArgumentJumpStub(uint32_t at, uint32_t worker, uint32_t site, std::span<const uint8_t> displaced,
                                           uint32_t resume) {
  return StackSlotJumpStub(at, worker, 4, site, displaced, resume);  // past the return address
}

std::vector<uint8_t> StackSlotJumpStub(uint32_t at, uint32_t worker, uint32_t offset, uint32_t site,
                                       std::span<const uint8_t> displaced, uint32_t resume) {
  Emitter e(at);
  e.SaveRegistersAndFlags();
  // lea eax, [esp + 0x24 + offset]: past the saved registers and flags
  const uint32_t disp = 0x24 + offset;
  if (disp < 0x80) {
    e.Bytes({0x8D, 0x44, 0x24, static_cast<uint8_t>(disp)});
  } else {
    e.Bytes({0x8D, 0x84, 0x24}).Word(disp);
  }
  return e.Bytes({0x50})  // push eax
      .Branch(0xE8, worker)
      .Bytes({0x83, 0xC4, 0x04})  // add esp, 4
      .RestoreRegistersAndFlags()
      .Displaced(site, displaced)
      .Branch(0xE9, resume)
      .Done();
}

std::vector<uint8_t> EaxResultJumpStub(uint32_t at, uint32_t worker, uint32_t resume) {
  return Emitter(at)
      .SaveRegistersAndFlags()
      .Bytes({0x51})                    // push ecx
      .Bytes({0xFF, 0x74, 0x24, 0x30})  // push dword [esp+0x30]: the site's [esp+8], past 32 + 4 + 4 bytes
      .Branch(0xE8, worker)
      .Bytes({0x83, 0xC4, 0x08})        // add esp, 8
      .Bytes({0x89, 0x44, 0x24, 0x20})  // mov [esp+0x20], eax: the saved EAX (above the flags), which popad restores
      .RestoreRegistersAndFlags()
      .Branch(0xE9, resume)
      .Done();
}

std::vector<uint8_t> StackArgumentsKeptCallStub(uint32_t at, uint32_t worker, uint32_t savedDestinationWord) {
  return Emitter(at)
      .Bytes({0x60})                    // pushad
      .Bytes({0x8D, 0x44, 0x24, 0x24})  // lea eax, [esp+0x24]: past the saved registers and the return address
      .Bytes({0x50})                    // push eax
      .Branch(0xE8, worker)
      .Bytes({0x83, 0xC4, 0x04})  // add esp, 4
      .Bytes({0x61})              // popad
      .Bytes({0xFF, 0x25})
      .Word(savedDestinationWord)
      .Done();
}

std::vector<uint8_t> EntryReplayStub(uint32_t at, uint32_t entry, std::span<const uint8_t> displaced) {
  Emitter e(at);
  for (uint8_t b : displaced) e.Bytes({b});
  return e.Branch(0xE9, entry + static_cast<uint32_t>(displaced.size())).Done();
}

}  // namespace kit::x86
