#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/host_font.h"
#include "kit/host_records.h"
#include "sim/draw_log.h"
#include "sim/font.h"
#include "sim/state.h"
#include "tests/support/sim_fixture.h"

namespace {

using Host2DTest = testing_support::SimTest;

uint32_t Pixel(int x, int y) { return sim::detail::FrameBuffer()[static_cast<size_t>(y) * 640 + x] & 0xFFFFFF; }

// The frame's 2D drawing: what the draw log holds after the 3D pass.
std::vector<sim::DrawEntry> Drawn2D() {
  std::vector<sim::DrawEntry> out;
  for (const sim::DrawEntry& e : sim::DrawLog())
    if (e.kind == sim::DrawKind::kRect || e.kind == sim::DrawKind::kText) out.push_back(e);
  return out;
}

TEST_F(Host2DTest, TheHudPrintsThroughTheHostsPrintSitesEveryFrame) {
  kPlayerInfoMoney.Write(kPlayerInfoArray, 1234);
  sim::SetHostText("FEC_MOU", u"Press F7");
  sim::ShowHudTextLine(true);
  RunFrames(2);
  const auto texts = sim::DrawnTexts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], "$00001234");
  EXPECT_EQ(texts[1], "Press F7");
  // The health bar's two rectangles come first; each print set its own scale before printing.
  const auto log = Drawn2D();
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[0].kind, sim::DrawKind::kRect);
  EXPECT_EQ(log[1].kind, sim::DrawKind::kRect);
  EXPECT_EQ(log[1].colour.red, 200);
  ASSERT_EQ(log[2].kind, sim::DrawKind::kText);
  EXPECT_FLOAT_EQ(log[2].scaleX, 0.9f);
  EXPECT_FLOAT_EQ(log[2].scaleY, 2.2f);
  EXPECT_EQ(log[2].dropShadow, 1);
}

TEST_F(Host2DTest, TheHealthBarFollowsThePlayersHealth) {
  kPedHealth.Write(sim::PlayerPed(), 50.0f);
  RunFrames(1);
  const sim::DrawEntry fill = Drawn2D().at(1);
  EXPECT_NEAR(fill.right - fill.left, 640.0f * 0.19f * 0.5f, 1e-3);
}

TEST_F(Host2DTest, RectanglesAreLoggedInHostOrderAndFilledByPixelCentres) {
  RunFrames(1);
  sim::ClearDrawLog();
  const HostRect rect{10.2f, 30.4f, 20.6f, 20.0f};  // left, bottom, right, top
  const HostRgba red{255, 0, 0, 255};
  kDrawRect(&rect, &red);
  ASSERT_EQ(sim::DrawLog().size(), 1u);
  const sim::DrawEntry& e = sim::DrawLog()[0];
  EXPECT_EQ(e.kind, sim::DrawKind::kRect);
  EXPECT_EQ(e.left, 10.2f);
  EXPECT_EQ(e.bottom, 30.4f);
  EXPECT_EQ(e.right, 20.6f);
  EXPECT_EQ(e.top, 20.0f);
  EXPECT_EQ(e.colour.red, 255);
  // Pixel centres lie on whole numbers, as on the Direct3D 8 device: columns 11..20 and rows 20..30 are inside.
  EXPECT_EQ(Pixel(11, 20), 0xFF0000u);
  EXPECT_EQ(Pixel(20, 30), 0xFF0000u);
  EXPECT_NE(Pixel(10, 20), 0xFF0000u);
  EXPECT_NE(Pixel(21, 20), 0xFF0000u);
  EXPECT_NE(Pixel(11, 31), 0xFF0000u);
  EXPECT_NE(Pixel(11, 19), 0xFF0000u);
  // A box one pixel wide centred on a whole-number position fills exactly that pixel.
  const HostRect one{99.5f, 50.5f, 100.5f, 49.5f};
  kDrawRect(&one, &red);
  EXPECT_EQ(Pixel(100, 50), 0xFF0000u);
  EXPECT_NE(Pixel(99, 50), 0xFF0000u);
  EXPECT_NE(Pixel(101, 50), 0xFF0000u);
  EXPECT_NE(Pixel(100, 49), 0xFF0000u);
  EXPECT_NE(Pixel(100, 51), 0xFF0000u);
}

TEST_F(Host2DTest, HalfTransparentRectanglesBlendWithWhatIsUnder) {
  RunFrames(1);
  const HostRect rect{0, 480, 640, 0};
  const HostRgba black{0, 0, 0, 255}, white{255, 255, 255, 128};
  kDrawRect(&rect, &black);
  kDrawRect(&rect, &white);
  EXPECT_EQ(Pixel(320, 240), 0x808080u);
}

TEST_F(Host2DTest, APrintUsesTheFontStateAndDrawsReadablePixels) {
  const float width = sim::MeasureHostText(u"WIDE", 1.0f);
  const struct {
    bool modeC;
    float left;  // mode C right-aligns: the line ends at x
  } cases[] = {{false, 100.0f}, {true, 300.0f - width}};
  RunFrames(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.modeC);
    const HostRect rect{0, 480, 640, 0};
    const HostRgba black{0, 0, 0, 255};
    kDrawRect(&rect, &black);
    sim::ClearDrawLog();
    kFontSetScale(1.0f, 1.5f);
    const HostRgba yellowColour{255, 255, 0, 255};
    kFontSetColour(&yellowColour);
    kFontSetDropShadow(0);
    if (c.modeC) kFontModeCOn();
    else kFontModeCOff();
    kFontSetOption(1);
    kFontSetStyle(2);
    kFontSetWidthLimit(9999.0f);
    kFontDrawText(c.modeC ? 300.0f : 100.0f, 200.0f, u"WIDE");
    ASSERT_EQ(sim::DrawLog().size(), 1u);
    const sim::DrawEntry& e = sim::DrawLog()[0];
    EXPECT_EQ(e.text, u"WIDE");
    EXPECT_FLOAT_EQ(e.left, c.left);
    EXPECT_EQ(e.top, 200.0f);
    EXPECT_FLOAT_EQ(e.right - e.left, width);
    EXPECT_FLOAT_EQ(e.bottom - e.top, 18.0f * 1.5f);  // 18 pixels a line for a vertical scale of 1
    EXPECT_EQ(e.modeC, c.modeC ? 1 : 0);
    EXPECT_EQ(e.option, 1);
    EXPECT_EQ(e.font, 2);
    EXPECT_EQ(e.widthLimit, 9999.0f);
    int yellow = 0, outside = 0;
    for (int y = 190; y < 260; ++y)
      for (int x = 50; x < 360; ++x) {
        const bool lit = Pixel(x, y) != 0;
        const bool inside = x >= e.left && x < e.right && y >= e.top && y < e.bottom;
        if (lit && inside && Pixel(x, y) == 0xFFFF00u) ++yellow;
        if (lit && !inside) ++outside;
      }
    EXPECT_GT(yellow, 100);
    EXPECT_EQ(outside, 0);
  }
}

// The setters write the font record where the game keeps each value (the drop shadow's offset and colour at its
// end, the colour given by address), and the print draws the shadow that far right and down, under the text.
TEST_F(Host2DTest, TheFontSettersFillTheGamesFontRecordAndThePrintCastsItsDropShadow) {
  RunFrames(1);
  const HostRect screen{0, 480, 640, 0};
  const HostRgba black{0, 0, 0, 255}, blue{0, 0, 255, 255}, yellow{255, 255, 0, 255};
  kDrawRect(&screen, &black);
  sim::ClearDrawLog();
  kFontSetScale(1.0f, 1.5f);
  kFontSetColour(&yellow);
  kFontSetDropShadow(3);
  kFontSetDropColour(&blue);
  kFontSetStyle(2);
  kFontSetWidthLimit(500.0f);
  kFontModeCOn();
  kFontModeCOff();
  const HostAddr record = 0x8F317C;
  EXPECT_EQ(kit::Read<uint32_t>(record + 0x00), 0xFF00FFFFu);  // red, green, blue, alpha
  EXPECT_EQ(kit::Read<float>(record + 0x04), 1.0f);
  EXPECT_EQ(kit::Read<float>(record + 0x08), 1.5f);
  EXPECT_EQ(kit::Read<uint8_t>(record + 0x1A), 0);
  EXPECT_EQ(kit::Read<float>(record + 0x28), 500.0f);
  EXPECT_EQ(kit::Read<int16_t>(record + 0x34), 2);
  EXPECT_EQ(kit::Read<int16_t>(record + 0x3C), 3);
  EXPECT_EQ(kit::Read<uint32_t>(record + 0x3E), 0xFFFF0000u);

  kFontDrawText(100.0f, 200.0f, u"I");
  ASSERT_EQ(sim::DrawLog().size(), 1u);
  const sim::DrawEntry& e = sim::DrawLog()[0];
  EXPECT_EQ(e.dropShadow, 3);
  EXPECT_EQ(e.dropColour.blue, 255);
  // Each row of the letter: yellow text, then the blue shadow showing 3 pixels to its right.
  int shadowedRows = 0;
  for (int y = 200; y < 240; ++y) {
    int lastYellow = -1;
    for (int x = 90; x < 140; ++x)
      if (Pixel(x, y) == 0xFFFF00u) lastYellow = x;
    if (lastYellow >= 0 && Pixel(lastYellow + 3, y) == 0x0000FFu) ++shadowedRows;
  }
  EXPECT_GT(shadowedRows, 10);
}

// The host's colour codes change the colour of what follows and print nothing; "~s~" goes back to the print's
// own colour; a code the font does not know prints as it stands.
TEST_F(Host2DTest, ColourCodesChangeTheColourAndPrintNothing) {
  const struct {
    const char16_t* text;
    const char16_t* before;  // printed in the font colour
    const char16_t* after;   // printed in `colour`
    uint32_t colour;
  } cases[] = {
      {u"Enabled ~g~On", u"Enabled ", u"On", 0x28B43Cu},
      {u"Enabled ~r~Off", u"Enabled ", u"Off", 0xC82828u},
      {u"~b~Blue", u"", u"Blue", 0x3C6EDCu},
      {u"~y~Yel", u"", u"Yel", 0xE6C828u},
      {u"~p~Pur", u"", u"Pur", 0xA050C8u},
      {u"~r~~s~Back", u"", u"Back", 0xFFFFFFu},
      {u"A~q~B", u"A~q~B", u"", 0},
  };
  RunFrames(1);
  const float scale = 1.5f;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
    const HostRect rect{0, 480, 640, 0};
    const HostRgba black{0, 0, 0, 255};
    kDrawRect(&rect, &black);
    sim::ClearDrawLog();
    kFontSetScale(scale, scale);
    const HostRgba whiteColour{255, 255, 255, 255};
    kFontSetColour(&whiteColour);
    kFontSetDropShadow(0);
    kFontModeCOff();
    const float beforeWidth = sim::MeasureHostText(c.before, scale), afterWidth = sim::MeasureHostText(c.after, scale);
    EXPECT_FLOAT_EQ(kFontMeasureText(c.text, true), beforeWidth + afterWidth);
    kFontDrawText(100.0f, 200.0f, c.text);
    ASSERT_EQ(sim::DrawLog().size(), 1u);
    const sim::DrawEntry& e = sim::DrawLog()[0];
    EXPECT_EQ(e.text, c.text) << "the log keeps the text as printed";
    EXPECT_FLOAT_EQ(e.right - e.left, beforeWidth + afterWidth);
    int white = 0, coloured = 0, other = 0;
    for (int y = 190; y < 260; ++y)
      for (int x = 90; x < 360; ++x) {
        const uint32_t p = Pixel(x, y);
        if (p == 0) continue;
        const bool inBefore = x < 100.0f + beforeWidth;
        if (inBefore && p == 0xFFFFFFu) ++white;
        else if (!inBefore && p == c.colour) ++coloured;
        else if (p == 0xFFFFFFu || p == c.colour) ++other;
      }
    EXPECT_EQ(white > 0, *c.before != u'\0');
    EXPECT_EQ(coloured > 0, *c.after != u'\0');
    EXPECT_EQ(other, 0) << "each run in its own colour, nothing where the codes stood";
  }
}

// The host's own HUD sets its justification before each print, so a right-justified print of the module (the
// last thing it printed in a frame) does not move the money of the next frame.
TEST_F(Host2DTest, TheHudSetsItsJustificationBeforeEachPrint) {
  RunFrames(1);
  kFontModeCOn();
  kFontDrawText(600.0f, 400.0f, u"right-justified");
  RunFrames(1);
  const auto log = Drawn2D();
  ASSERT_GE(log.size(), 3u);
  ASSERT_EQ(log[2].kind, sim::DrawKind::kText);
  EXPECT_EQ(log[2].modeC, 0);
  EXPECT_FLOAT_EQ(log[2].left, 640.0f * 0.70f);
}

TEST_F(Host2DTest, TheMeasurementModelIsProportionalAndScalesLinearly) {
  kFontSetScale(0.5f, 1.0f);
  const float w = kFontMeasureText(u"mill", true);
  EXPECT_FLOAT_EQ(w, sim::MeasureHostText(u"mill", 0.5f));
  EXPECT_FLOAT_EQ(sim::MeasureHostText(u"mill", 1.0f), 2 * w);
  EXPECT_GT(sim::MeasureHostText(u"_", 1.0f), sim::MeasureHostText(u" ", 1.0f));
  EXPECT_GT(sim::MeasureHostText(u"m", 1.0f), sim::MeasureHostText(u"i", 1.0f));
}

TEST_F(Host2DTest, ThePrinterFaultsOnTheTextItWasToldOf) {
  sim::FaultOnPrint(u"boom");
  EXPECT_THROW(kFontDrawText(1.0f, 1.0f, u"boom"), sim::HostFault);
  EXPECT_NO_THROW(kFontDrawText(1.0f, 1.0f, u"boom!"));
  EXPECT_EQ(sim::PrintFaultCount(), 1);
  sim::ClearPrintFaults();
  EXPECT_NO_THROW(kFontDrawText(1.0f, 1.0f, u"boom"));
}

TEST_F(Host2DTest, TheLogKeepsTheFramesDrawingOrderAndStartsAfreshEachFrame) {
  RunFrames(1);
  const HostRect rect{1, 2, 3, 1};
  const HostRgba c{1, 2, 3, 4};
  kDrawRect(&rect, &c);
  kFontDrawText(5, 5, u"between");
  kDrawRect(&rect, &c);
  const auto& log = sim::DrawLog();
  ASSERT_GE(log.size(), 3u);
  const size_t n = log.size();
  EXPECT_EQ(log[n - 3].kind, sim::DrawKind::kRect);
  EXPECT_EQ(log[n - 2].kind, sim::DrawKind::kText);
  EXPECT_EQ(log[n - 1].kind, sim::DrawKind::kRect);
  RunFrames(1);
  for (const auto& e : sim::DrawLog()) EXPECT_NE(e.text, u"between");
}

TEST_F(Host2DTest, EveryPrintSiteCallsTheHostPrinterAtBoot) {
  for (HostAddr site : kDrawTextCallSites) EXPECT_EQ(kit::BranchDestination(site), kFontDrawText.addr) << std::hex << site;
}

}  // namespace
