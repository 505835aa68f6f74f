#include "core/queues.h"

int g_nQueuedTexts = 0;
int g_nQueuedImages = 0;

void ClearQueuedTexts() { g_nQueuedTexts = 0; }
void DrawQueuedTexts() {}
void ClearQueuedImages() { g_nQueuedImages = 0; }
void DrawQueuedImages() {}
void DrawOverlayRectPasses() {}
void InstallPrintStringGuards() {}
