#include "chaos/vote_displays.h"

#include <imgui.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "chaos/chaos_effect.h"
#include "chaos/chaos_settings.h"
#include "chaos/chat_bridge.h"
#include "chaos/chat_votes.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "core/maths.h"
#include "core/queues.h"
#include "core/screen.h"
#include "kit/files.h"
#include "kit/system_fonts.h"
#include "kit/voting_window.h"
#include "menu/menu_engine.h"

double g_dVotesHtmlTimer = 0.0;
bool g_bVotingWindowCreated = false;
ImGuiContext* g_pVotingImGuiContext = nullptr;

namespace {

constexpr const char* kVotesHtmlFile = "ChaosVotes.html";
// The window's bold face: the one the game overlay uses, or its metric-compatible free substitute.
constexpr const char* kVotingWindowFont = "c:\\Windows\\Fonts\\Calibrib.ttf";

HostRgba LowBytes(int32_t red, int32_t green, int32_t blue, int32_t alpha) {
  return {static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue),
          static_cast<uint8_t>(alpha)};
}
// The round and the colours as the boxes and the window draw them.
struct VoteView {
  double total = GetTotalVotes();
  int count = GetVoteOptionCount();
  HostRgba bar = LowBytes(g_nVotingDisplayBarRed, g_nVotingDisplayBarGreen, g_nVotingDisplayBarBlue,
                          g_nVotingDisplayBarAlpha);
  HostRgba fill = LowBytes(g_nVotingDisplayRed, g_nVotingDisplayGreen, g_nVotingDisplayBlue, g_nVotingDisplayAlpha);
  uint8_t grey = static_cast<uint8_t>(g_nVotingDisplayTextLightness);
};

// A line of the boxes, in the menu's text size scaled by the boxes' own.
void QueueVoteLine(float x, float y, uint8_t grey, const char* text) {
  const float t = g_fMainScreenSize * 0.75f * g_fMainScreenTextSize;
  QueueText(CTextLook{.edgeB = g_bMainScreenOutlines}, x, y,
            g_fTextSize * static_cast<float>(GetInverseAspectRatio()) * t, g_fTextSize * t, grey, text);
}

// The option's share of the votes; 0 before the first vote.
double VoteShare(const CVoteOption& option, double total) { return total > 0.0 ? option.votes / total : 0.0; }

const char* OptionName(const CVoteOption& option) {
  return option.effect != nullptr ? option.effect->m_szName : "";
}

std::string SlotLabel(int slot) {
  std::string label;
  GetVoteLabel(label, slot);
  return label;
}

// ---- the page ----

void AppendColour(std::string& page, int red, int green, int blue) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", red, green, blue);
  page += text;
}

// As a text stream writes a double by default (six significant digits, no trailing zeros), in every locale.
void AppendNumber(std::string& page, double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  page.append(text, result.ptr);
}

// Names come from the effect records and labels from the round; neither may become markup in the streaming
// program's browser. Ampersands and quotes stay as the names write them.
void AppendText(std::string& page, std::string_view text) {
  for (const char c : text) {
    if (c == '<') {
      page += "&lt;";
    } else if (c == '>') {
      page += "&gt;";
    } else {
      page += c;
    }
  }
}

std::string BuildVotesPage(double total, int count) {
  std::string page =
      "<!doctype html><html lang='en-us'><head><meta charset='utf-8'><meta http-equiv='refresh' content='1'><style>"
      "body{background:#728c99;font-family:Calibri,serif;font-weight:bolder;font-size:4.5vh;line-height:1.4;"
      "margin:7vh 0 0;display:flex;flex-direction:column}.d{color:";
  const int grey = g_nVotingDisplayTextLightness;
  const auto bar = [&page] {
    AppendColour(page, g_nVotingDisplayBarRed, g_nVotingDisplayBarGreen, g_nVotingDisplayBarBlue);
  };
  const auto fill = [&page] { AppendColour(page, g_nVotingDisplayRed, g_nVotingDisplayGreen, g_nVotingDisplayBlue); };
  AppendColour(page, grey, grey, grey);
  page += "}.d>.b{background:";
  bar();
  page += "}.d>.b>.p{background:";
  fill();
  page += "}.l{color:#000}.l>.b{background:";
  bar();
  page += "}.l>.b>.p{background:";
  fill();
  page +=
      "}.t{position:absolute;top:0;left:0;margin:.5vh 0 0 2vw;z-index:2}.b{position:relative;margin:3.5vh 12.5vw;"
      "width:75vw;height:7vh}.p{z-index:1;height:100%}.o{font-size:6vh;margin:3vh 0 0 14.5vw}</style></head>"
      "<body class='d'>";
  for (int slot = 0; slot < count; ++slot) {
    const CVoteOption* option = g_apVoteOptions[slot];
    if (option == nullptr) continue;
    page += "<div class='b'><div class='p' style='width: ";
    AppendNumber(page, VoteShare(*option, total) * 100.0);
    page += "%'></div><div class='t'>";
    AppendText(page, SlotLabel(slot));
    page += ": ";
    AppendText(page, OptionName(*option));
    page += "</div></div>";
  }
  if (count > 0) {
    page += "<div class='o'>Total Votes: ";
    AppendNumber(page, total);
    page += "</div>";
  }
  page += "</body></html>";
  return page;
}

// ---- the window ----

void LoadEmbeddedFont() {
  ImGuiIO& io = ImGui::GetIO();
  // A missing face leaves the library's own font rather than an empty window.
  const std::string font = kit::SystemFontFile(kVotingWindowFont);
  if (!font.empty()) io.FontDefault = io.Fonts->AddFontFromFileTTF(font.c_str(), 64.0f);
  // This context never reads or writes a settings or log file.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
}

}  // namespace

void WriteVotesHtml() {
  g_dVotesHtmlTimer += GetRealFrameSeconds();
  if (!(g_dVotesHtmlTimer > 1.0)) return;
  const double total = GetTotalVotes();
  // Without a session nobody can vote: the page shows no round.
  const int count = IsChatConnected() ? GetVoteOptionCount() : 0;
  for (int32_t* setting : {&g_nVotingDisplayRed, &g_nVotingDisplayGreen, &g_nVotingDisplayBlue,
                           &g_nVotingDisplayAlpha, &g_nVotingDisplayBarRed, &g_nVotingDisplayBarGreen,
                           &g_nVotingDisplayBarBlue, &g_nVotingDisplayBarAlpha, &g_nVotingDisplayTextLightness})
    *setting = std::clamp(*setting, 0, 255);
  const std::string page = BuildVotesPage(total, count);
  // A page that cannot be written is skipped; the browser keeps showing the last one.
  if (std::FILE* file = kit::OpenFile(kVotesHtmlFile, "wb")) {
    std::fwrite(page.data(), 1, page.size(), file);
    std::fclose(file);
  }
  g_dVotesHtmlTimer = 0.0;
}

void DrawOnScreenVoteBox(int slot, const char* name, float fill, HostRgba background, HostRgba fillColour, int grey) {
  const float s = g_fMainScreenSize * 0.75f;
  const float left = g_fMainScreenXOffset * s;
  const float top = g_fMainScreenYOffset * s + static_cast<float>(slot) * 0.064f * s;
  const float width = AdjustWidthForAspect(0.3f * s);
  const float bottom = top + 0.032f * s;
  DrawRectFromCorners(left, top, left + width, bottom, background.red, background.green, background.blue,
                      background.alpha);
  if (fill > 0.0001f)
    DrawRectFromCorners(left, top, Lerp(left, left + width, fill), bottom, fillColour.red, fillColour.green,
                        fillColour.blue, fillColour.alpha);
  char text[128];
  std::snprintf(text, sizeof text, "%s: %s", SlotLabel(slot).c_str(), name);
  QueueVoteLine(left + 0.008f * s, top + 0.004f * s, static_cast<uint8_t>(grey), text);
}

void DrawOnScreenVotes(bool preview) {
  if (!preview && (!g_bChaosEnabled || !IsChatConnected())) return;
  const VoteView view;
  for (int slot = 0; slot < view.count; ++slot) {
    if (preview) {
      char name[64];
      std::snprintf(name, sizeof name, "Chaos Effect %d", slot + 1);
      DrawOnScreenVoteBox(slot, name, 0.5f, view.bar, view.fill, view.grey);
    } else if (const CVoteOption* option = g_apVoteOptions[slot]) {
      DrawOnScreenVoteBox(slot, OptionName(*option), static_cast<float>(VoteShare(*option, view.total)), view.bar,
                          view.fill, view.grey);
    }
  }
  const float s = g_fMainScreenSize * 0.75f;
  char line[64];
  std::snprintf(line, sizeof line, "Total Votes: %.0f", view.total);
  QueueVoteLine(g_fMainScreenXOffset * s + 0.008f * s,
                g_fMainScreenYOffset * s + static_cast<float>(view.count) * 0.064f * s, view.grey, line);
}

void DrawVotingWindowRect(float x1, float y1, float x2, float y2, int red, int green, int blue, int alpha) {
  const auto px = [](float fraction, int size) { return static_cast<float>(static_cast<int>(fraction * size)); };
  ImGui::GetForegroundDrawList()->AddRectFilled(
      ImVec2(px(x1, kit::kVotingWindowWidth), px(y1, kit::kVotingWindowHeight)),
      ImVec2(px(x2, kit::kVotingWindowWidth), px(y2, kit::kVotingWindowHeight)),
      IM_COL32(red & 0xFF, green & 0xFF, blue & 0xFF, alpha & 0xFF), 0.0f);
}

void DrawVotingWindowText(const char* text, float scale, float x, float y, int grey) {
  // 13 px is the game's 25 px text on a 1440-line screen, brought to the window's 800 lines.
  const float size = static_cast<float>(static_cast<int>(13.0f * scale));
  ImGui::GetForegroundDrawList()->AddText(
      ImGui::GetFont(), size,
      ImVec2(static_cast<float>(kit::kVotingWindowWidth) * x,
             static_cast<float>(kit::kVotingWindowHeight) * (y + scale * 0.0025f)),
      IM_COL32(grey & 0xFF, grey & 0xFF, grey & 0xFF, 255), text);
}

void DrawVotingWindowContents() {
  if (!g_bChaosEnabled || !IsChatConnected()) return;
  const VoteView view;
  for (int slot = 0; slot < view.count; ++slot) {
    const CVoteOption* option = g_apVoteOptions[slot];
    if (option == nullptr) continue;
    const float y = 0.064f + static_cast<float>(slot) * 0.064f;
    DrawVotingWindowRect(0.064f, y, 0.364f, y + 0.032f, view.bar.red, view.bar.green, view.bar.blue, 255);
    if (view.total > 0.0)
      DrawVotingWindowRect(0.064f, y, Lerp(0.064f, 0.364f, static_cast<float>(VoteShare(*option, view.total))),
                           y + 0.032f, view.fill.red, view.fill.green, view.fill.blue, 255);
    char text[128];
    std::snprintf(text, sizeof text, "%s: %s", SlotLabel(slot).c_str(), OptionName(*option));
    DrawVotingWindowText(text, 1.5f, 0.072f, y + 0.004f, view.grey);
  }
  char line[64];
  std::snprintf(line, sizeof line, "Total Votes: %.0f", view.total);
  DrawVotingWindowText(line, 2.0f, 0.072f, 0.064f + static_cast<float>(view.count) * 0.064f, view.grey);
}

void UpdateVotingWindow() {
  if (!g_bVotingWindowCreated) {
    // A failed set-up leaves nothing behind and runs whole again at the next redraw.
    if (!kit::CreateVotingWindow()) return;
    IMGUI_CHECKVERSION();
    g_pVotingImGuiContext = ImGui::CreateContext();
    ImGui::SetCurrentContext(g_pVotingImGuiContext);
    ImGui::StyleColorsDark();
    kit::InitVotingWindowLayers(g_pVotingImGuiContext);
    LoadEmbeddedFont();
    g_bVotingWindowCreated = true;
  }
  ImGui::SetCurrentContext(g_pVotingImGuiContext);
  kit::BeginVotingWindowFrame(g_pVotingImGuiContext);
  // Closed by the user: it stays closed for the rest of the run.
  if (kit::IsVotingWindowOpen()) {
    ImGui::NewFrame();
    DrawVotingWindowContents();
    ImGui::Render();
    const float alpha = 1.0f;
    const float clear[4] = {0.45f * alpha, 0.55f * alpha, 0.60f * alpha, alpha};
    kit::PresentVotingWindow(g_pVotingImGuiContext, ImGui::GetDrawData(), clear);
  }
  g_bVotesChanged = false;
}

void RefreshVotingWindow() {
  if (!g_bVotingEnabled || !g_bVotingWindow || !g_bVotesChanged) return;
  // The game window's overlay keeps its own context.
  ImGuiContext* const saved = ImGui::GetCurrentContext();
  UpdateVotingWindow();
  ImGui::SetCurrentContext(saved);
}
