// The host's wanted-level cap: 6 as the game starts; only the game's scripts set it again (a mission's cap), and
// nothing of the game resets it, not a new game or a restart: a load gives back the one its save holds.
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "sim/script/script_world.h"
#include "sim/state.h"

namespace sim {
namespace detail {
namespace {

constexpr int32_t kBootMaxWantedLevel = 6;

void WriteWantedLevelCap() { kMaxWantedLevel.Write(kBootMaxWantedLevel); }

const BootStep kBoot{"wanted level", &WriteWantedLevelCap};

}  // namespace
}  // namespace detail

void SetMaxWantedLevelByScript(int32_t level) { kSetMaxWantedLevel(level); }

}  // namespace sim
