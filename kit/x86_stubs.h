#pragma once
// Machine code of the Windows trampolines, built as bytes for the address they will stand at, so they can be
// checked on any machine. 32-bit x86: pushad (60) / popad (61) save and restore the eight general-purpose
// registers around the worker's call. A jump stub lands inside a routine, whose next instructions may test flags
// set before the site, so every jump stub keeps EFLAGS too (pushfd 9C / popfd 9D, inside the registers' save).
// The kept-call stubs stand where the host makes a call, across which its code keeps no flags. The x87 state is
// not saved.
#include <cstdint>
#include <span>
#include <vector>

namespace kit::x86 {

// worker with registers saved, then jmp [savedDestination]: the host's callee starts with the host's own return
// address on top and its stack arguments where the host pushed them, whatever it takes and whoever pops them
std::vector<uint8_t> KeptCallStub(uint32_t at, uint32_t worker, uint32_t savedDestinationWord);
// pop the host's return address into the stub's own word, call [savedDestination] (the callee takes the host's
// registers and stack arguments as they stand), push the word back, worker with registers saved, ret: a kept call
// whose worker runs after the host's callee, whatever that takes (the callee's EAX goes back to the host)
std::vector<uint8_t> WorkerAfterCallStub(uint32_t at, uint32_t worker, uint32_t savedDestinationWord);
// worker with registers and flags saved, the displaced bytes (a leading E8/E9 keeps its target), jmp resume (none
// when resume is 0: the displaced bytes end the routine)
std::vector<uint8_t> JumpStub(uint32_t at, uint32_t worker, uint32_t site, std::span<const uint8_t> displaced,
                              uint32_t resume);
// worker(address of the first stack argument) with registers and flags saved, the displaced bytes, jmp resume
std::vector<uint8_t> StackArgumentJumpStub(uint32_t at, uint32_t worker, uint32_t site, std::span<const uint8_t> displaced,
                                           uint32_t resume);
// worker(address of the stack slot at [esp+offset] as the site sees it) with registers and flags saved, the
// displaced bytes, jmp resume
std::vector<uint8_t> StackSlotJumpStub(uint32_t at, uint32_t worker, uint32_t offset, uint32_t site,
                                       std::span<const uint8_t> displaced, uint32_t resume);
// EAX := worker(the dword at [esp+8] as the site sees it, ECX), the other registers and the flags saved, jmp
// resume: the worker does the displaced instructions' work itself
std::vector<uint8_t> EaxResultJumpStub(uint32_t at, uint32_t worker, uint32_t resume);
// worker(address of the call's first stack argument) with registers saved, then jmp [savedDestination]: a kept
// call whose worker may change the arguments the host's callee then takes
std::vector<uint8_t> StackArgumentsKeptCallStub(uint32_t at, uint32_t worker, uint32_t savedDestinationWord);
// a routine's first whole instructions, moved from its entry (position-independent: kit/x86_decoder.h), then jmp
// to the instruction after them: the host's own routine, reached past a jump written at its entry
std::vector<uint8_t> EntryReplayStub(uint32_t at, uint32_t entry, std::span<const uint8_t> displaced);

}  // namespace kit::x86
