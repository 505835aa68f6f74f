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
