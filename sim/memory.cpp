// Host memory: one contiguous 4 GiB reservation with only the host's regions mapped, zero-filled; pages cost only
// when touched.
#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>

#include "sim/cutscenes.h"
#include "sim/device/device.h"
#include "sim/game_audio.h"
#include "sim/replay.h"
#include "sim/script/script_world.h"
#include "sim/sim.h"
#include "sim/state.h"
#include "sim/streaming.h"
#include "sim/world.h"
#include "sim/world_state.h"

namespace sim::detail {

// Sets up the simulated host's address space, answers which ranges of it may be read or written,
// hands out its heap, and gathers the fault counters the other modules keep. ReserveMemory has to
// come before any access through the base it passes to SetMemoryBase. The page protections and the
// later range checks both come from kMappedRegions, so they agree on what exists. HeapAlloc moves
// a top kept in the shared State and never touches the memory itself. HostFaults and
// ClearHostFaults work on one set of counters, the first reading and the second zeroing them.
void ReserveMemory() {
  constexpr size_t kSize = size_t{1} << 32;
  // The whole space reserved without access, then only the host's regions opened: an address outside them
  // faults here as it would in the game, instead of reading zeros.
  void* p = mmap(nullptr, kSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) {
    std::fprintf(stderr, "simulated host: cannot reserve 4 GiB of address space\n");
    std::abort();
  }
  auto* base = static_cast<std::byte*>(p);
  // mprotect wants a page-aligned address, so each region must start on a page boundary. It works
  // in whole pages, so an end inside a page opens the rest of that page too.
  for (const Region& r : kMappedRegions) {
    if (mprotect(base + r.start, r.end - r.start, PROT_READ | PROT_WRITE) != 0) {
      std::fprintf(stderr, "simulated host: cannot map 0x%08X-0x%08X\n", r.start, r.end);
      std::abort();
    }
  }
  // The base is published last, once every region is open.
  SetMemoryBase(base);
}

// The range must lie wholly inside one region, whose end is exclusive; one that runs across two
// adjoining regions is refused. The end is computed in 64 bits so it cannot wrap: 0xFFFFFFF0 plus
// 0x20 gives 0x100000010, past every 32-bit end, instead of 0x10.
bool Mapped(HostAddr addr, uint32_t size) {
  const uint64_t end = uint64_t{addr} + size;
  for (const Region& r : kMappedRegions)
    if (addr >= r.start && end <= r.end) return true;
  return false;
}

HostAddr HeapAlloc(uint32_t size, uint32_t align) {
  State& s = S();
  // Rounds the top up to the alignment, which must be a power of two for the mask to work. With
  // the top at 0x1005 and an alignment of 16, 0x1014 is masked to 0x1010; a size of 0x20 then
  // leaves the top at 0x1030.
  HostAddr at = (s.heapTop + align - 1) & ~(align - 1);
  // A block may end exactly at kHeapEnd.
  if (at + size > kHeapEnd) {
    std::fprintf(stderr, "simulated host: host heap exhausted\n");
    std::abort();
  }
  s.heapTop = at + size;
  return at;
}

}  // namespace sim::detail


namespace sim {

bool HostReadable(HostAddr addr, uint32_t size) { return detail::Mapped(addr, size); }

bool HostWritable(HostAddr addr, uint32_t size) {
  const uint64_t end = uint64_t{addr} + size;
  // A range that overlaps the code by even one byte is refused. ReserveMemory opens every region
  // for reading and writing, so this test, not the page protection, tells code from data.
  return detail::Mapped(addr, size) && (end <= detail::kCodeStart || addr >= detail::kCodeEnd);
}

std::vector<FaultCount> HostFaults() {
  // A snapshot of the counters, taken afresh on each call; reading them resets nothing.
  const FaultCount all[] = {
      {"stale or foreign script handles and script faults", Script().faults},
      {"script fires started with no free fire", Script().fireFaults},
      {"models set or created before they are loaded", EntityRoutines().faults},
      {"peds warped near their leader with none, or after they were removed", EntityRoutines().goneFaults},
      {"weapon info outside its table", Log().weaponInfoFaults},
      {"entities added to the world twice", Log().worldAddFaults},
      {"water queries past the water table's edge", Log().waterQueryFaults},
      {"wheel readings beyond a wheel's reach", Log().wheelFaults},
      {"radar blips added with every trace in use", Script().blipFaults},
      {"entities created into a full pool", Script().poolFaults},
      {"host routines called off the game thread", kit::detail::OffGameThreadCalls()},
      {"textures bound that RenderWare does not have", Log().textureBindFaults},
      {"missions launched outside the main script's count", Script().missionCountFaults},
      {"script commands past the game's last (1154)", Script().missingCommandFaults},
      {"game minutes of 0 ms in the clock's update", Log().clockFaults},
      {"repairs of a vehicle that is no automobile", Log().repairFaults},
      {"hydraulics steps on a vehicle that is no automobile", Log().hydraulicsFaults},
      {"map files missing or placed a second time", World().iplFaults},
      {"the player taken out of the world with a deleted vehicle (the play lost)", Log().playersLost},
      {"deleted vehicles naming a ped who has gone in a seat", Log().staleOccupantFaults},
      {"helicopters or planes deleted that the game's tables keep", Log().aircraftDeleted},
      {"cutscenes cleared before their mission started them", Cutscenes().clearedBeforeStart},
      {"fades given a direction that is neither in nor out", Fade().stuckFades},
      {"missing text keys of 17 characters or more", Log().textKeyOverflows},
      {"game routines and script commands called where the game is torn down", kit::detail::BarredCalls()},
      {"new games asked out of play or at the game's first start", Log().newGamesOutOfPlay},
      {"calls on a Direct3D device that RenderWare ended, or on its objects", EndedDeviceCalls()},
      {"radio services that read the player's missing vehicle for a mission's station", Audio().missingVehicleReads},
      {"replay playbacks started outside the game's process", Replays().outsideProcess},
      {"replay playbacks started where the game's own replay would start none", Replays().pastGuards},
  };
  std::vector<FaultCount> counted;
  // Zero counts are dropped and the table's order is kept, so an empty result means no counter has
  // moved since the last clear.
  for (const FaultCount& f : all)
    if (f.count != 0) counted.push_back(f);
  return counted;
}

// Must cover every counter in the HostFaults table: one added there but not here would carry its
// count past a clear. The lines follow the table's order, which makes the two easy to compare.
void ClearHostFaults() {
  Script().faults = 0;
  Script().fireFaults = 0;
  EntityRoutines().faults = 0;
  EntityRoutines().goneFaults = 0;
  Log().weaponInfoFaults = 0;
  Log().worldAddFaults = 0;
  Log().waterQueryFaults = 0;
  Log().wheelFaults = 0;
  Script().blipFaults = 0;
  Script().poolFaults = 0;
  kit::detail::ClearOffGameThreadCalls();
  Log().textureBindFaults = 0;
  Script().missionCountFaults = 0;
  Script().missingCommandFaults = 0;
  Log().clockFaults = 0;
  Log().repairFaults = 0;
  Log().hydraulicsFaults = 0;
  World().iplFaults = 0;
  Log().playersLost = 0;
  Log().staleOccupantFaults = 0;
  Log().aircraftDeleted = 0;
  Cutscenes().clearedBeforeStart = 0;
  Fade().stuckFades = 0;
  Log().textKeyOverflows = 0;
  kit::detail::ClearBarredCalls();
  Log().newGamesOutOfPlay = 0;
  ClearEndedDeviceCalls();
  Audio().missingVehicleReads = 0;
  Replays().outsideProcess = 0;
  Replays().pastGuards = 0;
}

}  // namespace sim
