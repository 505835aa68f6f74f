/*
 * Drives the text and image queues, the rectangles drawn at once, the guard around host prints and
 * the screen scaling against a simulated host, and judges them by its draw log, its frame pixels
 * and its log file. Queued texts print when DrawQueuedTexts runs; queued images wait for a frame,
 * which draws and then clears them. The queues and the draw log are global, so tests clear them
 * where stale entries would count. Expected positions are worked out for a 640 by 480 screen
 * unless a test configures another.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "chaos/chaos_effect.h"
#include "core/print_guard.h"
#include "core/queues.h"
#include "core/screen.h"
#include "kit/code_writer.h"
#include "kit/device.h"
#include "kit/host_font.h"
#include "kit/host_records.h"
#include "sim/device/device.h"
#include "sim/draw_log.h"
#include "sim/font.h"
#include "tests/support/chaos_gate_double.h"
#include "tests/support/sim_fixture.h"
#include "trainer/trainer_settings_globals.h"

namespace {

class QueuesTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    // Must be on before a frame is run: tests below count three texts per frame and take the
    // second one as this line.
    sim::ShowHudTextLine(true);  // the HUD's three prints: money, its text line, the clock
    RunFrames(1);  // the first frame installs the print guards
  }
  // Prints the text queue as the end of the frame work does, on a fresh draw log.
  static std::vector<const sim::DrawEntry*> PrintQueue() {
    // The log still holds the prints of the last frame, which would otherwise be counted as queued
    // texts.
    sim::ClearDrawLog();
    DrawQueuedTexts();
    return Texts();
  }
  // The pointers lead into the draw log itself, so read them before the log is cleared or another
  // frame runs.
  static std::vector<const sim::DrawEntry*> Texts() {
    std::vector<const sim::DrawEntry*> out;
    for (const auto& e : sim::DrawLog())
      if (e.kind == sim::DrawKind::kText) out.push_back(&e);
    return out;
  }
  static std::vector<const sim::DrawEntry*> Rects() {
    std::vector<const sim::DrawEntry*> out;
    for (const auto& e : sim::DrawLog())
      if (e.kind == sim::DrawKind::kRect) out.push_back(&e);
    return out;
  }
  // Host font scale of a queued scale on the 640 by 480 screen.
  static float HostScaleX(float queued) { return queued / 1280.0f * 640.0f * 0.5625f; }
  // A queued scale of 1 becomes 480 / 1024 = 0.46875 in height, against 640 / 1280 * 0.5625 =
  // 0.28125 in width.
  static float HostScaleY(float queued) { return queued / 1024.0f * 480.0f; }
  // Scale 1 and level 255 keep the expected numbers simple; tests that use it vary only the text,
  // the place and the centring.
  static void QueueWhite(const char* text, float x, float y, uint8_t centre = 0) {
    QueueText(CTextLook{.centre = centre, .edgeB = 1}, x, y, 1.0f, 1.0f, 255, text);
  }
};

// Follows each field of a look through to the host's font state. The position is a fraction of the
// screen: 0.1 * 640 = 64 and 0.2 * 480 = 96. The single level 200 fills red, green and blue, while
// alpha stays 255.
TEST_F(QueuesTest, AQueuedTextIsPrintedWithItsFontStateAtItsScreenPosition) {
  g_nTextFont = 2;
  QueueText(CTextLook{.option = 3, .modeC = 1, .edgeB = 1}, 0.1f, 0.2f, 2.0f, 1.5f, 200, "Hello");
  const auto texts = PrintQueue();
  ASSERT_EQ(texts.size(), 1u);
  const sim::DrawEntry& e = *texts[0];
  EXPECT_EQ(e.text, u"Hello");
  EXPECT_FLOAT_EQ(e.right, 64.0f);  // mode C: the line ends at the print position
  EXPECT_FLOAT_EQ(e.top, 96.0f);
  EXPECT_FLOAT_EQ(e.scaleX, HostScaleX(2.0f));
  EXPECT_FLOAT_EQ(e.scaleY, HostScaleY(1.5f));
  EXPECT_EQ(e.colour.red, 200);
  EXPECT_EQ(e.colour.green, 200);
  EXPECT_EQ(e.colour.blue, 200);
  EXPECT_EQ(e.colour.alpha, 255);
  EXPECT_EQ(e.dropShadow, 1);
  EXPECT_EQ(e.dropColour.alpha, 255);
  EXPECT_EQ(e.dropColour.red, 0);
  // The look above does not name modeB, so this 1 is its default; the next test has to write 0 to
  // turn it off.
  EXPECT_EQ(e.modeB, 1);
  EXPECT_EQ(e.modeC, 1);
  EXPECT_EQ(e.option, 3);
  EXPECT_EQ(e.font, 2);
  EXPECT_EQ(e.widthLimit, 9999.0f);
}

// The order matters: the first text turns the font state on, so the second passes only if each
// print writes its zeros as well, instead of inheriting what the last print left.
TEST_F(QueuesTest, FlagsOffClearTheHostFontState) {
  QueueText(CTextLook{.option = 3, .modeC = 1, .edgeA = 1}, 0.1f, 0.1f, 1, 1, 255, "on");
  QueueText(CTextLook{.modeB = 0}, 0.1f, 0.1f, 1, 1, 255, "off");
  const auto texts = PrintQueue();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->dropShadow, 1);  // edgeA alone shadows too
  EXPECT_EQ(texts[1]->dropShadow, 0);
  EXPECT_EQ(texts[1]->option, 0);
  EXPECT_EQ(texts[1]->modeB, 0);
  EXPECT_EQ(texts[1]->modeC, 0);
}

// The style's alpha of 7 is ignored in favour of 255. Only the width is narrowed, by 0.75 on this
// 4:3 screen: scale 2 prints as 1.5 across and stays 2 in height.
TEST_F(QueuesTest, AStyledTextIsOpaqueAndNarrowedByTheAspectRatio) {
  CTextStyle style;
  style.red = 10;
  style.green = 20;
  style.blue = 30;
  style.alpha = 7;
  style.scale = 2.0f;
  style.centre = 0;
  style.edge = 0;
  QueueStyledText(&style, 0.5f, 0.5f, "styled");
  const auto texts = PrintQueue();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->colour.red, 10);
  EXPECT_EQ(texts[0]->colour.blue, 30);
  EXPECT_EQ(texts[0]->colour.alpha, 255);
  EXPECT_EQ(texts[0]->dropShadow, 0);
  EXPECT_EQ(texts[0]->modeB, 1);
  EXPECT_FLOAT_EQ(texts[0]->scaleX, HostScaleX(2.0f * 0.75f));
  EXPECT_FLOAT_EQ(texts[0]->scaleY, HostScaleY(2.0f));
}

TEST_F(QueuesTest, TextsArePrintedInQueueOrderAfterTheHostsOwnHud) {
  QueueWhite("first", 0.1f, 0.1f);
  QueueWhite("second", 0.1f, 0.1f);
  sim::ClearDrawLog();
  DrawQueuedTexts();
  const auto texts = sim::DrawnTexts();
  EXPECT_EQ(texts, (std::vector<std::string>{"first", "second"}));
  // In a frame the host's HUD prints come first.
  RunFrames(1);
  const auto frame = sim::DrawnTexts();
  ASSERT_GE(frame.size(), 2u);
  // The money is the HUD's first print, so a dollar sign in front shows that the host printed
  // before the queue did.
  EXPECT_EQ(frame[0].front(), '$');
}

// The queue holds 8192 texts. Of t0 to t8192 the newest is refused and none of the older ones is
// overwritten, so the last one printed is t8191. Clearing the queue makes room again.
TEST_F(QueuesTest, TheTextBeyond8192InAFrameIsDropped) {
  for (int i = 0; i < 8193; ++i) QueueWhite(("t" + std::to_string(i)).c_str(), 0.5f, 0.5f);
  EXPECT_EQ(g_nQueuedTexts, 8192);
  const auto texts = PrintQueue();
  ASSERT_EQ(texts.size(), 8192u);
  EXPECT_EQ(texts.back()->text, u"t8191");
  ClearQueuedTexts();
  QueueWhite("again", 0.5f, 0.5f);
  EXPECT_EQ(PrintQueue().size(), 1u);
}

// One text as queued, as printed and as measured for centring. The last two differ when the text
// has underscores, because the width is taken before they are turned into blanks.
struct BlankCase {
  const char* queued;
  uint8_t centre;
  const char16_t* printed;
  const char16_t* measured;  // what the centring measured; null when not centred
};

// One trailing blank is removed, not all of them: two blanks leave one. This happens before
// underscores become blanks, so a lone underscore still prints as a blank. A text that ends up
// empty is still printed as one entry.
TEST_F(QueuesTest, TrailingBlanksAndUnderscores) {
  const BlankCase cases[] = {
      {"Hi ", 1, u"Hi", u"Hi"},       {"Hi  ", 1, u"Hi ", u"Hi "},   {"a_b", 1, u"a b", u"a_b"},
      {"a_b ", 0, u"a b", nullptr},   {"_", 1, u" ", u"_"},          {" ", 1, u"", u""},
  };
  for (const BlankCase& c : cases) {
    SCOPED_TRACE(c.queued);
    ClearQueuedTexts();
    QueueWhite(c.queued, 0.5f, 0.25f, c.centre);
    const auto texts = PrintQueue();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, c.printed);
    // A centred text starts half its measured width left of 0.5 * 640 = 320. Measuring the printed
    // form instead would shift the cases with underscores.
    const float offset = c.measured ? -sim::MeasureHostText(c.measured, HostScaleX(1.0f)) / 2.0f : 0.0f;
    EXPECT_FLOAT_EQ(texts[0]->left, 320.0f + offset);
    EXPECT_FLOAT_EQ(texts[0]->top, 120.0f);
  }
}

// Two limits apply in turn: the queue keeps 511 characters, and the print takes the first 127 of
// those. The 'y' at index 200 lies between them, so it is stored but not printed.
TEST_F(QueuesTest, LongTextsAreCutSafely) {
  std::string longText(600, 'x');
  longText[200] = 'y';
  QueueWhite(longText.c_str(), 0.0f, 0.0f);
  EXPECT_EQ(std::string(g_aQueuedTexts[0].text), longText.substr(0, 511));
  const auto texts = PrintQueue();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, std::u16string(127, u'x'));
  // A text that ends in a blank at the cut loses it.
  ClearQueuedTexts();
  // The cut comes before the blank is removed: 127 characters are 126 'z' and one blank, and that
  // blank goes. In the other order the text would end in 'l' at the trim and keep its blank.
  QueueWhite((std::string(126, 'z') + "  tail").c_str(), 0.0f, 0.0f);
  EXPECT_EQ(PrintQueue()[0]->text, std::u16string(126, u'z'));
}

// All call sites must lead to one and the same address, and that address must not be the host's
// own print routine. The frame run in SetUp is what redirects them.
TEST_F(QueuesTest, EveryPrintSiteCallsTheGuardedPrinterAfterTheFirstFrame) {
  const HostAddr guarded = kit::BranchDestination(kDrawTextCallSites[0]);
  EXPECT_NE(guarded, kFontDrawText.addr);
  for (HostAddr site : kDrawTextCallSites) EXPECT_EQ(kit::BranchDestination(site), guarded) << std::hex << site;
  // The host's HUD still prints through them.
  sim::SetHostText("FEC_MOU", u"Still here");
  RunFrames(1);
  const auto texts = sim::DrawnTexts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[1], "Still here");
}

// The fault is taken inside the guard, so it costs one print and not the frame. Each faulting
// print writes its own log line: three frames give three lines, and the queued text adds a fourth.
TEST_F(QueuesTest, AFaultingPrintIsLoggedOncePerPrintAndTheGameGoesOn) {
  sim::SetHostText("FEC_MOU", u"Crash me");
  sim::FaultOnPrint(u"Crash me");
  const uint64_t before = sim::FrameCount();
  RunFrames(3);
  EXPECT_EQ(sim::FrameCount(), before + 3);
  EXPECT_EQ(sim::PrintFaultCount(), 3);
  const auto texts = sim::DrawnTexts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0].front(), '$');  // the HUD's other print still shows
  for (const auto& t : texts) EXPECT_NE(t, "Crash me");
  // A queued text faults the same way; the next one still prints.
  sim::FaultOnPrint(u"bad");
  QueueWhite("bad", 0.1f, 0.1f);
  QueueWhite("good", 0.1f, 0.1f);
  // Queuing alone draws nothing, so the draw log still has as many texts as the last frame left.
  EXPECT_EQ(sim::DrawnTexts().size(), texts.size());
  const auto printed = PrintQueue();
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0]->text, u"good");
  EXPECT_EQ(ReadGameFile("VelmoraLog.txt"),
            "Crash prevented in CFont::PrintString (Crash me)\n"
            "Crash prevented in CFont::PrintString (Crash me)\n"
            "Crash prevented in CFont::PrintString (Crash me)\n"
            "Crash prevented in CFont::PrintString (bad)\n");
}

// With the gate open the guard runs the text phase once for each of the three HUD prints and then
// prints at the Y the phase left. Queued texts bypass the phase, so a falling-text effect moves
// the game's own prints but not the trainer's.
TEST_F(QueuesTest, TheTextPhaseRunsForHostPrintsOnlyWhileChaosMayRun) {
  std::vector<int> phases;
  {
    // Open gate: the phase moves host prints down by 50 pixels, as the falling-text effect does.
    testing_support::ChaosGateDouble gate(true, [&](int phase) {
      if (phase != EFFECT_PHASE_TEXT) return;  // the frame's other phases run from their own steps
      phases.push_back(phase);
      // The phase works through this global, which holds the Y of the host print in hand: 480 *
      // 0.06 = 28.8 becomes 78.8.
      g_fGuardedPrintY += 50.0f;
    });
    RunFrames(1);
    const auto hud = Texts();
    ASSERT_EQ(hud.size(), 3u);
    EXPECT_EQ(phases, (std::vector<int>{5, 5, 5}));
    EXPECT_FLOAT_EQ(hud[0]->top, 480.0f * 0.06f + 50.0f);
    // A queued text never runs the phase.
    phases.clear();
    QueueWhite("queued", 0.1f, 0.1f);
    const auto queued = PrintQueue();
    EXPECT_TRUE(phases.empty());
    EXPECT_FLOAT_EQ(queued[0]->top, 48.0f);
  }
  {
    // This callback records phases without a filter, so an empty list proves that no phase of the
    // frame ran, not just no text phase.
    testing_support::ChaosGateDouble gate(false, [&](int phase) { phases.push_back(phase); });  // no phase at all
    RunFrames(1);
    EXPECT_TRUE(phases.empty());
    EXPECT_FLOAT_EQ(Texts()[0]->top, 480.0f * 0.06f);
  }
}

// Pins the argument order and the meaning of the sizes in each queuing call. QueueImageCentred
// takes a full width: 0.2 around 0.5 gives 0.4 to 0.6. The Double form makes the box four times
// the given size, 0.01 to 0.04. The edge forms take left, right, top, bottom, and their colours
// start with blue, not red.
TEST_F(QueuesTest, ImagesAreQueuedWithTheirEdgesAndColours) {
  // An invented texture address is enough because this test only queues and never runs a frame;
  // the queue is cleared at the end.
  void* tex = reinterpret_cast<void*>(0x1234);
  QueueImageCentred(tex, 0.5f, 0.5f, 0.2f, 0.1f, 1, 2, 3, 4);
  QueueImageCentredDouble(tex, 0.5f, 0.5f, 0.01f, 0.02f, 1, 2, 3, 4);
  QueueImageByEdges(tex, 0.1f, 0.3f, 0.2f, 0.4f, 200, 0, 0, 255);
  QueueImageByEdgesAlt(tex, 0.1f, 0.3f, 0.2f, 0.4f, 5, 6, 7, 8);
  ASSERT_EQ(g_nQueuedImages, 4);
  const CQueuedImage& c = g_aQueuedImages[0];
  EXPECT_FLOAT_EQ(c.left, 0.4f);
  EXPECT_FLOAT_EQ(c.right, 0.6f);
  EXPECT_FLOAT_EQ(c.top, 0.45f);
  EXPECT_FLOAT_EQ(c.bottom, 0.55f);
  EXPECT_EQ(c.red, 1);
  EXPECT_EQ(c.blue, 3);
  const CQueuedImage& d = g_aQueuedImages[1];
  EXPECT_NEAR(d.right - d.left, 0.04f, 1e-6);
  EXPECT_NEAR(d.bottom - d.top, 0.08f, 1e-6);
  const CQueuedImage& e = g_aQueuedImages[2];
  EXPECT_EQ(e.blue, 200);
  EXPECT_EQ(e.red, 0);
  EXPECT_FLOAT_EQ(e.left, 0.1f);
  EXPECT_FLOAT_EQ(e.right, 0.3f);
  EXPECT_FLOAT_EQ(e.top, 0.2f);
  EXPECT_FLOAT_EQ(e.bottom, 0.4f);
  const CQueuedImage& f = g_aQueuedImages[3];
  EXPECT_EQ(f.blue, 5);
  EXPECT_EQ(f.green, 6);
  EXPECT_EQ(f.red, 7);
  EXPECT_EQ(f.alpha, 8);
  EXPECT_EQ(f.used, 1);
  // Four images are queued already, so these 8189 bring the attempts to 8193, one more than the
  // queue holds.
  for (int i = 4; i < 8193; ++i) QueueImageCentred(tex, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(g_nQueuedImages, 8192);
  ClearQueuedImages();
  EXPECT_EQ(g_nQueuedImages, 0);
}

TEST_F(QueuesTest, QueuedImagesAreDrawnInTheFramesOverlayPassAndThenForgotten) {
  kit::D3DTexture* white = nullptr;
  ASSERT_EQ(kit::DeviceCreateTexture(sim::Device(), 4, 4, 1, 0, kit::kFmtA8R8G8B8, kit::kPoolManaged, &white),
            kit::kD3DOk);
  kit::D3DLockedRect locked;
  ASSERT_EQ(kit::TextureLockRect(white, 0, &locked, nullptr, 0), kit::kD3DOk);
  // Rows are stepped by the pitch the device returns, which may be wider than four pixels. An
  // all-white texture makes the drawn pixel equal to the tint.
  for (int y = 0; y < 4; ++y)
    std::fill_n(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + y * locked.pitch), 4, 0xFFFFFFFFu);
  kit::TextureUnlockRect(white, 0);

  // Blue, green, red: the tint is red 200, green 100, blue 50.
  QueueImageByEdges(white, 0.1f, 0.2f, 0.5f, 0.6f, 50, 100, 200, 255);
  QueueImageCentred(nullptr, 0.5f, 0.5f, 0.5f, 0.5f, 255, 0, 0, 255);  // no texture: nothing drawn
  RunFrames(1);
  EXPECT_EQ(g_nQueuedImages, 0);
  // The image covers x 64 to 128 and y 240 to 288, so this pixel is inside it; 0xC86432 is 200,
  // 100, 50.
  EXPECT_EQ(sim::FramePixel(70, 250) & 0xFFFFFF, 0xC86432u);
  // The image without a texture would have covered this point in pure red.
  EXPECT_NE(sim::FramePixel(320, 200) & 0xFFFFFF, 0xFF0000u);
  // The overlay is the frame work's last drawing; the game draws its HUD after it, its prints over the overlay.
  const auto& log = sim::DrawLog();
  const auto overlay = std::find_if(log.begin(), log.end(), [](const sim::DrawEntry& e) {
    return e.kind == sim::DrawKind::kTriangles;
  });
  ASSERT_NE(overlay, log.end());
  EXPECT_EQ(overlay->texture, white);
  // The quad is shifted by half a pixel up and left: 0.1 * 640 = 64 is drawn from 63.5, and 0.6 *
  // 480 = 288 ends at 287.5.
  EXPECT_NEAR(overlay->left, 63.5f, 1e-3);
  EXPECT_NEAR(overlay->bottom, 287.5f, 1e-3);
  EXPECT_EQ(std::count_if(overlay, log.end(), [](const sim::DrawEntry& e) { return e.kind == sim::DrawKind::kTriangles; }), 1);
  // Counting from the overlay on finds the same three texts as the whole frame holds, so no print
  // came before it.
  EXPECT_EQ(std::count_if(overlay, log.end(), [](const sim::DrawEntry& e) { return e.kind == sim::DrawKind::kText; }), 3);
  EXPECT_EQ(Texts().size(), 3u);
  // The next frame has nothing to draw.
  RunFrames(1);
  EXPECT_EQ(std::count_if(sim::DrawLog().begin(), sim::DrawLog().end(),
                          [](const sim::DrawEntry& e) { return e.kind == sim::DrawKind::kTriangles; }), 0);
}

// The two calls describe the same box, once by centre and size and once by corners given right and
// bottom first. Both must reach the host as 240, 120, 400, 360, so the corners are sorted on the
// way.
TEST_F(QueuesTest, RectanglesAreDrawnAtOnceInPixelsInHostOrder) {
  sim::ClearDrawLog();
  EXPECT_FALSE(DrawCenteredRect(0.5f, 0.5f, 0.25f, 0.5f, 300, 2, 3, 200));
  EXPECT_FALSE(DrawRectFromCorners(0.625f, 0.75f, 0.375f, 0.25f, 44, 2, 3, 200));
  EXPECT_FALSE(DrawRectFromCorners(0.1f, 0.1f, 0.1f, 0.3f, 0, 0, 0, 255));
  const auto rects = Rects();
  ASSERT_EQ(rects.size(), 3u);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(rects[i]->left, 240.0f);
    EXPECT_FLOAT_EQ(rects[i]->top, 120.0f);
    EXPECT_FLOAT_EQ(rects[i]->right, 400.0f);
    EXPECT_FLOAT_EQ(rects[i]->bottom, 360.0f);
    EXPECT_EQ(rects[i]->colour.red, 44);  // the low 8 bits of 300
    EXPECT_EQ(rects[i]->colour.alpha, 200);
  }
  // A zero-width box is passed on, not skipped.
  EXPECT_FLOAT_EQ(rects[2]->left, rects[2]->right);
  // Fractions that do not land on whole pixels reach the host as they are.
  sim::ClearDrawLog();
  // A width of 0.0015 * 640 = 0.96 pixels puts the edges 0.48 either side of 320; rounding would
  // lose the thin box or double it.
  DrawCenteredRect(0.5f, 0.5f, 0.0015f, 0.1f, 0, 0, 0, 255);
  EXPECT_NEAR(Rects()[0]->left, 319.52f, 1e-3);
  EXPECT_NEAR(Rects()[0]->right, 320.48f, 1e-3);
}

// The host keeps two screen sizes. Changing only the second must not move the rectangle, whose
// right edge stays at 800.
TEST_F(QueuesTest, RectanglesUseTheFirstScreenSizePair) {
  sim::Configure(sim::Options{800, 600, 30});
  kScreenWidth.Write(kScreenRecord, 1000);  // the second pair differs
  sim::ClearDrawLog();
  DrawCenteredRect(0.5f, 0.5f, 1.0f, 1.0f, 0, 0, 0, 255);
  EXPECT_FLOAT_EQ(Rects()[0]->right, 800.0f);
}

// One call of ScaleForAlignment: the screen, the trainer's aspect override with its value, then
// the position and alignment type.
struct ScaleCase {
  int width, height;
  uint8_t override;
  float overrideValue;
  float x;
  int type;
  float expected;
};

// The factor is height over width, 0.75 at 640 by 480. Type 0 scales from the left (0.25 to
// 0.1875), type 1 around the middle (0.3125), type 2 from the right (1 - 0.75 * 0.75 = 0.4375);
// types 3 and -1 leave x alone. At 1280 by 1024 a fixed 0.746 replaces 0.8, and an override of 2
// halves x.
TEST_F(QueuesTest, ScreenScaling) {
  const ScaleCase cases[] = {
      {640, 480, 0, 1.0f, 0.25f, 2, 0.4375f},  {640, 480, 0, 1.0f, 0.25f, 3, 0.25f},
      {640, 480, 0, 1.0f, 0.25f, 0, 0.1875f},  {640, 480, 0, 1.0f, 0.25f, 1, 0.3125f},
      {640, 480, 0, 1.0f, 0.25f, -1, 0.25f},   {1280, 1024, 0, 1.0f, 1.0f, 0, 0.746f},
      {640, 480, 1, 2.0f, 0.5f, 0, 0.25f},     {1280, 720, 0, 1.0f, 0.8f, 2, 1.0f - 0.2f * 0.5625f},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " type " << c.type);
    sim::Configure(sim::Options{c.width, c.height, 30});
    g_bTrainerAspectOverride = c.override;
    g_fTrainerAspectValue = c.overrideValue;
    EXPECT_NEAR(ScaleForAlignment(c.x, c.type), c.expected, 1e-6);
  }
  g_bTrainerAspectOverride = 0;
  sim::Configure(sim::Options{1280, 720, 30});
  EXPECT_NEAR(AdjustXForAspect(0.2f), 0.2f, 1e-6);  // a 16:9 screen keeps its layout
  EXPECT_NEAR(AdjustWidthForAspect(0.3f), 0.3f, 1e-6);
  sim::Configure(sim::Options{640, 480, 30});
  // On a 4:3 screen positions move towards the middle, 0.2 to 0.275, while widths grow, 0.3 to
  // 0.4.
  EXPECT_NEAR(AdjustXForAspect(0.2f), (0.2 - 0.5) / 1.7777777f * (4.0 / 3.0) + 0.5, 1e-6);
  EXPECT_NEAR(AdjustWidthForAspect(0.3f), 0.3 * 1.7777777f / (4.0 / 3.0), 1e-6);
  sim::Configure(sim::Options{1280, 1024, 30});
  // 1280 by 1024 counts as an aspect of 1.34 here, not 1.25, so 0.3 becomes about 0.398.
  EXPECT_NEAR(AdjustWidthForAspect(0.3f), 0.3 * 1.7777777f / 1.34, 1e-6);
}

}  // namespace
