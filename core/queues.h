#pragma once
// Text, image and panel queues: everything shown in 2D is queued during the frame and drawn at its end, texts through
// the host's font on top of the host's own HUD, pictures through the overlay before them. The interface the player
// works (the trainer menu, its on-screen keyboard) lies above all the frame drew: its panels and then its texts come
// last. Other rectangles are drawn at once through the host's rectangle routine (core/screen.h).
#include <cstdint>

#include "core/print_guard.h"
#include "kit/host_font.h"

inline constexpr int kMaxQueuedTexts = 8192;
inline constexpr int kMaxQueuedImages = 8192;
// More bands than any screen shows: a menu taller than that runs past the screen's bottom anyway.
inline constexpr int kMaxQueuedPanels = 1024;

struct CTextStyle {
  int red = 255, green = 255, blue = 255, alpha = 255;
  uint8_t edge = 1;
  uint8_t centre = 0;
  uint8_t modeC = 0;
  float scale = 1.0f;
};

// Which part of the frame's end prints a queued text: the frame's texts first, the interface's above them.
enum class TextLayer : uint8_t { kFrame, kInterface };

struct CQueuedText {
  uint8_t used = 0;
  TextLayer layer = TextLayer::kFrame;
  uint8_t modeB = 0, option = 0, centre = 0, modeC = 0, edgeA = 0, edgeB = 0;
  int32_t ignored = 0;
  float x = 0, y = 0;
  // In the host font's units for a 1280 by 1024 screen until the entry is printed.
  float scaleX = 0, scaleY = 0;
  HostRgba colour{};
  char text[512] = {};
};

struct CQueuedImage {
  uint8_t used = 0;
  float left = 0, top = 0, right = 0, bottom = 0;
  int blue = 255, green = 255, red = 255, alpha = 255;
  void* texture = nullptr;  // the device texture, as the overlay renderer takes it; null draws nothing
};

extern CQueuedText g_aQueuedTexts[kMaxQueuedTexts];
extern int g_nQueuedTexts;
extern CQueuedImage g_aQueuedImages[kMaxQueuedImages];
extern int g_nQueuedImages;
// The font index handed to the host for every queued text (0..3).
extern int g_nTextFont;

// ---- text queue ----
// How a queued text is printed: the host font's switches, by name (justification, centring, the two edge
// switches of the outline), for QueueText.
struct CTextLook {
  uint8_t modeB = 1;   // the host's mode B (every module text but one test's has it)
  uint8_t option = 0;  // the font option the host is handed
  uint8_t centre = 0;
  uint8_t modeC = 0;   // right-justified
  uint8_t edgeA = 0;
  uint8_t edgeB = 0;   // the outline
};
// Left-justified, outlined: the HUD's own texts, entity labels.
inline constexpr CTextLook kHudOutlined{.edgeB = 1};
// Centred, outlined: notices in the middle of the screen.
inline constexpr CTextLook kNoticeOutlined{.centre = 1, .edgeB = 1};
// Left-justified, no outline: the menu's rows.
inline constexpr CTextLook kMenuPlain{};
// Centred with the font option 1: the on-screen keyboard's key labels.
inline constexpr CTextLook kKeyLabel{.option = 1, .centre = 1};
void QueueText(const CTextLook& look, float x, float y, float scaleX, float scaleY, uint8_t grey, const char* text);
// A text of the interface the player works: printed after its panels, above every text of the frame (a minigame's,
// queued in the HUD step after the menu's).
void QueueInterfaceText(const CTextLook& look, float x, float y, float scaleX, float scaleY, uint8_t grey,
                        const char* text);
void QueueStyledText(const CTextStyle* style, float x, float y, const char* text);
void PushTextEntry(uint8_t modeB, uint8_t option, uint8_t centre, uint8_t modeC, uint8_t edgeA, uint8_t edgeB,
                   int ignored, float x, float y, float scaleX, float scaleY, HostRgba colour, const char* text,
                   TextLayer layer = TextLayer::kFrame);
void ClearQueuedTexts();
// The layer's texts in queue order (the first queued is printed first and lies underneath).
void DrawQueuedTexts(TextLayer layer);
// Both layers, the interface's above the frame's.
void DrawQueuedTexts();
void DrawQueuedText(CQueuedText* entry);

// ---- image queue ----
void QueueImageCentred(void* texture, float cx, float cy, float width, float height, int red, int green, int blue,
                       int alpha);
// Its edges lie twice the given sizes from the centre: the drawn width is four times sx.
void QueueImageCentredDouble(void* texture, float cx, float cy, float sx, float sy, int red, int green, int blue,
                             int alpha);
// Mind the colour order: blue, green, red, alpha.
void QueueImageByEdges(void* texture, float left, float right, float top, float bottom, int blue, int green, int red,
                       int alpha);
void QueueImageByEdgesAlt(void* texture, float left, float right, float top, float bottom, int blue, int green,
                          int red, int alpha);
void ClearQueuedImages();
void DrawQueuedImages();
void DrawQueuedImage(CQueuedImage* entry);

// ---- panel queue ----
// The menu is worked out in the input step, before the HUD pass in which a minigame paints the whole screen, queues
// its pictures and its texts: its rectangles wait here and are drawn after the frame's pictures and texts, just
// before the interface's own texts, so that the menu the player opened lies above whatever the frame drew. The
// corners may come in any order; a request beyond kMaxQueuedPanels in a frame is dropped.
void QueuePanelRect(float x1, float y1, float x2, float y2, int red, int green, int blue, int alpha);
// Drawn through the host's rectangle routine in the order queued, then the queue is empty.
void DrawQueuedPanels();
void ClearQueuedPanels();

// ---- overlay pass ----
// Starts a new overlay frame: renderer, platform layer, library.
void DrawOverlayRectPasses();
