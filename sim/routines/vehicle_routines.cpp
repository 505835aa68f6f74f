// The host's routines over vehicles.
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

#include "kit/host_records.h"
#include "kit/host_sites.h"
#include "kit/host_vars.h"
#include "kit/host_vehicles.h"
#include "kit/pools.h"
#include "sim/state.h"
#include "sim/world.h"

namespace sim::detail {
namespace {

constexpr uint32_t kVehicleRed = 0xD22D2D;

// A strong colour of the hue (degrees), 0xRRGGBB.
uint32_t HueColour(float degrees) {
  const float h = std::fmod(degrees, 360.0f) / 60.0f;
  const float v = 220.0f, low = 50.0f, x = low + (v - low) * (1.0f - std::abs(std::fmod(h, 2.0f) - 1.0f));
  const int sector = static_cast<int>(h);
  const float rgb[6][3] = {{v, x, low}, {x, v, low}, {low, v, x}, {low, x, v}, {x, low, v}, {v, low, x}};
  const float* c = rgb[sector % 6];
  return static_cast<uint32_t>(c[0]) << 16 | static_cast<uint32_t>(c[1]) << 8 | static_cast<uint32_t>(c[2]);
}

// The repair is logged and resets the automobile's damage record: engine, wheels, doors, lights and panels whole
// again, so a wrecked engine drains no more (the health is the caller's to give back). It is the automobile's: on a
// boat or any other kind the game would write an automobile's damage record into that vehicle's own data.
void VehicleFix(HostAddr vehicle) {
  Log().vehicleFixes.push_back(vehicle);
  if (kVehicleKind.Read(vehicle) != 0) {
    ++Log().repairFaults;
    return;
  }
  // The record's engine byte +0x04, four wheel bytes, six door bytes; the lights' word +0x10, the panels' +0x14.
  constexpr uint32_t kEngine = 0x04, kPartBytes = 11, kLights = 0x10, kPanels = 0x14;
  const HostAddr damage = kVehicleDamage.Addr(vehicle);
  std::memset(kit::HostPtr(damage + kEngine), 0, kPartBytes);
  kit::Write<uint32_t>(damage + kLights, 0);
  kit::Write<uint32_t>(damage + kPanels, 0);
}

void VehicleDriverUpdate(HostAddr vehicle, uint32_t value) {
  RecordEvent("host VehicleDriverUpdate");
  Log().driverUpdates.push_back({vehicle, value});
}

// An intact tyre of the wheel bursts; a missing wheel stays missing.
void VehicleBurstTyre(HostAddr vehicle, int32_t wheel) {
  Log().tyreBursts.push_back({vehicle, wheel});
  if (wheel < 0 || wheel > 3) return;
  const HostAddr status = kVehicleWheelStatus.Addr(vehicle) + static_cast<uint32_t>(wheel);
  if (kit::Read<uint8_t>(status) == kWheelIntact) kit::Write(status, kWheelBurst);
}

// The damage record's wheel bytes, where the vehicle's wheel status lies within it.
void SetWheelStatus(HostAddr damage, int32_t wheel, int32_t status) {
  if (wheel < 0 || wheel > 3) return;
  const uint32_t within = kVehicleWheelStatus.Addr(0) - kVehicleDamage.Addr(0);
  kit::Write<uint8_t>(damage + within + static_cast<uint32_t>(wheel), static_cast<uint8_t>(status));
}

// The host keeps what is near the player: a vehicle within this distance of his ped (or with no player).
constexpr float kPhantomKeepDistance = 30.0f;
bool EntityTestForPhantom(HostAddr vehicle) {
  const HostAddr player = PlayerPed();
  if (player == 0) return true;
  const Vec3 a = EntityPosition(vehicle), b = EntityPosition(player);
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz <= kPhantomKeepDistance * kPhantomKeepDistance;
}

// Upside down while the vehicle's up axis points below the horizon.
bool VehicleIsUpsideDown(HostAddr vehicle) {
  return kit::Read<float>(kEntityMatrix.Addr(vehicle) + kMatrixUp + 8) < 0.0f;
}

// Entry 0 is the simulated host's own vehicle red; the others go round the hues, 137.5 degrees apart.
void WriteCarColourTable() {
  const HostAddr table = kCarColourTable.Addr();
  for (uint32_t i = 0; i < kCarColourCount; ++i) {
    const uint32_t rgb = i == 0 ? kVehicleRed : HueColour(static_cast<float>(i) * 137.5f);
    const uint8_t entry[4] = {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255};
    std::memcpy(kit::HostPtr(table + i * kCarColourSize), entry, sizeof entry);
  }
}

void BindVehicleRoutines() {
  WriteCarColourTable();
  kVehicleFix.Simulate(VehicleFix);
  kVehicleDriverUpdate.Simulate(VehicleDriverUpdate);
  kVehicleIsUpsideDown.Simulate(VehicleIsUpsideDown);
  kEntityTestForPhantom.Simulate(EntityTestForPhantom);
  kSetWheelStatus.Simulate(SetWheelStatus);
  // One implementation for every entity's slot, as the other slots have (only vehicles are handed to it).
  const HostAddr burst = HeapAlloc(16);
  kVehicleBurstTyre.SimulateAt(burst, VehicleBurstTyre);
  for (uint8_t type = 0; type < 5; ++type)
    kit::Write<HostAddr>(EntityMethodTable(type) + kVehicleBurstTyre.slot * 4, burst);
}

const BootStep kBoot{"vehicle routines", &BindVehicleRoutines};

}  // namespace

namespace {
uint32_t TableColour(uint8_t index) {
  const uint8_t* rgb = kit::HostPtr<uint8_t>(kCarColourTable.Addr() + index * kCarColourSize);
  return 0xFF000000u | static_cast<uint32_t>(rgb[0]) << 16 | static_cast<uint32_t>(rgb[1]) << 8 | rgb[2];
}

// One colour of a model's paint, as `SetVehicleColour` treats each: painted anew only when the index differs from
// the one last painted (or never painted yet in this run).
void RepaintColour(std::unordered_map<int16_t, uint32_t>& paints, int16_t model, HostAddr info,
                   const HostField<uint8_t>& painted, uint8_t index) {
  if (paints.count(model) != 0 && painted.Read(info) == index) return;
  paints[model] = TableColour(index);
  painted.Write(info, index);
}
}  // namespace

VehiclePaint PaintVehicle(HostAddr vehicle) {
  // The paint of each model as the game keeps it in the model's materials, where the facts do not say: each
  // colour's ARGB.
  static std::unordered_map<int16_t, uint32_t> firstPaints, secondPaints;
  const int16_t model = kEntityModelIndex.Read(vehicle);
  const HostAddr info = kit::Read<HostAddr>(kModelInfoTableOperand.Read() + static_cast<uint32_t>(model) * 4);
  const uint8_t first = kVehicleColour1.Read(vehicle), second = kVehicleColour2.Read(vehicle);
  if (info == 0) return {TableColour(first), TableColour(second)};
  RepaintColour(firstPaints, model, info, kModelInfoPaintedColour1, first);
  RepaintColour(secondPaints, model, info, kModelInfoPaintedColour2, second);
  return {firstPaints[model], secondPaints[model]};
}

void RunVehicleDriverUpdates() {
  const uint32_t now = kTimeInMilliseconds.Read();
  VehiclePool().ForEach([&](HostAddr vehicle) {
    const HostAddr driver = kVehicleDriver.Read(vehicle);
    const auto& site = driver == 0 ? kVehicleDriverSites[2] : driver == PlayerPed() ? kVehicleDriverSites[0] : kVehicleDriverSites[1];
    RunSite(site, vehicle, now);
  });
}

}  // namespace sim::detail
