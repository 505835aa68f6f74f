#include "tests/support/hud_step_recorder.h"

#include <array>
#include <memory>
#include <utility>

#include "tests/support/routine_stand_in.h"

namespace {

std::vector<std::string> g_calls;

// The HUD step's neighbours that take nothing, by their rows in the module's routine table.
constexpr std::array kNeighbours = {
    "HoldForcedDistributionCamera", "HoldDistributionMinigameCamera", "UpdateSpeedrunTimer", "UpdatePong",
    "UpdateSnake", "UpdateLawnDefence", "UpdateTetris", "UpdateForcedDistribution", "UpdateDistributionMinigame",
    "UpdateRhythmGame", "ShowRewardMenu", "UpdateAchievementPopups", "UpdateGodEvent", "DrawEntityLabels"};

// One function per index, because a bare pointer carries no state to tell the slots apart:
// RecordNeighbour<2> logs "UpdateSpeedrunTimer".
template <size_t I>
void RecordNeighbour() {
  g_calls.emplace_back(kNeighbours[I]);
}
void RecordQuakeHud(float) { g_calls.emplace_back("QuakeMovement::DrawHud"); }
void RecordVoting(bool drawWindow) { g_calls.emplace_back(drawWindow ? "UpdateVoting(true)" : "UpdateVoting(false)"); }

using testing_support::RoutineStandIn;

template <class Indices>
struct NeighbourStandIns;
template <size_t... I>
struct NeighbourStandIns<std::index_sequence<I...>> {
  // Built in place from temporaries, as RoutineStandIn can be neither copied nor moved.
  std::array<RoutineStandIn<void()>, sizeof...(I)> all{RoutineStandIn<void()>{kNeighbours[I], &RecordNeighbour<I>}...};
};

struct StandIns {
  NeighbourStandIns<std::make_index_sequence<kNeighbours.size()>> neighbours;
  RoutineStandIn<void(float)> quakeHud{"QuakeMovement::DrawHud", &RecordQuakeHud};
  RoutineStandIn<void(bool)> voting{"UpdateVoting", &RecordVoting};
};
std::unique_ptr<StandIns> g_standIns;

}  // namespace

namespace testing_support {

HudStepRecorder::HudStepRecorder() {
  g_calls.clear();
  g_standIns = std::make_unique<StandIns>();
}
// Puts the previous routines back in their slots; the log stays until the next recorder clears it.
HudStepRecorder::~HudStepRecorder() { g_standIns.reset(); }
// The live log, not a snapshot: later calls and Clear() change what the reference shows.
const std::vector<std::string>& HudStepRecorder::Calls() const { return g_calls; }
void HudStepRecorder::Clear() { g_calls.clear(); }
void HudStepRecorder::Record(const std::string& call) { g_calls.push_back(call); }

}  // namespace testing_support
