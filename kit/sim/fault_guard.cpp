// The kit's fault guard in the simulated host: faults are C++ exceptions thrown by simulated routines.
#include "kit/fault_guard.h"

#include "sim/sim.h"

namespace kit {

bool CallGuarded(void (*call)(void* context), void* context) {
  try {
    call(context);
    return true;
  } catch (const sim::ProcessExit&) {
    throw;  // ending the process is not a fault
  } catch (...) {
    return false;
  }
}

}  // namespace kit
