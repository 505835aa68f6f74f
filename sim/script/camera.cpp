// Script commands on the camera, markers and cutscene frames.
#include "kit/script_commands.h"
#include "sim/cutscenes.h"
#include "sim/game_audio.h"
#include "sim/script/runner.h"
#include "sim/state.h"

namespace sim::script {
namespace {

void BindCameraCommands() {
  kScriptRestoreCamera.Simulate([] {
    Record(883);
    ++Script().cameraRestores;
  });
  kScriptMenuCmdA.Simulate([](float x, float y, float z, float size) {
    Record(929, x, y, z, size);
    Script().markers.push_back({x, y, z, size});
  });
  // RESTORE_CAMERA: a camera restore, which lets a script's near clip go.
  kScriptFrameCmdB.Simulate([] {
    Record(346);
    Script().frameCommands[346] = {};
    detail::RestoreCamera();
  });
  kScriptFrameCmdC.Simulate([] {
    Record(746);
    Script().frameCommands[746] = {};
    detail::ClearCutscene();
  });
  kScriptFrameCmdD.Simulate([](int32_t ms, int32_t direction) {
    Record(362, ms, direction);
    Script().frameCommands[362] = {ms, direction};
    ScreenFade& fade = Fade();
    fade.ms = ms;
    fade.direction = direction;
    fade.stuck = direction != kFadeOut && direction != kFadeIn;
    if (fade.stuck) ++fade.stuckFades;
    // The camera's fade-in raises both of the audio's fade volumes again.
    if (direction == kFadeIn) Audio().effectsFadeVolume = Audio().musicFadeVolume = kFullFadeVolume;
  });
}

const detail::BootStep kBoot{"script: camera", &BindCameraCommands};

}  // namespace
}  // namespace sim::script
