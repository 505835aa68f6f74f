// The host's cheat routines, the radio's retune, the front-end sounds and the screen's frame limit that the options page reaches.
#include <string>

#include "kit/host_cheats.h"
#include "kit/host_radio.h"
#include "kit/host_records.h"
#include "sim/state.h"
#include "sim/world.h"

namespace sim::detail {
namespace {

constexpr int32_t kBootFrameLimit = 30;

// Each cheat is recorded by name; the simulated world has nothing for it to change.
void BindCheat(const HostFunction<void()>& cheat) {
  const char* name = cheat.name;
  cheat.Simulate([name] {
    RecordEvent(std::string("host ") + name);
    Log().cheats.emplace_back(name);
  });
}

void BindOptionsRoutines() {
  for (const HostFunction<void()>* cheat :
       {&kCheatWeapon, &kCheatHealth, &kCheatTank, &kCheatBlowUpCars, &kCheatChangePlayer, &kCheatMayhem,
        &kCheatEverybodyAttacksPlayer, &kCheatWeaponsForAll, &kCheatFastTime, &kCheatSlowTime, &kCheatMoney,
        &kCheatArmour, &kCheatWantedLevelUp, &kCheatWantedLevelDown, &kCheatSunnyWeather, &kCheatCloudyWeather,
        &kCheatRainyWeather, &kCheatFoggyWeather, &kCheatFastWeather, &kCheatOnlyRenderWheels,
        &kCheatChittyChittyBangBang, &kCheatStrongGrip, &kCheatNastyLimbs}) {
    BindCheat(*cheat);
  }
  kRadioRetune.Simulate([](HostAddr) {
    RecordEvent("host RadioRetune");
    ++Log().radioRetunes;
  });
  kAudioReportFrontendSound.Simulate([](HostAddr, int32_t, int32_t sound, float) { Log().frontendSounds.push_back(sound); });
  kScreenFrameLimit.Write(kScreenRecord, kBootFrameLimit);
}

const BootStep kBoot{"options routines", &BindOptionsRoutines};

}  // namespace
}  // namespace sim::detail
