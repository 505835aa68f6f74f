// Trampolines of the simulated host: closures that do in C++ what the Windows stubs do in machine code.
// Registers do not exist here, so "saving them" is nothing; the order of worker, displaced work and
// continuation is the same, and each call of a worker goes into the host's event log.
#include "kit/trampolines.h"

#include <string>
#include <vector>

#include "kit/device.h"
#include "sim/world.h"

namespace kit {

HostAddr KeptCallTrampoline(const HostSite<void()>& site, void (*worker)(), const HostAddr* savedDestination) {
  if (!MayInstallAt(site)) return 0;
  const char* name = site.name;
  return ModuleClosure(std::function<void()>([=] {
                         sim::RecordEvent(std::string("worker ") + name);
                         worker();
                         const detail::HostContinuationScope hostsOwn;
                         CallAt<void>(*savedDestination, name);
                       }),
                       name);
}

HostAddr CallThenReturnTrampoline(const HostSite<void()>& site, void (*worker)(), const HostAddr* savedDestination) {
  return KeptCallTrampoline(site, worker, savedDestination);
}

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

HostAddr StackSlotJumpTrampoline(const HostJumpSite<void(HostAddr slot)>& site, uint32_t,
                                 void (*worker)(HostAddr slot)) {
  if (!MayInstallAt(site)) return 0;
  const char* name = site.name;
  return ModuleClosure(std::function<void(HostAddr)>([=](HostAddr slot) {
                         sim::RecordEvent(std::string("worker ") + name);
                         worker(slot);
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

HostAddr TextureBindTrampoline(const HostJumpSite<void(void* device, uint32_t stage, void* texture)>& site,
                               void (*worker)(), void** texture) {
  if (!MayInstallAt(site)) return 0;
  return ModuleClosure(std::function<void(void*, uint32_t, void*)>([=](void* device, uint32_t stage, void* bound) {
                         *texture = bound;
                         sim::RecordEvent(std::string("worker ") + site.name);
                         worker();
                         const detail::HostContinuationScope hostsOwn;
                         DeviceSetTexture(static_cast<D3DDevice*>(device), stage,
                                          static_cast<D3DTexture*>(*texture));  // the displaced call
                       }),
                       site.name);
}

HostAddr TailTrampoline(const HostJumpSite<void()>& site, void (*worker)()) {
  if (!MayInstallAt(site)) return 0;
  const char* name = site.name;
  return ModuleClosure(std::function<void()>([=] {
                         sim::RecordEvent(std::string("worker ") + name);
                         worker();
                       }),
                       name);
}

}  // namespace kit
