// The host's 2D drawing: the font routines keep the font state in the host's font record, a print draws the
// text with that state, and the rectangle routine fills a box; all go into the draw log and the frame buffer.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "kit/host_font.h"
#include "sim/device/host_textures.h"
#include "sim/draw_log.h"
#include "sim/font.h"
#include "sim/raster.h"
#include "sim/state.h"

namespace sim {
namespace detail {
namespace {

// The font record's layout past the horizontal scale is the simulated host's own (sim/HOST.md).
constexpr HostField<HostRgba> kFontColour{0x00, kSimChoice};
constexpr HostField<float> kFontScaleY{0x08, kSimChoice};
constexpr HostField<float> kFontWidthLimit{0x0C, kSimChoice};
constexpr HostField<uint8_t> kFontEdge{0x10, kSimChoice};
constexpr HostField<uint8_t> kFontModeB{0x11, kSimChoice};
constexpr HostField<uint8_t> kFontModeC{0x12, kSimChoice};
constexpr HostField<uint8_t> kFontOption{0x13, kSimChoice};
constexpr HostField<int16_t> kFontIndex{0x16, kSimChoice};
constexpr HostField<HostRgba> kFontEdgeColour{0x18, kSimChoice};

std::vector<std::u16string>& FaultTexts() {
  static std::vector<std::u16string> texts;
  return texts;
}
int g_printFaults = 0;

HostAddr Font() { return kFontDetails.Addr(); }

void PrintText(float x, float y, const char16_t* text) {
  const std::u16string_view view = text ? std::u16string_view(text) : std::u16string_view();
  if (text == nullptr || std::find(FaultTexts().begin(), FaultTexts().end(), view) != FaultTexts().end()) {
    ++g_printFaults;
    throw HostFault{"FontDrawText"};
  }
  const HostAddr f = Font();
  DrawEntry e;
  e.kind = DrawKind::kText;
  e.scaleX = kFontDetailsScaleX.Read(f);
  e.scaleY = kFontScaleY.Read(f);
  // Mode C right-aligns: the line ends at x.
  const float width = MeasureHostText(view, e.scaleX);
  e.modeC = kFontModeC.Read(f);
  e.left = e.modeC ? x - width : x;
  e.top = y;
  e.right = e.left + width;
  e.bottom = y + kHostFontLinePixels * e.scaleY;
  e.colour = kFontColour.Read(f);
  e.edge = kFontEdge.Read(f);
  e.edgeColour = kFontEdgeColour.Read(f);
  e.modeB = kFontModeB.Read(f);
  e.option = kFontOption.Read(f);
  e.font = kFontIndex.Read(f);
  e.widthLimit = kFontWidthLimit.Read(f);
  e.text.assign(view);
  // The host's font draws a character as a sprite of its sheet, bound through the texture site each time: the
  // 2D layer is what the host binds last in a frame.
  for (size_t i = 0; i < view.size(); ++i) BindHostTexture(device::HostTexture(device::HostTextureId::kFont));
  DrawText(e.left, y, SplitColourCodes(view, e.colour), e.scaleX, e.scaleY, e.edge != 0, e.edgeColour);
  DrawLog().push_back(std::move(e));
}

void FillHostRect(const HostRect* rect, const HostRgba* colour) {
  DrawEntry e;
  e.kind = DrawKind::kRect;
  e.left = rect->left;
  e.bottom = rect->bottom;
  e.right = rect->right;
  e.top = rect->top;
  e.colour = *colour;
  FillRect(e.left, e.top, e.right, e.bottom, e.colour);
  DrawLog().push_back(std::move(e));
}

void BindFontRoutines() {
  const HostAddr f = Font();
  kFontColour.Write(f, {255, 255, 255, 255});
  kFontDetailsScaleX.Write(f, 1.0f);
  kFontScaleY.Write(f, 1.0f);
  kFontWidthLimit.Write(f, 640.0f);
  kFontEdgeColour.Write(f, {0, 0, 0, 255});

  kFontDrawText.Simulate(PrintText);
  kFontMeasureText.Simulate([](const char16_t* text) {
    return text ? MeasureHostText(text, kFontDetailsScaleX.Read(Font())) : 0.0f;
  });
  kFontSetScale.Simulate([](float sx, float sy) {
    kFontDetailsScaleX.Write(Font(), sx);
    kFontScaleY.Write(Font(), sy);
  });
  kFontSetColour.Simulate([](HostRgba c) { kFontColour.Write(Font(), c); });
  kFontSetEdgeColour.Simulate([](HostRgba c) { kFontEdgeColour.Write(Font(), c); });
  kFontSetEdge.Simulate([](uint8_t edge) { kFontEdge.Write(Font(), edge); });
  kFontSetFont.Simulate([](int16_t font) { kFontIndex.Write(Font(), font); });
  kFontSetOption.Simulate([](uint8_t option) { kFontOption.Write(Font(), option); });
  kFontClearOption.Simulate([] { kFontOption.Write(Font(), 0); });
  kFontModeCOn.Simulate([] { kFontModeC.Write(Font(), 1); });
  kFontModeCOff.Simulate([] { kFontModeC.Write(Font(), 0); });
  kFontModeBOn.Simulate([] { kFontModeB.Write(Font(), 1); });
  kFontModeBOff.Simulate([] { kFontModeB.Write(Font(), 0); });
  // What the two resets clear is not visible to the module; here they leave the state as it is.
  kFontResetA.Simulate([] {});
  kFontResetB.Simulate([] {});
  kFontSetWidthLimit.Simulate([](float limit) { kFontWidthLimit.Write(Font(), limit); });
  kDrawRect.Simulate(FillHostRect);

  for (HostAddr site : kDrawTextCallSites) WriteCall(site, kFontDrawText.addr);
}

const BootStep kBoot{"fonts", &BindFontRoutines};

}  // namespace
}  // namespace detail

void FaultOnPrint(const std::u16string& text) { detail::FaultTexts().push_back(text); }
void ClearPrintFaults() { detail::FaultTexts().clear(); }
int PrintFaultCount() { return detail::g_printFaults; }

namespace {

// The colour codes the font knows (sim/HOST.md); "~s~" is the print's own colour and has no entry.
struct ColourCode {
  char16_t letter;
  HostRgba colour;
};
constexpr ColourCode kColourCodes[] = {
    {u'r', {200, 40, 40, 255}},  {u'g', {40, 180, 60, 255}},  {u'b', {60, 110, 220, 255}},
    {u'y', {230, 200, 40, 255}}, {u'p', {160, 80, 200, 255}}, {u'w', {255, 255, 255, 255}},
    {u'l', {0, 0, 0, 255}},
};

// The colour a code at the start of `text` switches to, with the print's alpha; none when it is no code.
std::optional<HostRgba> CodeAt(std::u16string_view text, HostRgba printColour) {
  if (text.size() < 3 || text[0] != u'~' || text[2] != u'~') return std::nullopt;
  if (text[1] == u's') return printColour;
  for (const ColourCode& code : kColourCodes)
    if (code.letter == text[1]) return HostRgba{code.colour.red, code.colour.green, code.colour.blue, printColour.alpha};
  return std::nullopt;
}

}  // namespace

std::vector<ColourRun> SplitColourCodes(std::u16string_view text, HostRgba printColour) {
  std::vector<ColourRun> runs;
  HostRgba colour = printColour;
  size_t start = 0;
  for (size_t i = 0; i < text.size();) {
    const std::optional<HostRgba> next = CodeAt(text.substr(i), printColour);
    if (!next) {
      ++i;
      continue;
    }
    if (i > start) runs.push_back({text.substr(start, i - start), colour});
    colour = *next;
    i += 3;
    start = i;
  }
  if (start < text.size()) runs.push_back({text.substr(start), colour});
  return runs;
}

float MeasureHostText(std::u16string_view text, float scaleX) {
  float ems = 0.0f;
  for (const ColourRun& run : SplitColourCodes(text, HostRgba{}))
    for (char16_t c : run.text) ems += detail::CharAdvanceEms(c);
  return ems * kHostFontEmPixels * scaleX;
}

}  // namespace sim
