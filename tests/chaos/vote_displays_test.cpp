// The vote displays: the page for the streaming program byte for byte, the vote boxes in the draw log, and the
// voting window's set-up, redraws and close, with no display and under a display server of the test's own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/sanitizers.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "chaos/chaos_effect.h"
#include "chaos/chaos_settings.h"
#include "chaos/chat_bridge.h"
#include "chaos/chat_votes.h"
#include "chaos/scheduler.h"
#include "chaos/vote_displays.h"
#include "core/queues.h"
#include "core/screen.h"
#include "kit/host_vars.h"
#include "kit/voting_window.h"
#include "menu/menu_engine.h"
#include "sim/draw_log.h"
#include "sim/voting_window.h"
#include "tests/support/chaos_gate_double.h"
#include "tests/support/drawn_rects.h"
#include "tests/support/sim_fixture.h"

extern char** environ;

namespace {

const std::string kPageHead =
    "<!doctype html><html lang='en-us'><head><meta charset='utf-8'><meta http-equiv='refresh' content='1'><style>"
    "body{background:#728c99;font-family:Calibri,serif;font-weight:bolder;font-size:4.5vh;line-height:1.4;"
    "margin:7vh 0 0;display:flex;flex-direction:column}.d{color:";
const std::string kPageLayout =
    "}.t{position:absolute;top:0;left:0;margin:.5vh 0 0 2vw;z-index:2}.b{position:relative;margin:3.5vh 12.5vw;"
    "width:75vw;height:7vh}.p{z-index:1;height:100%}.o{font-size:6vh;margin:3vh 0 0 14.5vw}</style></head>"
    "<body class='d'>";

class VoteDisplaysTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    RunFrames(1);
    g_bVotingEnabled = 1;
    g_bVotingWindow = 0;
    g_bChatConnected = true;  // as a session keeps it
  }

  // The round's slots: a name and its votes each; a null name leaves the slot empty.
  void Offer(std::vector<std::pair<const char*, int>> slots) {
    own_.clear();
    own_.reserve(slots.size());
    g_nVotingNumEffectsPerVote = static_cast<int32_t>(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
      delete g_apVoteOptions[i];
      g_apVoteOptions[i] = nullptr;
      if (slots[i].first == nullptr) continue;
      own_.emplace_back(30000, nullptr, nullptr, slots[i].first, EFFECT_PHASE_PROCESS, 0);
      g_apVoteOptions[i] = new CVoteOption{slots[i].second, {}, &own_.back()};
    }
  }

  std::string WritePage() {
    g_dVotesHtmlTimer = 1.5;
    WriteVotesHtml();
    return ReadGameFile("ChaosVotes.html");
  }

  std::vector<CChaosEffect> own_;
};

TEST_F(VoteDisplaysTest, ThePageOfARound) {
  Offer({{"Option A", 1}, {nullptr, 0}, {"Option B", 2}});
  g_nVotingDisplayRed = 300;
  g_nVotingDisplayBarRed = 5;
  g_nVotingDisplayBarAlpha = -4;
  EXPECT_EQ(WritePage(),
            kPageHead + "#ffffff}.d>.b{background:#057f7f}.d>.b>.p{background:#ff0a0a}.l{color:#000}.l>.b{background:"
                        "#057f7f}.l>.b>.p{background:#ff0a0a" +
                kPageLayout +
                "<div class='b'><div class='p' style='width: 33.3333%'></div><div class='t'>1: Option A</div></div>"
                "<div class='b'><div class='p' style='width: 66.6667%'></div><div class='t'>3: Option B</div></div>"
                "<div class='o'>Total Votes: 3</div></body></html>");
  EXPECT_EQ(g_nVotingDisplayRed, 255) << "the settings are clamped in place";
  EXPECT_EQ(g_nVotingDisplayBarAlpha, 0);
  EXPECT_EQ(g_dVotesHtmlTimer, 0.0);

  // No vote yet: no share, a total of 0; whole numbers without a point.
  Offer({{"Option A", 0}, {"Option B", 0}});
  const std::string page = WritePage();
  EXPECT_NE(page.find("style='width: 0%'></div><div class='t'>1: Option A"), std::string::npos);
  EXPECT_NE(page.find("Total Votes: 0</div>"), std::string::npos);
  Offer({{"Option A", 4}, {"Option B", 0}});
  EXPECT_NE(WritePage().find("style='width: 100%'></div><div class='t'>1: Option A"), std::string::npos);

  // Without a session nobody can vote: no round.
  g_bChatConnected = false;
  const std::string empty = WritePage();
  EXPECT_EQ(empty.substr(empty.size() - kPageLayout.size() - 14), kPageLayout + "</body></html>");
}

TEST_F(VoteDisplaysTest, NoNameBecomesMarkup) {
  Offer({{"<script>alert('x')</script> & \"Friends\"", 1}, {"<img src=x onerror=alert(1)>", 0}});
  const std::string page = WritePage();
  EXPECT_NE(page.find("1: &lt;script&gt;alert('x')&lt;/script&gt; & \"Friends\"</div>"), std::string::npos);
  EXPECT_NE(page.find("2: &lt;img src=x onerror=alert(1)&gt;</div>"), std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find("<img"), std::string::npos);
}

TEST_F(VoteDisplaysTest, ThePageFollowsGameTime) {
  Offer({{"Option A", 1}});
  g_bVotingHTML = 1;
  g_dVotesHtmlTimer = 0.0;
  // Game time standing still writes nothing.
  const float step = kTimeStep.Read();
  kTimeStep.Write(0.0f);
  for (int i = 0; i < 100; ++i) WriteVotesHtml();
  EXPECT_FALSE(std::filesystem::exists(GameDir() / "ChaosVotes.html"));
  kTimeStep.Write(step);
  // About once a second of game time while voting runs.
  RunFrames(40);
  ASSERT_TRUE(std::filesystem::exists(GameDir() / "ChaosVotes.html"));
  std::filesystem::remove(GameDir() / "ChaosVotes.html");
  RunFrames(10);
  EXPECT_FALSE(std::filesystem::exists(GameDir() / "ChaosVotes.html"));
  RunFrames(30);
  EXPECT_TRUE(std::filesystem::exists(GameDir() / "ChaosVotes.html"));
  // Voting off stops the page.
  g_bVotingEnabled = 0;
  std::filesystem::remove(GameDir() / "ChaosVotes.html");
  RunFrames(40);
  EXPECT_FALSE(std::filesystem::exists(GameDir() / "ChaosVotes.html"));
}

using Box = testing_support::ScreenRect;
using testing_support::DrawnScreenRects;

std::vector<std::string> QueuedLines() {
  std::vector<std::string> out;
  for (int i = 0; i < g_nQueuedTexts; ++i) out.push_back(g_aQueuedTexts[i].text);
  return out;
}

TEST_F(VoteDisplaysTest, TheBoxesOnTheGameScreen) {
  Offer({{"Option A", 1}, {nullptr, 0}, {"Option B", 2}, {"Option C", 0}});
  g_bChaosEnabled = true;
  g_fMainScreenSize = 1.0f;
  g_fMainScreenXOffset = 0.1f;
  g_fMainScreenYOffset = 0.2f;
  sim::ClearDrawLog();
  ClearQueuedTexts();
  DrawOnScreenVotes(false);
  const float s = 0.75f;
  const float width = AdjustWidthForAspect(0.3f * s);
  const std::vector<Box> boxes = DrawnScreenRects();
  // Each slot's bar, then its share filled: slot 0 a third, slot 1 empty, slot 2 two thirds, slot 3 nothing.
  ASSERT_EQ(boxes.size(), 5u);
  const float rows[] = {0, 0, 2, 2, 3};
  const float shares[] = {1.0f, 1.0f / 3, 1.0f, 2.0f / 3, 1.0f};
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_NEAR(boxes[i].left, 0.1f * s, 1e-4);
    EXPECT_NEAR(boxes[i].top, 0.2f * s + rows[i] * 0.064f * s, 1e-4);
    EXPECT_NEAR(boxes[i].bottom - boxes[i].top, 0.032f * s, 1e-4);
    EXPECT_NEAR(boxes[i].right - boxes[i].left, width * shares[i], 1e-4) << i;
  }
  EXPECT_EQ(boxes[0].colour.red, 127);
  EXPECT_EQ(boxes[1].colour.red, 190);
  EXPECT_EQ(boxes[1].colour.alpha, 180);
  EXPECT_EQ(QueuedLines(), (std::vector<std::string>{"1: Option A", "3: Option B", "4: Option C", "Total Votes: 3"}));
  // The total sits on the row after the last slot.
  EXPECT_NEAR(g_aQueuedTexts[3].y, 0.2f * s + 4 * 0.064f * s, 1e-4);
  EXPECT_NEAR(g_aQueuedTexts[0].x, 0.1f * s + 0.008f * s, 1e-4);

  // Chaos off, or no session: nothing, unless the layout preview asks for sample boxes.
  g_bChatConnected = false;
  sim::ClearDrawLog();
  ClearQueuedTexts();
  DrawOnScreenVotes(false);
  EXPECT_TRUE(DrawnScreenRects().empty());
  EXPECT_EQ(g_nQueuedTexts, 0);
  g_bChatConnected = true;
  g_bChaosEnabled = false;
  sim::ClearDrawLog();
  ClearQueuedTexts();
  DrawOnScreenVotes(false);
  EXPECT_TRUE(DrawnScreenRects().empty());
  EXPECT_EQ(g_nQueuedTexts, 0);
  DrawOnScreenVotes(true);
  EXPECT_EQ(DrawnScreenRects().size(), 8u) << "four half-filled boxes";
  EXPECT_NEAR(DrawnScreenRects()[1].right - DrawnScreenRects()[1].left, width / 2, 1e-4);
  EXPECT_EQ(QueuedLines(), (std::vector<std::string>{"1: Chaos Effect 1", "2: Chaos Effect 2", "3: Chaos Effect 3",
                                                     "4: Chaos Effect 4", "Total Votes: 3"}));
}

// ---- the voting window ----

class VotingWindowTest : public VoteDisplaysTest {
 protected:
  void SetUp() override {
    VoteDisplaysTest::SetUp();
    g_bVotingWindow = 1;
    g_bChaosEnabled = true;
    Offer({{"Option A", 1}, {nullptr, 0}, {"Option B", 2}});
  }
  void TearDown() override {
    // The window and the video system go before their display does (the next test in this process may have none).
    sim::ShutDownVotingWindow();
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
    VoteDisplaysTest::TearDown();
  }

  // A display server of the test's own; false when none can be started. The sanitizer build draws offscreen:
  // the X libraries keep allocations of their own (D-Bus) until the process ends.
  bool StartDisplay() {
#ifdef TRENNIC_ASAN
    return false;
#endif
    int pipe[2];
    if (::pipe(pipe) != 0) return false;
    const std::string fd = std::to_string(pipe[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
                          nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    const int spawned = posix_spawnp(&server_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe[1]);
    std::string number;
    char c;
    while (spawned == 0 && read(pipe[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipe[0]);
    if (number.empty()) return false;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    return true;
  }

  struct Rgb {
    int r, g, b;
  };
  static Rgb Pixel(int x, int y) {
    const std::vector<uint8_t>& p = sim::VotingWindowPicture();
    const size_t at = (static_cast<size_t>(y) * kit::kVotingWindowWidth + x) * 4;
    return {p[at], p[at + 1], p[at + 2]};
  }
  static bool Near(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
  }

  pid_t server_ = 0;
};

TEST_F(VotingWindowTest, WithoutADisplayTheSetUpIsTriedAgainAtEachRedraw) {
  setenv("SDL_VIDEODRIVER", "x11", 1);
  unsetenv("DISPLAY");
  ImGuiContext* const overlay = ImGui::GetCurrentContext();
  g_bVotesChanged = true;
  RefreshVotingWindow();
  EXPECT_EQ(sim::VotingWindowSetUps(), 1);
  EXPECT_FALSE(g_bVotingWindowCreated);
  EXPECT_EQ(g_pVotingImGuiContext, nullptr);
  EXPECT_EQ(ImGui::GetCurrentContext(), overlay);
  EXPECT_TRUE(g_bVotesChanged) << "the redraw is still owed";
  RefreshVotingWindow();
  EXPECT_EQ(sim::VotingWindowSetUps(), 2);
  // No redraw asked, or the window switched off: no attempt.
  g_bVotesChanged = false;
  RefreshVotingWindow();
  g_bVotesChanged = true;
  g_bVotingWindow = 0;
  RefreshVotingWindow();
  EXPECT_EQ(sim::VotingWindowSetUps(), 2);
  EXPECT_EQ(sim::VotingWindowPresents(), 0);
}

TEST_F(VotingWindowTest, TheWindowShowsTheBarsAndRedrawsOnlyOnChange) {
#ifdef TRENNIC_ASAN
  // Mesa's software renderer keeps allocations from its generated code; memory errors are still checked.
  const __lsan::ScopedDisabler driverAllocations;
#endif
  // Without Xvfb (Debian's xvfb) the window is drawn offscreen, as the fixture leaves it.
  if (!StartDisplay()) std::fprintf(stderr, "no Xvfb here: the window is drawn offscreen\n");
  ImGuiContext* const overlay = ImGui::GetCurrentContext();
  g_bVotesChanged = true;
  {
    // The chaos phases held, so that the round keeps its empty slot.
    testing_support::ChaosGateDouble held(false);
    RunFrames(1);  // the voting update redraws through the HUD step
  }
  ASSERT_TRUE(g_bVotingWindowCreated);
  EXPECT_EQ(ImGui::GetCurrentContext(), overlay) << "the overlay's context is current again";
  EXPECT_NE(g_pVotingImGuiContext, overlay);
  EXPECT_FALSE(g_bVotesChanged);
  ASSERT_EQ(sim::VotingWindowPresents(), 1);
  EXPECT_TRUE(sim::SaveVotingWindowPicture((GameDir() / "window.png").string()));

  // Rows of 0.064 x 800 px from y 51; bars from x 81 to 465, filled by the share of the votes.
  const Rgb bar{127, 127, 127}, fill{190, 10, 10}, clear{115, 140, 153};
  const int middle[] = {63, 114, 166};
  EXPECT_TRUE(Near(Pixel(100, middle[0]), fill));
  EXPECT_TRUE(Near(Pixel(220, middle[0]), bar)) << "a third filled: up to x 209";
  EXPECT_TRUE(Near(Pixel(100, middle[1]), clear)) << "the empty slot leaves its row empty";
  EXPECT_TRUE(Near(Pixel(320, middle[2]), fill));
  EXPECT_TRUE(Near(Pixel(350, middle[2]), bar)) << "two thirds filled: up to x 337";
  EXPECT_TRUE(Near(Pixel(600, middle[0]), clear));
  // The texts: bright glyph pixels in the first row's label and on the total's row (0.256 x 800 px).
  const auto brightIn = [](int x0, int x1, int y0, int y1) {
    int bright = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) bright += Pixel(x, y).r > 230 && Pixel(x, y).g > 230;
    return bright;
  };
  EXPECT_GT(brightIn(92, 250, 52, 76), 20);
  EXPECT_GT(brightIn(92, 300, 206, 236), 20);

  // Frames without a vote, a new round or 5 s keep the picture.
  RunFrames(30);
  EXPECT_EQ(sim::VotingWindowPresents(), 1);
  g_apVoteOptions[0]->votes = 2;
  g_bVotesChanged = true;
  RunFrames(1);
  EXPECT_EQ(sim::VotingWindowPresents(), 2);
  EXPECT_TRUE(Near(Pixel(220, middle[0]), fill)) << "half filled now: up to x 273";

  // Chaos off, or no session: the clear colour alone.
  g_bChaosEnabled = false;
  g_bVotesChanged = true;
  RefreshVotingWindow();
  EXPECT_TRUE(Near(Pixel(100, middle[0]), clear));
  g_bChaosEnabled = true;
  g_bChatConnected = false;
  g_bVotesChanged = true;
  RefreshVotingWindow();
  EXPECT_TRUE(Near(Pixel(100, middle[0]), clear)) << "no session";
  g_bChatConnected = true;

  // The user closes it: gone for the rest of the run.
  sim::CloseVotingWindowByUser();
  g_bVotesChanged = true;
  RefreshVotingWindow();
  EXPECT_FALSE(kit::IsVotingWindowOpen());
  EXPECT_TRUE(g_bVotingWindowCreated);
  g_bVotesChanged = true;
  RefreshVotingWindow();
  EXPECT_EQ(sim::VotingWindowSetUps(), 1);
  EXPECT_EQ(sim::VotingWindowPresents(), 4);
  EXPECT_EQ(ImGui::GetCurrentContext(), overlay);
}

// A browser renders the page, with its reload each second, as the streaming program's browser view does.
TEST_F(VoteDisplaysTest, ABrowserShowsThePageWithoutErrors) {
  const char* browser = nullptr;
  for (const char* candidate : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
    if (std::filesystem::exists(candidate)) browser = candidate;
  if (browser == nullptr) GTEST_SKIP() << "Chromium (Debian's chromium) is not installed";
  Offer({{"Option A", 1}, {nullptr, 0}, {"Bunny & \"Hop\" <b>", 2}});
  WritePage();
  const std::string page = (GameDir() / "ChaosVotes.html").string();
  const std::string command = std::string(browser) + " --headless --no-sandbox --disable-gpu --user-data-dir=" +
                              (GameDir() / "browser").string() +
                              " --enable-logging=stderr --v=0 --dump-dom file://" + page +
                              " 2>" + (GameDir() / "browser.log").string();
  std::string dom;
  if (FILE* out = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;) dom.append(buffer, n);
    EXPECT_EQ(pclose(out), 0) << command;
  }
  EXPECT_NE(dom.find("<div class=\"t\">3: Bunny &amp; \"Hop\" &lt;b&gt;</div>"), std::string::npos) << dom;
  EXPECT_NE(dom.find("<div class=\"o\">Total Votes: 3</div>"), std::string::npos);
  EXPECT_NE(dom.find("<meta http-equiv=\"refresh\" content=\"1\">"), std::string::npos);
  const std::string log = ReadGameFile("browser.log");
  EXPECT_EQ(log.find("CONSOLE"), std::string::npos) << log;
}

}  // namespace
