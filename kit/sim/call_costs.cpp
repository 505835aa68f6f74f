// The kit's call scopes on the simulated host: the time they cover is the simulated host's profile to count.
#include "kit/host_calls.h"
#include "sim/profile.h"

namespace kit::detail {

thread_local bool t_costing = false;

void EnterCall(bool module) { sim::detail::EnterCall(module); }
void EnterHostContinuation() { sim::detail::EnterHostContinuation(); }
void LeaveCall() { sim::detail::LeaveCall(); }

}  // namespace kit::detail
