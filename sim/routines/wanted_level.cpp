// The host's wanted-level cap as the game starts.
#include "kit/host_vars.h"
#include "sim/state.h"

namespace sim::detail {
namespace {

constexpr int32_t kBootMaxWantedLevel = 6;

void WriteWantedLevelCap() { kMaxWantedLevel.Write(kBootMaxWantedLevel); }

const BootStep kBoot{"wanted level", &WriteWantedLevelCap};

}  // namespace
}  // namespace sim::detail
