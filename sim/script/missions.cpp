// Script commands on missions, big messages, credits and the save menu.
#include "kit/script_commands.h"
#include "sim/script/runner.h"
#include "sim/state.h"

namespace sim::script {
namespace {

void BindMissionCommands() {
  kScriptMissionPassedSignal.Simulate([](int32_t value) {
    Record(916, value);
    Script().passedSignals.push_back(value);
  });
  kScriptPrintBig.Simulate([](const char* key, int32_t ms, int32_t style) {
    Record(186, key, ms, style);
    Script().bigMessages.push_back({key ? key : "", -1, ms, style});
  });
  kScriptPrintWithNumberBig.Simulate([](const char* key, int32_t number, int32_t ms, int32_t style) {
    Record(483, key, number, ms, style);
    Script().bigMessages.push_back({key ? key : "", number, ms, style});
  });
  kScriptFailMission.Simulate([] {
    Record(1116);
    if (Script().missionRunning) ++Script().missionsFailed;
    Script().missionRunning = false;
  });
  kScriptLoadMission.Simulate([](int32_t mission) {
    Record(1047, mission);
    Script().missionsStarted.push_back(mission);
    Script().missionRunning = true;
  });
  kScriptRollCredits.Simulate([] {
    Record(1076);
    Script().creditsRolling = true;
  });
  kScriptQueryD.Simulate([] {
    Record(745);
    return Script().missionRunning;
  });
  kScriptOpenSaveMenu.Simulate([] {
    Record(984);
    ++Script().saveMenusOpened;
  });
}

const detail::BootStep kBoot{"script: missions", &BindMissionCommands};

}  // namespace
}  // namespace sim::script
