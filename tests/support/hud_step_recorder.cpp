#include "tests/support/hud_step_recorder.h"

namespace {
bool g_recording = false;
std::vector<std::string> g_calls;
}  // namespace

// Each wrapped entry point: recorded while a recorder lives, else the module's own.
#define TRENNIC_RECORD_CALL(mangled, name)                  \
  extern "C" void __real_##mangled();                       \
  extern "C" void __wrap_##mangled() {                      \
    if (!g_recording) return __real_##mangled();            \
    g_calls.emplace_back(name);                             \
  }

TRENNIC_RECORD_CALL(_Z28HoldForcedDistributionCamerav, "HoldForcedDistributionCamera")
TRENNIC_RECORD_CALL(_Z30HoldDistributionMinigameCamerav, "HoldDistributionMinigameCamera")
TRENNIC_RECORD_CALL(_Z19UpdateSpeedrunTimerv, "UpdateSpeedrunTimer")
TRENNIC_RECORD_CALL(_Z10UpdatePongv, "UpdatePong")
TRENNIC_RECORD_CALL(_Z11UpdateSnakev, "UpdateSnake")
TRENNIC_RECORD_CALL(_Z17UpdateLawnDefencev, "UpdateLawnDefence")
TRENNIC_RECORD_CALL(_Z12UpdateTetrisv, "UpdateTetris")
TRENNIC_RECORD_CALL(_Z24UpdateForcedDistributionv, "UpdateForcedDistribution")
TRENNIC_RECORD_CALL(_Z26UpdateDistributionMinigamev, "UpdateDistributionMinigame")
TRENNIC_RECORD_CALL(_Z16UpdateRhythmGamev, "UpdateRhythmGame")
TRENNIC_RECORD_CALL(_Z14ShowRewardMenuv, "ShowRewardMenu")
TRENNIC_RECORD_CALL(_Z23UpdateAchievementPopupsv, "UpdateAchievementPopups")
TRENNIC_RECORD_CALL(_Z14UpdateGodEventv, "UpdateGodEvent")
TRENNIC_RECORD_CALL(_Z16DrawEntityLabelsv, "DrawEntityLabels")

extern "C" void __real__ZN13QuakeMovement7DrawHudEf(float scale);
extern "C" void __wrap__ZN13QuakeMovement7DrawHudEf(float scale) {
  if (!g_recording) return __real__ZN13QuakeMovement7DrawHudEf(scale);
  g_calls.emplace_back("QuakeMovement::DrawHud");
}
extern "C" void __real__Z12UpdateVotingb(bool drawWindow);
extern "C" void __wrap__Z12UpdateVotingb(bool drawWindow) {
  if (!g_recording) return __real__Z12UpdateVotingb(drawWindow);
  g_calls.emplace_back(drawWindow ? "UpdateVoting(true)" : "UpdateVoting(false)");
}

namespace testing_support {

HudStepRecorder::HudStepRecorder() {
  g_calls.clear();
  g_recording = true;
}
HudStepRecorder::~HudStepRecorder() { g_recording = false; }
const std::vector<std::string>& HudStepRecorder::Calls() const { return g_calls; }
void HudStepRecorder::Clear() { g_calls.clear(); }
void HudStepRecorder::Record(const std::string& call) { g_calls.push_back(call); }

}  // namespace testing_support
