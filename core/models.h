#pragma once
// 3D models drawn in the host's 3D pass.
#include "kit/device.h"

// Releases the vertex and index buffers of every cached model (the device is about to be reset).
void ReleaseModelBuffers();
// Bracket one 3D pass with the view and projection the host last set; models are drawn only after true.
bool BeginModelRendering(kit::D3DMatrix view, kit::D3DMatrix projection);
void EndModelRendering();
