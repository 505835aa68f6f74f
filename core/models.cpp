#include "core/models.h"

void ReleaseModelBuffers() {}
