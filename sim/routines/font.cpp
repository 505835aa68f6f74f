// The host's 2D drawing: the font routines keep the font state in the host's font record, a print draws the
// text with that state, and the rectangle routine fills a box; all go into the draw log and the frame buffer.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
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
  e.scaleY = kFontDetailsScaleY.Read(f);
  // Mode C right-aligns: the line ends at x.
  const float width = MeasureHostText(view, e.scaleX);
  e.modeC = kFontDetailsRightJustify.Read(f);
  e.left = e.modeC ? x - width : x;
  e.top = y;
  e.right = e.left + width;
  e.bottom = y + kHostFontLinePixels * e.scaleY;
  e.colour = kFontDetailsColour.Read(f);
  e.dropShadow = kFontDetailsDropShadow.Read(f);
  e.dropColour = kFontDetailsDropColour.Read(f);
  e.modeB = kFontDetailsProportional.Read(f);
  e.option = kFontDetailsJustify.Read(f);
  e.font = kFontDetailsStyle.Read(f);
  e.widthLimit = kFontDetailsWrapX.Read(f);
  e.text.assign(view);
  // The host's font draws a character as a sprite of its sheet, bound through RenderWare's texture bind each time: the
  // 2D layer is what the host binds last in a frame.
  for (size_t i = 0; i < view.size(); ++i) BindHostTexture(HostRwTexture(device::HostTextureId::kFont));
  DrawText(e.left, y, SplitColourCodes(view, e.colour), e.scaleX, e.scaleY, e.dropShadow, e.dropColour);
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
  kFontDetailsColour.Write(f, {255, 255, 255, 255});
  kFontDetailsScaleX.Write(f, 1.0f);
  kFontDetailsScaleY.Write(f, 1.0f);
  kFontDetailsWrapX.Write(f, 640.0f);
  kFontDetailsDropColour.Write(f, {0, 0, 0, 255});

  kFontDrawText.Simulate(PrintText);
  // Without `sentence` the host measures the first word alone: up to the first blank.
  kFontMeasureText.Simulate([](const char16_t* text, bool sentence) {
    if (text == nullptr) return 0.0f;
    std::u16string_view measured(text);
    if (!sentence) measured = measured.substr(0, measured.find(u' '));
    return MeasureHostText(measured, kFontDetailsScaleX.Read(Font()));
  });
  kFontSetScale.Simulate([](float sx, float sy) {
    kFontDetailsScaleX.Write(Font(), sx);
    kFontDetailsScaleY.Write(Font(), sy);
  });
  kFontSetColour.Simulate([](const HostRgba* c) {
    if (c == nullptr) throw HostFault{"FontSetColour"};  // the game reads through it
    kFontDetailsColour.Write(Font(), *c);
  });
  kFontSetDropColour.Simulate([](const HostRgba* c) {
    if (c == nullptr) throw HostFault{"FontSetDropColour"};  // the game reads through it
    kFontDetailsDropColour.Write(Font(), *c);
  });
  kFontSetDropShadow.Simulate([](int16_t offset) { kFontDetailsDropShadow.Write(Font(), offset); });
  kFontSetStyle.Simulate([](int16_t style) { kFontDetailsStyle.Write(Font(), style); });
  kFontSetOption.Simulate([](uint8_t option) { kFontDetailsJustify.Write(Font(), option); });
  kFontClearOption.Simulate([] { kFontDetailsJustify.Write(Font(), 0); });
  kFontModeCOn.Simulate([] { kFontDetailsRightJustify.Write(Font(), 1); });
  kFontModeCOff.Simulate([] { kFontDetailsRightJustify.Write(Font(), 0); });
  kFontModeBOn.Simulate([] { kFontDetailsProportional.Write(Font(), 1); });
  kFontModeBOff.Simulate([] { kFontDetailsProportional.Write(Font(), 0); });
  // The background and centring the two resets clear change nothing the simulated printer draws.
  kFontResetA.Simulate([] { kFontDetailsBackground.Write(Font(), 0); });
  kFontResetB.Simulate([] { kFontDetailsCentre.Write(Font(), 0); });
  kFontSetWidthLimit.Simulate([](float limit) { kFontDetailsWrapX.Write(Font(), limit); });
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
