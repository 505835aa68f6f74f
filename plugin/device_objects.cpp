/*
 * Lets go of device-bound resources when the render engine shuts down, emptying the image queue
 * before any texture is released, and moves the overlay to the host's device when an engine
 * starts.
 */
#include "plugin/device_objects.h"

#include "core/models.h"
#include "core/overlay.h"
#include "core/queues.h"
#include "core/texture_swap.h"
#include "effects/screen_overlays.h"
#include "minigames/lawn/lawn_level.h"
#include "minigames/rhythm/highway.h"

HostAddr g_nShutdownRenderWareDest = 0;
HostAddr g_nInitialiseRenderWareDest = 0;

void OnRenderWareShutdown() {
  // Queued pictures name textures about to go.
  ClearQueuedImages();
  ReleaseOverlayFromDevice();
  ReleaseModelBuffers();
  ReleaseModelTextures();
  ReleaseSwapPictures();
  ReleaseGeoguessrPictures();
  ReleaseLawnPictures();
  ReleaseRhythmTextures();
}

void OnRenderWareStart() { MoveOverlayToHostDevice(); }
