// The mission loader, and the mend for what some effects leave in a save.
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "menu/menu_engine.h"
#include "trainer/menu_actions.h"
#include "trainer/menu_pages.h"

namespace {

// Radar blips the save keeps: the first records, and the kind the blip effects leave behind.
constexpr uint32_t kSavedRadarBlips = 32;
constexpr int16_t kLargeBlipKind = 15;

}  // namespace

// The row index is the mission number, past the host's named missions too.
void StartMissionFromList() {
  const int mission = MenuActivatedRowIndex();
  if (mission >= 0) ScriptStartMission(mission);
}

// The large blips some effects leave are kept in the save; this takes them off the radar again.
void FixPermanentSaveAlterations() {
  if (!kRadarBlips.Available()) return;
  const HostAddr blips = kRadarBlips.Addr();
  for (uint32_t i = 0; i < kSavedRadarBlips; ++i) {
    const HostAddr blip = blips + i * kRadarBlipSize;
    if (kRadarBlipKind.Read(blip) == kLargeBlipKind) kRadarBlipActive.Write(blip, 0);
  }
}
