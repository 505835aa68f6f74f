// Trampolines of the simulated host: closures that do in C++ what the Windows stubs do in machine code.
// Registers do not exist here, so "saving them" is nothing; the order of worker, displaced work and
// continuation is the same, and each call of a worker goes into the host's event log.
#include "kit/trampolines.h"

#include <string>
#include <vector>

#include "kit/device.h"
#include "sim/world.h"

namespace kit {

namespace backend {

void RecordWorker(const char* name) { sim::RecordEvent(std::string("worker ") + name); }

HostAddr EntryTrampoline(HostAddr entry, uint32_t, const char* name) {
  detail::Routine own;
  if (!detail::FindRoutine(entry, own)) {
    ReportRefused(name, "without a routine of the simulated host's at its entry");
    return 0;
  }
  own.name = name;
  return detail::RegisterHostThunk(own);
}

}  // namespace backend

HostAddr JumpTrampoline(const HostJumpSite<void()>& site, void (*worker)()) {
  if (!MayInstallAt(site)) return 0;
  // The displaced instructions are replayed as the simulated host's own code at the site (a call among them with
  // the arguments the host gave it); the simulated host's code after the site does the rest of what they did.
  const char* name = site.name;
  return ModuleClosure(std::function<void()>([=] {
                         const detail::DisplacedCode displaced = detail::t_displacedCode;
                         sim::RecordEvent(std::string("worker ") + name);
                         worker();
                         const detail::HostContinuationScope hostsOwn;
                         if (displaced.code != nullptr && *displaced.signature == typeid(void()))
                           (*static_cast<const std::function<void()>*>(displaced.code))();
                       }),
                       name);
}

HostAddr StackArgumentJumpTrampoline(const HostJumpSite<void(HostAddr firstArgument)>& site,
                                     void (*worker)(HostAddr firstArgument)) {
  if (!MayInstallAt(site)) return 0;
  const char* name = site.name;
  return ModuleClosure(std::function<void(HostAddr)>([=](HostAddr firstArgument) {
                         sim::RecordEvent(std::string("worker ") + name);
                         worker(firstArgument);
                       }),
                       name);
}

HostAddr EaxResultJumpTrampoline(const HostJumpSite<uint32_t(uint32_t stackWord, uint32_t ecx)>& site,
                                 uint32_t (*worker)(uint32_t stackWord, uint32_t ecx)) {
  if (!MayInstallAt(site)) return 0;
  const char* name = site.name;
  return ModuleClosure(std::function<uint32_t(uint32_t, uint32_t)>([=](uint32_t stackWord, uint32_t ecx) {
                         sim::RecordEvent(std::string("worker ") + name);
                         return worker(stackWord, ecx);
                       }),
                       name);
}

}  // namespace kit
