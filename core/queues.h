#pragma once
// Text and image queues: everything shown in 2D is queued during the frame and drawn at its end.

extern int g_nQueuedTexts;
extern int g_nQueuedImages;

void ClearQueuedTexts();
void DrawQueuedTexts();
void ClearQueuedImages();
void DrawQueuedImages();
void DrawOverlayRectPasses();
// Redirects the host's text-printing call sites to the guarded printer.
void InstallPrintStringGuards();
