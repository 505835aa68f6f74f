/*
 * Collects texts, images and panels in fixed arrays, each with a count, and draws them later in
 * the order they were queued. Texts go through GuardedPrintString, images to ImGui's foreground
 * draw list and panels to DrawRectFromCorners. Positions are fractions of the screen until
 * drawing. Drawing a text or an image rewrites its entry in place, so an entry is good for one
 * draw only. Drawing panels empties their queue, while texts and images stay until their clear
 * function is called.
 */
#include "core/queues.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>

#include "core/host_helpers.h"
#include "core/overlay.h"
#include "core/print_guard.h"
#include "core/screen.h"

CQueuedText g_aQueuedTexts[kMaxQueuedTexts];
int g_nQueuedTexts = 0;
CQueuedImage g_aQueuedImages[kMaxQueuedImages];
int g_nQueuedImages = 0;
int g_nTextFont = 0;

namespace {

struct CQueuedPanel {
  float x1, y1, x2, y2;
  int red, green, blue, alpha;
};
CQueuedPanel g_aQueuedPanels[kMaxQueuedPanels];
int g_nQueuedPanels = 0;

// The printed copy of a queued text holds at most this many characters.
constexpr int kPrintedTextMax = 127;

void PushImageEntry(void* texture, float left, float top, float right, float bottom, int red, int green, int blue,
                    int alpha) {
  // A full queue drops the new image without telling the caller; those already queued stay.
  if (g_nQueuedImages >= kMaxQueuedImages) return;
  CQueuedImage& e = g_aQueuedImages[g_nQueuedImages];
  e.used = 1;
  e.left = left;
  e.top = top;
  e.right = right;
  e.bottom = bottom;
  e.red = red;
  e.green = green;
  e.blue = blue;
  e.alpha = alpha;
  e.texture = texture;
  ++g_nQueuedImages;
}

}  // namespace

// ---- text queue ----

void PushTextEntry(uint8_t modeB, uint8_t option, uint8_t centre, uint8_t modeC, uint8_t edgeA, uint8_t edgeB,
                   int ignored, float x, float y, float scaleX, float scaleY, HostRgba colour, const char* text,
                   TextLayer layer) {
  // A full queue drops the new text, so the earliest texts of a frame win.
  if (g_nQueuedTexts >= kMaxQueuedTexts) return;
  CQueuedText& e = g_aQueuedTexts[g_nQueuedTexts];
  e.layer = layer;
  e.modeB = modeB;
  e.option = option;
  e.centre = centre;
  e.modeC = modeC;
  e.edgeA = edgeA;
  e.edgeB = edgeB;
  e.ignored = ignored;
  e.x = x;
  e.y = y;
  e.scaleX = scaleX;
  e.scaleY = scaleY;
  e.colour = colour;
  // A longer text is cut to what the entry holds.
  const size_t n = text ? strnlen(text, sizeof e.text - 1) : 0;
  // A null or empty text skips the copy and is still queued as an empty string, because the
  // terminator is written at index 0.
  if (n) std::memcpy(e.text, text, n);
  e.text[n] = '\0';
  e.used = 1;
  ++g_nQueuedTexts;
}

void QueueText(const CTextLook& look, float x, float y, float scaleX, float scaleY, uint8_t grey, const char* text) {
  PushTextEntry(look.modeB, look.option, look.centre, look.modeC, look.edgeA, look.edgeB, 0, x, y, scaleX, scaleY,
                HostRgba{grey, grey, grey, 255}, text);
}

void QueueInterfaceText(const CTextLook& look, float x, float y, float scaleX, float scaleY, uint8_t grey,
                        const char* text) {
  // Differs from QueueText only in the layer, which DrawQueuedTexts prints second.
  PushTextEntry(look.modeB, look.option, look.centre, look.modeC, look.edgeA, look.edgeB, 0, x, y, scaleX, scaleY,
                HostRgba{grey, grey, grey, 255}, text, TextLayer::kInterface);
}

void QueueStyledText(const CTextStyle* style, float x, float y, const char* text) {
  // The style's alpha is not used: styled texts are always opaque.
  const HostRgba colour{static_cast<uint8_t>(style->red), static_cast<uint8_t>(style->green),
                        static_cast<uint8_t>(style->blue), 255};
  // Only the horizontal scale takes the inverse aspect ratio. The style's edge goes to edgeB,
  // which DrawQueuedText turns into a drop shadow.
  PushTextEntry(1, 0, style->centre, style->modeC, 0, style->edge, 0, x, y,
                static_cast<float>(style->scale * GetInverseAspectRatio()), style->scale, colour, text);
}

// Only the count is reset: old entries keep their contents, and PushTextEntry overwrites every
// field when it reuses one.
void ClearQueuedTexts() { g_nQueuedTexts = 0; }

void DrawQueuedTexts(TextLayer layer) {
  // Each layer walks the whole queue, so a text of one layer may be queued between texts of the
  // other.
  for (int i = 0; i < g_nQueuedTexts; ++i)
    if (g_aQueuedTexts[i].used && g_aQueuedTexts[i].layer == layer) DrawQueuedText(&g_aQueuedTexts[i]);
}

void DrawQueuedTexts() {
  DrawQueuedTexts(TextLayer::kFrame);
  DrawQueuedTexts(TextLayer::kInterface);
}

void DrawQueuedText(CQueuedText* entry) {
  int32_t width = 0, height = 0;
  GetScreenSize(width, height);

  kFontSetColour(&entry->colour);
  // The game's text has a drop shadow where an outline was asked for.
  kFontSetDropShadow(entry->edgeA || entry->edgeB ? 1 : 0);
  const HostRgba shadow{0, 0, 0, 255};
  kFontSetDropColour(&shadow);
  kFontSetStyle(static_cast<int16_t>(g_nTextFont));

  // The queued scale is for a 1280 by 1024 screen.
  entry->scaleX = entry->scaleX / 1280.0f * GetScreenWidth() * 0.5625f;
  // On a 1920 by 1080 screen a queued scale of 1 by 1 becomes 0.84375 by about 1.055. The results
  // replace the queued values, so a second draw of the same entry would scale them again.
  entry->scaleY = entry->scaleY / 1024.0f * GetScreenHeight();
  kFontSetScale(entry->scaleX, entry->scaleY);

  if (entry->option) kFontSetOption(entry->option);
  else kFontClearOption();
  if (entry->modeC) kFontModeCOn();
  else kFontModeCOff();
  if (entry->modeB) kFontModeBOn();
  else kFontModeBOff();
  kFontResetA();
  kFontResetB();
  kFontSetWidthLimit(9999.0f);

  char copy[kPrintedTextMax + 1];
  size_t n = strnlen(entry->text, kPrintedTextMax);
  std::memcpy(copy, entry->text, n);
  // Drops one trailing blank at most. It runs before underscores become blanks, so a trailing
  // underscore survives as a blank.
  if (n > 0 && copy[n - 1] == ' ') --n;
  char16_t wide[kPrintedTextMax + 1];
  // The unsigned cast keeps bytes above 127 in the range 128 to 255; a signed char would be
  // extended to a wrong 16-bit unit.
  for (size_t i = 0; i < n; ++i) wide[i] = static_cast<unsigned char>(copy[i]);
  wide[n] = u'\0';

  float offset = 0.0f;
  // Measured while the underscores are still in place. A text 200 pixels wide at x 0.5 on a
  // 1920-pixel screen starts at 960 - 100 = 860.
  if (entry->centre) offset = -kFontMeasureText(wide, true) / 2.0f;
  // Underscores hold the place of blanks that must count in the measured width.
  std::replace(wide, wide + n, u'_', u' ');

  // Tells GuardedPrintString to skip the text phase, so effects can't move the module's own texts.
  // It must go back to 0 after the print, or the host's texts would skip the phase too.
  g_bPrintingQueuedText = 1;
  GuardedPrintString(static_cast<float>(width) * entry->x + offset, static_cast<float>(height) * entry->y, wide);
  g_bPrintingQueuedText = 0;
}

// ---- image queue ----

void QueueImageCentred(void* texture, float cx, float cy, float width, float height, int red, int green, int blue,
                       int alpha) {
  PushImageEntry(texture, cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2, red, green, blue, alpha);
}

void QueueImageCentredDouble(void* texture, float cx, float cy, float sx, float sy, int red, int green, int blue,
                             int alpha) {
  // With cx 0.5 and sx 0.1 the edges lie at 0.3 and 0.7.
  PushImageEntry(texture, cx - 2 * sx, cy - 2 * sy, cx + 2 * sx, cy + 2 * sy, red, green, blue, alpha);
}

void QueueImageByEdges(void* texture, float left, float right, float top, float bottom, int blue, int green, int red,
                       int alpha) {
  // Reorders both the edges (left, top, right, bottom) and the colours (red, green, blue) for
  // PushImageEntry. All these arguments convert to one another without an error, so a swapped pair
  // would still compile.
  PushImageEntry(texture, left, top, right, bottom, red, green, blue, alpha);
}

void QueueImageByEdgesAlt(void* texture, float left, float right, float top, float bottom, int blue, int green,
                          int red, int alpha) {
  QueueImageByEdges(texture, left, right, top, bottom, blue, green, red, alpha);
}

void ClearQueuedImages() { g_nQueuedImages = 0; }

// ---- panel queue ----

void QueuePanelRect(float x1, float y1, float x2, float y2, int red, int green, int blue, int alpha) {
  // The count is checked before it is used as an index, so it can reach the maximum but the write
  // stays inside the array.
  if (g_nQueuedPanels >= kMaxQueuedPanels) return;
  g_aQueuedPanels[g_nQueuedPanels++] = {x1, y1, x2, y2, red, green, blue, alpha};
}

void DrawQueuedPanels() {
  for (int i = 0; i < g_nQueuedPanels; ++i) {
    const CQueuedPanel& p = g_aQueuedPanels[i];
    DrawRectFromCorners(p.x1, p.y1, p.x2, p.y2, p.red, p.green, p.blue, p.alpha);
  }
  // Emptied here so that a second call before anything new is queued draws nothing.
  g_nQueuedPanels = 0;
}

void ClearQueuedPanels() { g_nQueuedPanels = 0; }

void DrawQueuedImages() {
  for (int i = 0; i < g_nQueuedImages; ++i)
    if (g_aQueuedImages[i].used) DrawQueuedImage(&g_aQueuedImages[i]);
}

void DrawQueuedImage(CQueuedImage* entry) {
  // Without an overlay frame there is no draw list to add to.
  if (entry->texture == nullptr || ImGui::GetCurrentContext() == nullptr) return;
  int32_t width = 0, height = 0;
  GetScreenSize(width, height);
  // Turns fractions into pixels inside the entry: 0.25 on a 1920-pixel screen becomes 480. Drawing
  // the entry again would multiply by the screen size once more.
  entry->left *= static_cast<float>(width);
  entry->right *= static_cast<float>(width);
  entry->top *= static_cast<float>(height);
  entry->bottom *= static_cast<float>(height);
  // IM_COL32 shifts each channel into its own byte without masking it, so a value above 255 would
  // spill into the next channel.
  auto channel = [](int v) { return static_cast<ImU32>(std::clamp(v, 0, 255)); };
  ImGui::GetForegroundDrawList()->AddImage(entry->texture, ImVec2(entry->left, entry->top),
                                           ImVec2(entry->right, entry->bottom), ImVec2(0, 0), ImVec2(1, 1),
                                           IM_COL32(channel(entry->red), channel(entry->green),
                                                    channel(entry->blue), channel(entry->alpha)));
}

void DrawOverlayRectPasses() {
  if (ImGui::GetCurrentContext() == nullptr) return;
  BeginOverlayFrame();
}
