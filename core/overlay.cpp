#include "core/overlay.h"

void InitOverlayImGui() {}
void EndOverlayFrame() {}
bool IsOverlayCreated() { return false; }
