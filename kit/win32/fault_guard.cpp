// The guarded host call on Windows. mingw has no __try/__except, so the nearest sound equivalent: a vectored
// exception handler that, for a fault raised while a guarded call runs, resumes the guarded thread at the
// guard's recovery point with the stack pointer the guard saved. The abandoned frames are host code only (the
// host's text printer), which holds nothing of ours to unwind.
//
// The handler sees every exception of every thread of the game. It reads two plain words and the thread's id
// and passes anything else on at once: no thread-local storage (mingw emulates it with calls that may
// allocate), no lock, no allocation.
#include <windows.h>

#include <cstdint>

#include "kit/fault_guard.h"

extern "C" {
// Set by the guard's entry: the stack pointer to resume with, 0 outside a guarded call.
volatile uint32_t trennic_guard_esp = 0;
int trennic_guarded_call(void (*call)(void*), void* context, volatile uint32_t* savedEsp);
void trennic_guard_recover();
}

// int trennic_guarded_call(call, context, savedEsp): 1 when the call returned, 0 when it faulted.
asm(R"(
    .intel_syntax noprefix
    .text
    .globl _trennic_guarded_call
    .globl _trennic_guard_recover
_trennic_guarded_call:
    push ebp
    push ebx
    push esi
    push edi
    mov eax, [esp + 28]
    mov [eax], esp
    push dword ptr [esp + 24]
    call dword ptr [esp + 24]
    add esp, 4
    mov eax, 1
    jmp 1f
_trennic_guard_recover:
    xor eax, eax
1:
    pop edi
    pop esi
    pop ebx
    pop ebp
    ret
    .att_syntax prefix
)");

namespace kit {
namespace {

// The thread inside the guarded call; a fault of any other thread is none of the guard's business.
volatile DWORD g_guardedThread = 0;

LONG CALLBACK GuardHandler(EXCEPTION_POINTERS* info) {
  const uint32_t esp = trennic_guard_esp;
  if (esp == 0 || ::GetCurrentThreadId() != g_guardedThread) return EXCEPTION_CONTINUE_SEARCH;
  const DWORD code = info->ExceptionRecord->ExceptionCode;
  const bool fault = code == EXCEPTION_ACCESS_VIOLATION || code == EXCEPTION_ILLEGAL_INSTRUCTION ||
                     code == EXCEPTION_INT_DIVIDE_BY_ZERO || code == EXCEPTION_STACK_OVERFLOW ||
                     code == EXCEPTION_ARRAY_BOUNDS_EXCEEDED || code == EXCEPTION_PRIV_INSTRUCTION;
  if (!fault) return EXCEPTION_CONTINUE_SEARCH;
  info->ContextRecord->Esp = esp;
  info->ContextRecord->Eip = static_cast<DWORD>(reinterpret_cast<uintptr_t>(&trennic_guard_recover));
  return EXCEPTION_CONTINUE_EXECUTION;
}

}  // namespace

bool CallGuarded(void (*call)(void* context), void* context) {
  static PVOID handler = AddVectoredExceptionHandler(1, GuardHandler);
  (void)handler;
  // Guards nest on the one thread that prints: the inner one saves and restores the outer.
  const uint32_t outer = trennic_guard_esp;
  g_guardedThread = ::GetCurrentThreadId();
  const int returned = trennic_guarded_call(call, context, &trennic_guard_esp);
  trennic_guard_esp = outer;
  return returned != 0;
}

}  // namespace kit
