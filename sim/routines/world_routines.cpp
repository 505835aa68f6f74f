// The host's wanted level, game clock, weather, map loader, host matrices and vehicle damage records.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kit/files.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/host_vehicles.h"
#include "kit/host_world.h"
#include "kit/pools.h"
#include "sim/physics.h"
#include "sim/script/script_world.h"
#include "sim/state.h"
#include "sim/world.h"
#include "sim/traffic.h"
#include "sim/world_state.h"

namespace sim {
namespace detail {
namespace {

constexpr uint32_t kWantedRecordSize = 0x200;
// The damage record: the engine byte at +0x04, the four wheel bytes at +0x05, the six door bytes at +0x09 (bonnet,
// boot, front left and right, rear left and right), two bits of status per light at +0x10, four bits a panel at +0x14.
constexpr uint32_t kDamageEngine = 0x04, kDamageWheels = 0x05, kDamageDoors = 0x09, kDamageLights = 0x10,
                   kDamagePanels = 0x14;
constexpr uint32_t kDoorCount = 6;
constexpr uint8_t kWheelMissing = 2, kDoorMissing = 3;
// An engine above kEngineDraining takes 2 health a frame from a live car above kEngineFireHealth, with no floor: an
// even whole number stops on it, any other health just below it. A live car below that health burns, and blows up
// once it has burned kBurnsBeforeBlowingUpMs of game time.
constexpr uint8_t kEngineWrecked = 250, kEngineDraining = 225;
constexpr float kEngineDrainPerFrame = 2.0f, kEngineFireHealth = 250.0f;
constexpr float kBurnsBeforeBlowingUpMs = 5000.0f;
// The time step counts fiftieths of a second.
constexpr float kMsPerTimeStep = 20.0f;
constexpr uint8_t kStatusWrecked = 5;
constexpr int32_t kCarKind = 0;
constexpr int32_t kBootMsPerGameMinute = 1000;

// The game time at which the clock last moved on, as the host keeps it.
uint32_t g_lastClockTick = 0;

int32_t GetLightStatus(HostAddr damage, int32_t light) {
  if (light < 0 || light > 3) return 0;
  return static_cast<int32_t>((kit::Read<uint32_t>(damage + kDamageLights) >> (light * 2)) & 3);
}

void SetLightStatus(HostAddr damage, int32_t light, int32_t status) {
  if (light < 0 || light > 3) return;
  uint32_t bits = kit::Read<uint32_t>(damage + kDamageLights);
  bits = (bits & ~(3u << (light * 2))) | ((static_cast<uint32_t>(status) & 3u) << (light * 2));
  kit::Write(damage + kDamageLights, bits);
}

// The map files in the pools, known by the file they open: the `IPL` lines of the level file, which the game placed
// at its start (read at the loader's first call, as the game folder then stands), then each one placed since.
std::vector<std::filesystem::path> g_placedIpls;
bool g_levelIplsRead = false;

std::filesystem::path FileOpened(const std::string& name) {
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::weakly_canonical(kit::ResolvePath(name), ec);
  return ec ? kit::ResolvePath(name) : file;
}

void ReadLevelIpls() {
  g_levelIplsRead = true;
  std::string level;
  if (!kit::ReadWholeFile("data/gta3.dat", level)) return;
  std::istringstream lines(level);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string keyword, name;
    if (words >> keyword >> name && keyword == "IPL") g_placedIpls.push_back(FileOpened(name));
  }
}

// The game reads through a failed handle when the file is missing, and puts a placed file's instances into the
// pools again without a full check: both are faults here, and neither places anything.
void LoadIplFile(HostAddr fileName) {
  const std::string name = kit::HostPtr<const char>(fileName);
  World().loadedIpls.push_back(name);
  if (!g_levelIplsRead) ReadLevelIpls();
  const std::filesystem::path file = FileOpened(name);
  if (!kit::FileExists(name) || std::ranges::find(g_placedIpls, file) != g_placedIpls.end()) {
    ++World().iplFaults;
    return;
  }
  g_placedIpls.push_back(file);
}

// The game's routine only sets statuses: the first wheel and the six doors missing, the lights and panels back to 0,
// the engine at 250. Nothing of it shows by itself; the engine then drains the car and sets it burning.
void DamageAllParts(HostAddr damage) {
  World().wreckedDamageRecords.push_back(damage);
  kit::Write<uint8_t>(damage + kDamageWheels, kWheelMissing);
  for (uint32_t door = 0; door < kDoorCount; ++door) kit::Write<uint8_t>(damage + kDamageDoors + door, kDoorMissing);
  kit::Write<uint32_t>(damage + kDamageLights, 0);
  kit::Write<uint32_t>(damage + kDamagePanels, 0);
  kit::Write<uint8_t>(damage + kDamageEngine, kEngineWrecked);
}

bool IsLiveCar(HostAddr vehicle) {
  return kVehicleKind.Read(vehicle) == kCarKind && EntityStatus(vehicle) != kStatusWrecked;
}

void BindWorldRoutines() {
  kMsPerGameMinute.Write(kBootMsPerGameMinute);
  kWeatherForced.Write(-1);  // none forced
  kClockHours.Write(12);
  kSetWantedLevel.Simulate([](HostAddr wanted, int32_t level) {
    World().wantedLevelsAsked.push_back(level);
    kWantedLevel.Write(wanted, std::clamp(level, 0, kMaxWantedLevel.Read()));
  });
  kSetMaxWantedLevel.Simulate([](int32_t level) { kMaxWantedLevel.Write(level); });
  g_placedIpls.clear();
  g_levelIplsRead = false;
  kLoadIplFile.Simulate(LoadIplFile);
  kMatrixConstruct.Simulate([](HostAddr matrix) {
    std::memset(kit::HostPtr(matrix), 0, kHostMatrixSize);
    ++World().matricesBuilt;
  });
  kMatrixAssign.Simulate([](HostAddr matrix, HostAddr source) {
    std::memmove(kit::HostPtr(matrix), kit::HostPtr(source), 64);
    return matrix;
  });
  kMatrixDestroy.Simulate([](HostAddr) { ++World().matricesDestroyed; });
  kDamageAllParts.Simulate(DamageAllParts);
  kSetLightStatus.Simulate(SetLightStatus);
  kGetLightStatus.Simulate(GetLightStatus);
}

const BootStep kBoot{"world routines", &BindWorldRoutines};

}  // namespace

void AttachWantedRecord(HostAddr ped) {
  if (ped != 0 && kPedWanted.Read(ped) == 0) kPedWanted.Write(ped, HeapAlloc(kWantedRecordSize, 4));
}

// The clock runs by game time: a minute every MsPerGameMinute game milliseconds since it last moved or was set.
// The game divides by the minute's length in every update: one of 0 ms would crash it.
void AdvanceGameClock() {
  const int32_t msPerMinute = kMsPerGameMinute.Read();
  const uint32_t now = kTimeInMilliseconds.Read();
  if (msPerMinute == 0) ++Log().clockFaults;
  if (msPerMinute <= 0) {
    g_lastClockTick = now;
    return;
  }
  while (now - g_lastClockTick >= static_cast<uint32_t>(msPerMinute)) {
    g_lastClockTick += static_cast<uint32_t>(msPerMinute);
    int minutes = kClockMinutes.Read() + 1, hours = kClockHours.Read();
    if (minutes >= 60) {
      minutes = 0;
      hours = (hours + 1) % 24;
    }
    kClockMinutes.Write(static_cast<uint8_t>(minutes));
    kClockHours.Write(static_cast<uint8_t>(hours));
  }
}

void PassGameClock(int32_t minutes) {
  const int32_t total = kClockHours.Read() * 60 + kClockMinutes.Read() + minutes;
  constexpr int32_t kDay = 24 * 60;
  World().daysPassed += total / kDay;
  kClockHours.Write(static_cast<uint8_t>(total % kDay / 60));
  kClockMinutes.Write(static_cast<uint8_t>(total % 60));
}

void SetGameClock(int32_t hours, int32_t minutes) {
  kClockHours.Write(static_cast<uint8_t>(hours));
  kClockMinutes.Write(static_cast<uint8_t>(minutes));
  g_lastClockTick = kTimeInMilliseconds.Read();
}

// The game keeps each burning car's time in the car (where is not known): here by handle, so that a car made in the
// slot of one that burned starts from nothing.
std::unordered_map<int32_t, float> g_burningMs;

// Each unpaused frame: a live car whose engine is past draining loses 2 health; one below 250 burns, and once it has
// burned 5000 ms of time steps the game blows it up. A car that stops burning (mended) starts its time again.
void ProcessDamagedEngines() {
  const float stepMs = kTimeStep.Read() * kMsPerTimeStep;
  std::unordered_map<int32_t, float> burning;
  VehiclePool().ForEach([&](HostAddr vehicle) {
    if (!IsLiveCar(vehicle)) return;
    const uint8_t engine = kit::Read<uint8_t>(kVehicleDamage.Addr(vehicle) + kDamageEngine);
    const float health = kVehicleHealth.Read(vehicle);
    if (engine > kEngineDraining && health > kEngineFireHealth) kVehicleHealth.Write(vehicle, health - kEngineDrainPerFrame);
    if (!EngineBurns(vehicle)) return;
    const int32_t handle = ScriptHandle(vehicle);
    const float burned = g_burningMs[handle] + stepMs;
    burning[handle] = burned;
    if (burned >= kBurnsBeforeBlowingUpMs) BlowUpCar(vehicle);
  });
  g_burningMs = std::move(burning);
}
}  // namespace detail

bool EngineBurns(HostAddr vehicle) {
  return detail::IsLiveCar(vehicle) && kVehicleHealth.Read(vehicle) < detail::kEngineFireHealth;
}

WorldState& World() {
  static WorldState state;
  return state;
}

int32_t LightStatus(HostAddr vehicle, int light) { return detail::GetLightStatus(kVehicleDamage.Addr(vehicle), light); }

}  // namespace sim
