// The music manager's radio: which station plays for the player, asked once a frame after the radar.
#include "kit/host_radio.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "sim/state.h"
#include "sim/world.h"

namespace sim::detail {
namespace {

constexpr int16_t kPoliceCarModel = 96;
constexpr uint8_t kStationCount = 9, kPoliceRadio = 10, kNoRadio = 11;

bool RadioVehicleCheck(HostAddr, HostAddr vehicle) { return kEntityModelIndex.Read(vehicle) == kPoliceCarModel; }

// On foot nothing plays; a police car plays the police radio, any other vehicle its own station.
uint8_t RadioStationChoice(HostAddr musicManager) {
  RecordEvent("host RadioStationChoice");
  const HostAddr ped = PlayerPed();
  const HostAddr vehicle = ped != 0 ? VehicleSatIn(ped) : 0;
  if (vehicle == 0) return kNoRadio;
  if (RadioVehicleCheck(musicManager, vehicle)) return kPoliceRadio;
  return kVehicleRadioStation.Read(vehicle);
}

void BindMusicRoutines() {
  kRadioVehicleCheck.Simulate(RadioVehicleCheck);
  kRadioStationChoice.Simulate(RadioStationChoice);
}

const BootStep kBoot{"music routines", &BindMusicRoutines};

}  // namespace

uint8_t RadioStationOfModel(int16_t model) { return static_cast<uint8_t>(model % kStationCount); }

void ChooseRadioStation() { Log().radioStation = kRadioStationChoice(kMusicManager.Addr()); }

}  // namespace sim::detail
