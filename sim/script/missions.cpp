// Script commands on missions, big messages, credits and the save menu.
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/script_commands.h"
#include "sim/script/runner.h"
#include "sim/sim.h"
#include "sim/state.h"

namespace sim::script {
namespace {

constexpr uint32_t kScriptRecordSize = 0x88;
HostAddr g_mainScript = 0, g_missionScript = 0;
// The mission whose marker the player stands in, for the scripts' next run without a mission; -1 none.
int32_t g_nMarkerMission = -1;

// A running mission puts its script at the head of the host's running-script list and sets the on-mission flag and
// the game's running-mission byte; its end takes them back. The main script runs from boot to the end.
void SetMissionRunning(bool running) {
  Script().missionRunning = running;
  kRunningScripts.Write(running ? g_missionScript : g_mainScript);
  kOnMissionFlag.Write(running ? 1 : 0);
  kAlreadyRunningAMissionScript.Write(running ? 1 : 0);
}

void MakeRunningScripts() {
  g_mainScript = detail::HeapAlloc(kScriptRecordSize, 4);
  g_missionScript = detail::HeapAlloc(kScriptRecordSize, 4);
  kScriptNext.Write(g_missionScript, g_mainScript);
  kScriptIsMission.Write(g_missionScript, 1);
  SetMissionRunning(false);
}

void BindMissionCommands() {
  MakeRunningScripts();
  // The host's mission-pass path runs inside the command: it passes the autosave point.
  kScriptMissionPassedSignal.Simulate([](int32_t value) {
    Record(916, value);
    Script().passedSignals.push_back(value);
    ReachAutosaveTrigger();
  });
  kScriptPrintBig.Simulate([](const char* key, int32_t ms, int32_t style) {
    Record(186, key, ms, style);
    Script().bigMessages.push_back({key ? key : "", -1, ms, style});
  });
  kScriptPrintWithNumberBig.Simulate([](const char* key, int32_t number, int32_t ms, int32_t style) {
    Record(483, key, number, ms, style);
    Script().bigMessages.push_back({key ? key : "", number, ms, style});
  });
  // Only asks: the mission's record ends when the scripts next run (EndFailedMission).
  kScriptFailMission.Simulate([] {
    Record(1116);
    kFailCurrentMission.Write(1);
  });
  // Into the game's one mission space: over a mission whose record still runs it would overwrite that record's code.
  kScriptLoadMission.Simulate([](int32_t mission) {
    Record(1047, mission);
    if (Script().missionRunning) {
      ++Script().faults;
      return;
    }
    Script().missionsStarted.push_back(mission);
    SetMissionRunning(true);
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

namespace sim {

void StartMissionAsPlayerAtScriptsRun(int32_t mission) { script::g_nMarkerMission = mission; }

bool StartMissionAsPlayer(int32_t mission) {
  if (Script().missionRunning) return false;
  Script().missionsStarted.push_back(mission);
  script::SetMissionRunning(true);
  return true;
}

}  // namespace sim

namespace sim::detail {

// Who clears the fail byte while no mission runs is not known of the game; here nothing does: it waits, and the
// next mission to run is failed at the scripts' first run after it started.
void StartMissionInMarker() {
  if (script::g_nMarkerMission < 0 || Script().missionRunning) return;
  StartMissionAsPlayer(script::g_nMarkerMission);
  script::g_nMarkerMission = -1;
}

void EndFailedMission() {
  if (kFailCurrentMission.Read() == 0 || !Script().missionRunning) return;
  kFailCurrentMission.Write(0);
  if (Script().missionIgnoresFail) return;
  ++Script().missionsFailed;
  script::SetMissionRunning(false);
}

}  // namespace sim::detail
