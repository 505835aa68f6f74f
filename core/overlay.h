#pragma once
// The overlay: an immediate-mode GUI context drawn on the host's Direct3D 8 device.

// Creates the overlay's context on first use (only while no context is current).
void InitOverlayImGui();
// Starts an overlay frame: renderer, platform side, library, in that order.
void BeginOverlayFrame();
// Finishes the overlay frame and renders it.
void EndOverlayFrame();
// Whether the overlay's context exists (it is created on the first frame with queued images).
bool IsOverlayCreated();
// Before the host ends its device with RenderWare's engine: the overlay's objects on it are released and the overlay
// keeps no pointer to it (nothing without the overlay).
void ReleaseOverlayFromDevice();
// Once a new engine stands: the overlay draws on the host's new device, its font texture made there.
void MoveOverlayToHostDevice();
