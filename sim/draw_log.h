#pragma once
// The draw recorder: every rectangle, printed text and device draw of the frame, in the order the host drew
// them, so tests can assert on what a player would see without reading pixels. Emptied at the start of every
// frame, so after RunFrames it holds the last frame (plus anything drawn since). Cheap: the fake desktop alone
// draws about 22,000 rectangles a frame.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/host_font.h"
#include "kit/host_memory.h"

namespace sim {

enum class DrawKind : uint8_t {
  kRect,       // the host's rectangle routine
  kText,       // the host's string printer
  kTriangles,  // one indexed draw call on the device
  kWorld,      // the host's 3D pass: one entity (`entity`), or the ground, land and water (`entity` 0)
};

struct DrawEntry {
  DrawKind kind = DrawKind::kRect;
  // Rectangles: the edges in host order (left, bottom, right, top; top is the smaller y), as passed. Texts: the
  // line as drawn: top is the print position's y, left its x (right with mode C), the other edge the measured
  // width away, bottom the line height. Triangles: the screen-space bounds of what was drawn, in pixels (all 0
  // when nothing reached the screen).
  float left = 0, bottom = 0, right = 0, top = 0;
  HostRgba colour{};  // rectangles; texts: the font colour; an entity of the world: its own, before light and texture
  // Texts: the font state of the print and the text.
  float scaleX = 0, scaleY = 0;
  uint8_t modeB = 0, modeC = 0, option = 0;
  int16_t dropShadow = 0;  // the shadow's offset right and down, in pixels; 0: none
  HostRgba dropColour{};
  int16_t font = 0;
  float widthLimit = 0;
  std::u16string text;
  // Triangles.
  const void* texture = nullptr;  // stage 0
  uint32_t primitiveCount = 0;
  uint32_t startIndex = 0;
  int32_t baseVertex = 0;
  uint32_t minIndex = 0;
  uint32_t numVertices = 0;
  uint32_t blendOp = 0;
  bool alphaBlend = false;
  HostAddr entity = 0;  // kWorld
};

std::vector<DrawEntry>& DrawLog();
void ClearDrawLog();
// The texts of the log in order, each narrowed to the low bytes of its characters: the screen as a player reads it.
std::vector<std::string> DrawnTexts();
// The host's draw of an entity in this frame's 3D pass; null when it was not drawn (not visible, outside the
// view, or no render matrix).
const DrawEntry* WorldDraw(HostAddr entity);

}  // namespace sim
