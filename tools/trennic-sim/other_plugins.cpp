/*
 * Redirects chosen game call sites to small closures that stand in for other plug-ins.
 * NoteGamesCalls has to run before a site is patched, because the destinations it stores are the
 * baseline the report compares with. AddOtherPlugin then chains a closure in front of whatever the
 * site names at that moment, and PrintOtherPlugins reads the site again to tell who holds it now.
 */
#include "tools/trennic-sim/other_plugins.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "kit/code_writer.h"
#include "kit/host_sites.h"
#include "sim/world.h"

namespace runner {
namespace {

const std::map<std::string, const HostSite<void()>*>& Sites() {
  static const std::map<std::string, const HostSite<void()>*> sites{
      {"FrameSite", &kFrameSite},           {"GameProcessSite", &kGameProcessSite},
      {"PostRenderSite", &kPostRenderSite}, {"TimedDecaySite", &kTimedDecaySite},
      {"EntityScalingSite", &kEntityScalingSite}, {"RestartSite", &kRestartSite},
      {"PoolsShutDownSite", &kPoolsShutDownSite},
  };
  return sites;
}

struct OtherPlugin {
  std::string site;
  HostAddr own = 0;       // its code
  HostAddr previous = 0;  // what the call named when it came
  int runs = 0;
};
// Never moved once made: each plug-in's code keeps its record's address.
std::vector<std::unique_ptr<OtherPlugin>>& Plugins() {
  static std::vector<std::unique_ptr<OtherPlugin>> plugins;
  return plugins;
}
std::map<std::string, HostAddr>& GamesCalls() {
  static std::map<std::string, HostAddr> calls;
  return calls;
}

}  // namespace

bool IsOtherPluginSite(const std::string& site) { return Sites().count(site) != 0; }

void NoteGamesCalls() {
  for (const auto& [name, site] : Sites()) GamesCalls()[name] = kit::BranchDestination(site->addr);
}

std::string AddOtherPlugin(const std::string& site, bool jump) {
  for (const auto& p : Plugins())
    if (p->site == site) return "a plug-in's call stands at " + site + " already";
  // at() throws on an unknown name, so callers check IsOtherPluginSite first, as the script parser
  // does.
  const HostSite<void()>& at = *Sites().at(site);
  auto plugin = std::make_unique<OtherPlugin>();
  OtherPlugin* self = plugin.get();
  self->site = site;
  self->own = kit::ModuleClosure(std::function<void()>([self] {
                                   ++self->runs;
                                   sim::RecordEvent("other plug-in " + self->site);
                                   // Read through the record at run time, so it may be filled in
                                   // after the closure is made.
                                   kit::CallAt<void>(self->previous, self->site.c_str());
                                 }),
                                 "OtherPlugin");
  // Must be read before the patch below; afterwards it would give the closure's own address, and
  // the closure would call itself without end.
  self->previous = kit::BranchDestination(at.addr);
  if (jump) kit::InstallJump(at.addr, self->own);
  else kit::InstallCall(at.addr, self->own);
  Plugins().push_back(std::move(plugin));
  return {};
}

void PrintOtherPlugins(std::ostream& out) {
  for (const auto& p : Plugins()) {
    const HostAddr now = kit::BranchDestination(Sites().at(p->site)->addr);
    // Whatever is neither this closure nor the noted destination counts as the module.
    const char* calls = now == p->own ? "the plug-in" : now == GamesCalls()[p->site] ? "the game's routine" : "the module";
    out << "plugin " << p->site << " ran " << p->runs << ", the site calls " << calls << std::endl;
  }
}

}  // namespace runner
