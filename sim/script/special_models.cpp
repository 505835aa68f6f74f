// Script commands that dress a ped in a named special character model from the archive.
#include <algorithm>
#include <cctype>
#include <map>

#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "kit/script_commands.h"
#include "sim/script/runner.h"
#include "sim/state.h"
#include "sim/streaming.h"
#include "sim/world.h"

namespace sim::script {
namespace {

struct AskedModel {
  std::string name;
  int32_t model;  // the model 850 took: 0 for the player, else the ped's own
};

struct SpecialModels {
  std::map<int32_t, AskedModel> asked;  // by ped handle
  std::map<int32_t, std::string> worn;  // by ped handle
};

SpecialModels& Specials() {
  static SpecialModels specials;
  return specials;
}

std::string UpperCase(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  return name;
}

std::string LowerCase(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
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

// As the game's special-model request: the same name is a plain request; another name is written over the model's
// own (for good: the old name can no longer be found), its loaded data removed and the model requested again.
void RenameModel(int32_t model, const std::string& lowerName) {
  const HostAddr info = kit::Read<HostAddr>(kModelInfoTableOperand.Read() + static_cast<uint32_t>(model) * 4);
  if (info == 0) return;
  char* name = kit::HostPtr<char>(kModelInfoName.Addr(info));
  if (lowerName == name) {
    if (!IsModelLoaded(model)) detail::RequestRenamedModel(model);
    return;
  }
  const size_t n = std::min<size_t>(lowerName.size(), kModelInfoNameSize - 1);
  std::copy_n(lowerName.begin(), n, name);
  name[n] = '\0';
  detail::RequestRenamedModel(model);
}

// A name the archive does not hold has no model to stream: a fault. The player's request renames model 0, another
// ped's his own model.
void RequestSpecialModel(HostAddr ped, const char* name) {
  Record(850, Entity{ped}, name);
  const HostAddr p = Resolve(ped, kPeds);
  if (p == 0) return;
  const std::string wanted = UpperCase(name ? name : "");
  if (!InArchive(wanted)) {
    ++Script().faults;
    return;
  }
  const int32_t model = p == PlayerPed() ? 0 : kEntityModelIndex.Read(p);
  Specials().asked[ScriptHandle(p)] = {wanted, model};
  RenameModel(model, LowerCase(wanted));
  detail::RequestSpecialModel(wanted);
}

// Only a model asked for, and loaded since, can be put on: the game makes a null clump of an unloaded one.
void ApplySpecialModel(HostAddr ped) {
  Record(851, Entity{ped});
  const HostAddr p = Resolve(ped, kPeds);
  if (p == 0) return;
  auto it = Specials().asked.find(ScriptHandle(p));
  if (it == Specials().asked.end() || !IsModelLoaded(it->second.model)) {
    ++Script().faults;
    return;
  }
  Specials().worn[ScriptHandle(p)] = it->second.name;
}

void BindSpecialModelCommands() {
  kScriptPedRequestSpecialModel.Simulate(RequestSpecialModel);
  kScriptPedApplySpecialModel.Simulate(ApplySpecialModel);
}

const detail::BootStep kBoot{"script: special models", &BindSpecialModelCommands};

}  // namespace
}  // namespace sim::script

namespace sim {

void detail::ForgetSpecialModels() {
  script::Specials().asked.clear();
  script::Specials().worn.clear();
}

std::string SpecialModelOf(HostAddr ped) {
  auto it = script::Specials().worn.find(ScriptHandle(ped));
  return it == script::Specials().worn.end() ? std::string() : it->second;
}

}  // namespace sim
