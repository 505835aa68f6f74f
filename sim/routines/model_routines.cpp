// Model information (names, collision bounds, vehicle kinds, handling), the model-name lookup and the
// archive directory.
#include <strings.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>

#include "kit/host_records.h"
#include "kit/host_world.h"
#include "sim/state.h"
#include "sim/streaming.h"
#include "sim/world.h"

namespace sim::detail {
namespace {

constexpr int kModelCount = 5500;
constexpr uint32_t kModelInfoSize = 0x80;
constexpr uint32_t kCollisionSize = 0x30;
constexpr uint32_t kHandlingSize = 0xE0;
constexpr int kFirstObjectModel = 151, kLastObjectModel = 170;
constexpr uint8_t kModelInfoSimpleObject = 1;
// The ice-cream van of the deals game, the park table of the tables achievement, the taxi and the bus of the
// traffic swaps.
constexpr std::pair<int, const char*> kNamedModels[] = {{122, "mrwhoop"}, {160, "parktable1"}, {110, "taxi"}, {121, "bus"}};
// The bus is long and tall; the taxi wears yellow (car colour 3) in every pair.
constexpr int kBusModel = 121, kTaxiModel = 110;
constexpr uint8_t kTaxiColour = 3;
// Directory record: +0x00 entries, +0x04 capacity, +0x08 count; entries of 32 bytes: offset, size, name[24].
constexpr uint32_t kDirectoryCapacity = 256, kDirectoryEntrySize = 32, kDirectoryNameSize = 24;
// Special characters the simulated archive holds (stored without extension, as the host keeps them).
const char* const kArchiveNames[] = {"PLAYER", "PLAYERP", "ASUKA", "KENJI", "LUIGI", "MARIA", "MISTY", "TONY"};

// Copies a name into a fixed host field, cut to leave its terminator.
void CopyName(HostAddr field, const char* name, uint32_t size) {
  const size_t n = std::min<size_t>(std::strlen(name), size - 1);
  std::memcpy(kit::HostPtr(field), name, n);
  kit::Write<char>(field + static_cast<uint32_t>(n), '\0');
}

HostAddr ModelInfo(int id) {
  return kit::Read<HostAddr>(kModelInfoTableOperand.Read() + static_cast<uint32_t>(id) * 4);
}

int32_t VehicleKindOf(int id) {
  if (id >= 140 && id <= 143) return 1;  // boats
  if (id == 144) return 2;               // train
  if (id == 145) return 3;               // helicopter
  if (id == 146) return 4;               // plane
  if (id == 147) return 5;               // bike
  return 0;
}

// A vehicle model's class (+0x6C, a word the module does not read): its own number from 1 up, so that a read of it
// for the vehicle type shows.
constexpr uint32_t kVehicleClassOffset = 0x6C;
uint32_t VehicleClassOf(int id) { return 1 + static_cast<uint32_t>(id) % 10; }

HostAddr Collision(float halfX, float halfY, float halfZ) {
  const HostAddr collision = HeapAlloc(kCollisionSize, 4);
  const float min[3] = {-halfX, -halfY, -halfZ}, max[3] = {halfX, halfY, halfZ};
  std::memcpy(kit::HostPtr(kCollisionBoxMin.Addr(collision)), min, sizeof min);
  std::memcpy(kit::HostPtr(kCollisionBoxMax.Addr(collision)), max, sizeof max);
  return collision;
}

void DescribeModel(HostAddr info, const char* name, HostAddr collision) {
  CopyName(kModelInfoName.Addr(info), name, kModelInfoNameSize);
  kModelInfoCollision.Write(info, collision);
}

void WriteModels() {
  const HostAddr table = kModelInfoTableOperand.Read();
  char name[kModelInfoNameSize];
  for (int id = 0; id <= kLastObjectModel; ++id) {
    HostAddr info = ModelInfo(id);
    if (id >= kFirstObjectModel && info == 0) {  // object models are ours to add
      info = HeapAlloc(kModelInfoSize);
      kit::Write<uint32_t>(table + static_cast<uint32_t>(id) * 4, info);
      kModelInfoType.Write(info, kModelInfoSimpleObject);
      kit::Write<int16_t>(info + 0x24, static_cast<int16_t>(id));
    }
    const uint8_t type = kModelInfoType.Read(info);
    if (id == 0) {
      DescribeModel(info, "player", Collision(0.35f, 0.35f, 1.0f));
    } else if (type == kModelInfoPed) {
      std::snprintf(name, sizeof name, "ped%02d", id);
      DescribeModel(info, name, Collision(0.35f, 0.35f, 1.0f));
    } else if (type == kModelInfoVehicle) {
      const int32_t kind = VehicleKindOf(id);
      static const char* const kKindNames[] = {"car", "boat", "train", "heli", "plane", "bike"};
      std::snprintf(name, sizeof name, "%s%03d", kKindNames[kind], id);
      DescribeModel(info, name, id == kBusModel ? Collision(1.3f, 5.0f, 1.6f) : Collision(1.0f, 2.5f, 1.0f));
      kModelInfoVehicleType.Write(info, kind);
      kit::Write<uint32_t>(info + kVehicleClassOffset, VehicleClassOf(id));
      for (uint32_t pair = 0; pair < kModelInfoColourPairs; ++pair) {
        kit::Write<uint8_t>(kModelInfoColour1.Addr(info) + pair, static_cast<uint8_t>((id + 11 * pair) % 95));
        kit::Write<uint8_t>(kModelInfoColour2.Addr(info) + pair, static_cast<uint8_t>((2 * id + 7 * pair + 1) % 95));
        if (id == kTaxiModel) {
          kit::Write<uint8_t>(kModelInfoColour1.Addr(info) + pair, kTaxiColour);
          kit::Write<uint8_t>(kModelInfoColour2.Addr(info) + pair, kTaxiColour);
        }
      }
    } else {
      std::snprintf(name, sizeof name, "object%03d", id);
      DescribeModel(info, name, Collision(0.5f, 0.5f, 0.5f));
    }
  }
  // Models the module asks for by the host's own names.
  for (const auto& [id, own] : kNamedModels) CopyName(kModelInfoName.Addr(ModelInfo(id)), own, kModelInfoNameSize);
}

// Building models the world effects act on: a few of the host's trees and bushes, and the bridge's parts, intact
// and damaged (the damaged road decks shorter, the broken cables stumps).
struct BuildingModel {
  int id;
  const char* name;
  float halfX, halfY, halfZ;
};
constexpr BuildingModel kBuildingModels[] = {
    {245, "tree0245", 1.5f, 1.5f, 4.0f},          {281, "tree0281", 1.5f, 1.5f, 4.0f},
    {282, "bush0282", 1.0f, 1.0f, 1.0f},          {1415, "tree1415", 2.0f, 2.0f, 5.0f},
    {2014, "palm2014", 1.0f, 1.0f, 6.0f},         {3112, "bush3112", 1.2f, 1.2f, 1.2f},
    {1300, "NBBRIDGCABLS01", 1.0f, 1.0f, 15.0f},  {1301, "NBBRIDGFK2", 1.0f, 1.0f, 4.0f},
    {1302, "NBBRIDGERDB", 20.0f, 6.0f, 1.0f},     {1303, "DAMGBRIDGERDB", 8.0f, 6.0f, 1.0f},
    {1304, "NBBRIDGERDA", 20.0f, 6.0f, 1.0f},     {1305, "DAMGBBRIDGERDA", 8.0f, 6.0f, 1.0f},
    {1306, "LODRIDGCABLS01", 1.0f, 1.0f, 15.0f},  {1307, "LODRIDGFK2", 1.0f, 1.0f, 4.0f},
    {1308, "LODRIDGERDB", 20.0f, 6.0f, 1.0f},     {1309, "LODGBRIDGERDB", 8.0f, 6.0f, 1.0f},
    {1310, "LODRIDGERDA", 20.0f, 6.0f, 1.0f},     {1311, "LODGBBRIDGERDA", 8.0f, 6.0f, 1.0f},
};

void WriteBuildingModels() {
  const HostAddr table = kModelInfoTableOperand.Read();
  for (const BuildingModel& m : kBuildingModels) {
    const HostAddr info = HeapAlloc(kModelInfoSize);
    kit::Write<uint32_t>(table + static_cast<uint32_t>(m.id) * 4, info);
    kit::Write<int16_t>(info + 0x24, static_cast<int16_t>(m.id));
    DescribeModel(info, m.name, Collision(m.halfX, m.halfY, m.halfZ));
  }
}

HostAddr FindModelByName(HostAddr nameAddr, HostAddr outModelId) {
  const char* name = kit::HostPtr<const char>(nameAddr);
  const HostAddr table = kModelInfoTableOperand.Read();
  for (int id = 0; id < kModelCount; ++id) {
    const HostAddr info = kit::Read<HostAddr>(table + static_cast<uint32_t>(id) * 4);
    if (info == 0) continue;
    if (strncasecmp(kit::HostPtr<const char>(kModelInfoName.Addr(info)), name, kModelInfoNameSize) == 0) {
      if (outModelId != 0) kit::Write<int32_t>(outModelId, id);
      return info;
    }
  }
  return 0;
}

HostAddr Directory() {
  static const HostAddr directory = [] {
    const HostAddr record = HeapAlloc(12, 4);
    kit::Write<HostAddr>(record, HeapAlloc(kDirectoryCapacity * kDirectoryEntrySize, 4));
    kit::Write<uint32_t>(record + 4, kDirectoryCapacity);
    return record;
  }();
  return directory;
}

bool DirectoryFindEntry(HostAddr directory, HostAddr nameAddr, HostAddr outOffset, HostAddr outSize) {
  const char* name = kit::HostPtr<const char>(nameAddr);
  const HostAddr entries = kit::Read<HostAddr>(directory);
  const uint32_t count = kit::Read<uint32_t>(directory + 8);
  for (uint32_t i = 0; i < count; ++i) {
    const HostAddr entry = entries + i * kDirectoryEntrySize;
    if (strncasecmp(kit::HostPtr<const char>(entry + 8), name, kDirectoryNameSize) == 0) {
      kit::Write<uint32_t>(outOffset, kit::Read<uint32_t>(entry));
      kit::Write<uint32_t>(outSize, kit::Read<uint32_t>(entry + 4));
      return true;
    }
  }
  return false;
}

// Every model's name as the data files give it, kept at boot for a new game to build again.
std::map<int, std::array<char, kModelInfoNameSize>>& NamesAtStart() {
  static std::map<int, std::array<char, kModelInfoNameSize>> names;
  return names;
}

void KeepNamesAtStart() {
  for (int id = 0; id < kModelCount; ++id) {
    const HostAddr info = ModelInfo(id);
    if (info == 0) continue;
    std::array<char, kModelInfoNameSize>& name = NamesAtStart()[id];
    std::memcpy(name.data(), kit::HostPtr(kModelInfoName.Addr(info)), name.size());
  }
}

void BindModelRoutines() {
  WriteModels();
  WriteBuildingModels();
  KeepNamesAtStart();
  kArchiveDirectory.Write(Directory());
  uint32_t offset = 0;
  for (const char* name : kArchiveNames) {
    AddArchiveEntry(name, offset, 64);
    offset += 64;
  }
  kFindModelByName.Simulate(FindModelByName);
  kDirectoryFindEntry.Simulate(DirectoryFindEntry);
}

const BootStep kBoot{"model routines", &BindModelRoutines};

}  // namespace

void BuildModelInfoAgain() {
  for (const auto& [id, name] : NamesAtStart())
    std::memcpy(kit::HostPtr(kModelInfoName.Addr(ModelInfo(id))), name.data(), name.size());
  // The new game's player is made of model 0, which its start loads.
  LoadModel(0);
}

HostAddr HandlingRecord(int16_t model) {
  static std::map<int16_t, HostAddr> records;
  HostAddr& record = records[model];
  if (record == 0) record = HeapAlloc(kHandlingSize, 4);
  return record;
}

}  // namespace sim::detail

namespace sim {

void AddArchiveEntry(const std::string& name, uint32_t offset, uint32_t size) {
  const HostAddr directory = detail::Directory();
  const uint32_t count = kit::Read<uint32_t>(directory + 8);
  if (count >= detail::kDirectoryCapacity) return;
  const HostAddr entry = kit::Read<HostAddr>(directory) + count * detail::kDirectoryEntrySize;
  kit::Write<uint32_t>(entry, offset);
  kit::Write<uint32_t>(entry + 4, size);
  detail::CopyName(entry + 8, name.c_str(), detail::kDirectoryNameSize);
  kit::Write<uint32_t>(directory + 8, count + 1);
}

int32_t ModelByName(const std::string& name) {
  for (int id = 0; id < detail::kModelCount; ++id) {
    const HostAddr info = detail::ModelInfo(id);
    if (info != 0 && strncasecmp(kit::HostPtr<const char>(kModelInfoName.Addr(info)), name.c_str(),
                                 kModelInfoNameSize) == 0) {
      return id;
    }
  }
  return -1;
}

}  // namespace sim
