#pragma once
// 3D models drawn in the host's 3D pass.

// Releases the vertex and index buffers of every cached model (the device is about to be reset).
void ReleaseModelBuffers();
