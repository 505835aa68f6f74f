// Script commands that dress a ped in a named special character model from the archive.
#include <algorithm>
#include <cctype>
#include <map>

#include "kit/host_world.h"
#include "kit/script_commands.h"
#include "sim/script/runner.h"
#include "sim/state.h"
#include "sim/streaming.h"

namespace sim::script {
namespace {

struct SpecialModels {
  std::map<int32_t, std::string> asked, worn;  // by ped handle
};

SpecialModels& Specials() {
  static SpecialModels specials;
  return specials;
}

std::string UpperCase(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  return name;
}

// Through the host's own directory lookup, as the streamer finds the model's data.
bool InArchive(const std::string& name) {
  constexpr uint32_t kNameSize = 64;
  static const HostAddr text = detail::HeapAlloc(kNameSize, 4);
  static const HostAddr out = detail::HeapAlloc(8, 4);
  const size_t n = std::min<size_t>(name.size(), kNameSize - 1);
  std::copy_n(name.begin(), n, kit::HostPtr<char>(text));
  kit::Write<char>(text + static_cast<uint32_t>(n), '\0');
  return kDirectoryFindEntry(kArchiveDirectory.Read(), text, out, out + 4);
}

// A name the archive does not hold has no model to stream: a fault.
void RequestSpecialModel(HostAddr ped, const char* name) {
  Record(850, Entity{ped}, name);
  const HostAddr p = Resolve(ped, kPeds);
  if (p == 0) return;
  const std::string wanted = UpperCase(name ? name : "");
  if (!InArchive(wanted)) {
    ++Script().faults;
    return;
  }
  Specials().asked[ScriptHandle(p)] = wanted;
  detail::RequestSpecialModel(wanted);
}

// Only a model asked for and loaded since can be put on.
void ApplySpecialModel(HostAddr ped) {
  Record(851, Entity{ped});
  const HostAddr p = Resolve(ped, kPeds);
  if (p == 0) return;
  auto it = Specials().asked.find(ScriptHandle(p));
  if (it == Specials().asked.end() || !detail::IsSpecialModelLoaded(it->second)) {
    ++Script().faults;
    return;
  }
  Specials().worn[ScriptHandle(p)] = it->second;
}

void BindSpecialModelCommands() {
  kScriptPedRequestSpecialModel.Simulate(RequestSpecialModel);
  kScriptPedApplySpecialModel.Simulate(ApplySpecialModel);
}

const detail::BootStep kBoot{"script: special models", &BindSpecialModelCommands};

}  // namespace
}  // namespace sim::script

namespace sim {

std::string SpecialModelOf(HostAddr ped) {
  auto it = script::Specials().worn.find(ScriptHandle(ped));
  return it == script::Specials().worn.end() ? std::string() : it->second;
}

}  // namespace sim
