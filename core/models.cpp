#include "core/models.h"

// The models, their buffers and the pass's state block come with the 3D models; until then the pass runs open.
void ReleaseModelBuffers() {}
bool BeginModelRendering(kit::D3DMatrix, kit::D3DMatrix) { return true; }
void EndModelRendering() {}
