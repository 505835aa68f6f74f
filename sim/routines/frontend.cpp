// The host's front-end settings at boot, and the audio calls that apply its two volumes.
#include "kit/host_frontend.h"
#include "sim/state.h"
#include "sim/world.h"

namespace sim::detail {
namespace {

void SetEffectsVolume(HostAddr, uint8_t volume) { Log().effectsVolumes.push_back(volume); }
void SetMusicVolume(HostAddr, uint8_t volume) { Log().musicVolumes.push_back(volume); }

void BootFrontEnd() {
  kMenuVibration.Write(0);
  kMenuVSync.Write(1);
  kMenuVSyncApplied.Write(1);
  kMenuFrameLimiter.Write(1);
  kMenuSubtitles.Write(1);
  kMenuSpeakers.Write(0);
  kMenuControlMethod.Write(0);
  kMenuAcoustics.Write(0);
  kMenuBrightness.Write(256);
  kMenuDrawDistance.Write(1.2f);
  kMenuSfxVolume.Write(102);
  kMenuMusicVolume.Write(102);
  kAudioSetEffectsVolume.Simulate(SetEffectsVolume);
  kAudioSetMusicVolume.Simulate(SetMusicVolume);
}

const BootStep kBoot{"front end", &BootFrontEnd};

}  // namespace
}  // namespace sim::detail
