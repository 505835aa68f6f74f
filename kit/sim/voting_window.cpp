// The voting window in the simulated host: an SDL2 window with an OpenGL 3 context, drawn by the library's SDL2
// and OpenGL 3 layers. This library keeps a copy of the overlay library of its own (the module has its own), so
// every entry point first makes the module's context current in this copy.
#include "kit/voting_window.h"

#include <GL/gl.h>
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <algorithm>

#include "sim/voting_window.h"

namespace {

SDL_Window* g_window = nullptr;
SDL_GLContext g_glContext = nullptr;
bool g_closedByUser = false;
int g_setUps = 0;
int g_presents = 0;
std::vector<uint8_t> g_picture;

void DestroyWindow() {
  if (g_glContext != nullptr) SDL_GL_DeleteContext(g_glContext);
  if (g_window != nullptr) SDL_DestroyWindow(g_window);
  g_glContext = nullptr;
  g_window = nullptr;
}

void ReleaseWindow() {
  DestroyWindow();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The user's close: the window is destroyed and never made again in this run. The video system stays up to the
// end of the process, as the game's device does: its drivers keep what they made while loaded.
void CloseWindow() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  DestroyWindow();
  g_closedByUser = true;
}

// The picture as the window shows it: OpenGL's rows run from the bottom.
void KeepPicture() {
  constexpr int w = kit::kVotingWindowWidth, h = kit::kVotingWindowHeight;
  std::vector<uint8_t> rows(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  g_picture.resize(rows.size());
  for (int y = 0; y < h; ++y)
    std::copy_n(rows.data() + static_cast<size_t>(h - 1 - y) * w * 4, static_cast<size_t>(w) * 4,
                g_picture.data() + static_cast<size_t>(y) * w * 4);
}

}  // namespace

namespace kit {

bool CreateVotingWindow() {
  ++g_setUps;
  // No display (a test machine, a server): nothing is made and the next redraw tries again.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  g_window = SDL_CreateWindow("Chaos Voting Window", 100, 100, kVotingWindowWidth, kVotingWindowHeight,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (g_window != nullptr) g_glContext = SDL_GL_CreateContext(g_window);
  if (g_glContext == nullptr) {
    ReleaseWindow();
    return false;
  }
  SDL_GL_MakeCurrent(g_window, g_glContext);
  SDL_GL_SetSwapInterval(1);
  SDL_ShowWindow(g_window);
  return true;
}

void InitVotingWindowLayers(ImGuiContext* context) {
  ImGui::SetCurrentContext(context);
  ImGui_ImplSDL2_InitForOpenGL(g_window, g_glContext);
  ImGui_ImplOpenGL3_Init("#version 130");
}

void BeginVotingWindowFrame(ImGuiContext* context) {
  ImGui::SetCurrentContext(context);
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (g_window == nullptr) continue;
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
        event.window.windowID == SDL_GetWindowID(g_window))
      CloseWindow();
  }
  if (g_window == nullptr) return;
  SDL_GL_MakeCurrent(g_window, g_glContext);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
}

void PresentVotingWindow(ImGuiContext* context, ImDrawData* drawData, const float clear[4]) {
  if (g_window == nullptr) return;
  ImGui::SetCurrentContext(context);
  SDL_GL_MakeCurrent(g_window, g_glContext);
  const ImVec2 size = ImGui::GetIO().DisplaySize;
  glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
  glClearColor(clear[0], clear[1], clear[2], clear[3]);
  glClear(GL_COLOR_BUFFER_BIT);
  ImGui_ImplOpenGL3_RenderDrawData(drawData);
  KeepPicture();
  SDL_GL_SwapWindow(g_window);
  ++g_presents;
}

bool IsVotingWindowOpen() { return g_window != nullptr && !g_closedByUser; }

}  // namespace kit

namespace sim {

int VotingWindowSetUps() { return g_setUps; }
int VotingWindowPresents() { return g_presents; }
const std::vector<uint8_t>& VotingWindowPicture() { return g_picture; }

bool SaveVotingWindowPicture(const std::string& path) {
  if (g_picture.empty()) return false;
  return stbi_write_png(path.c_str(), kit::kVotingWindowWidth, kit::kVotingWindowHeight, 4, g_picture.data(),
                        kit::kVotingWindowWidth * 4) != 0;
}

void CloseVotingWindowByUser() {
  if (g_window == nullptr) return;
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  event.window.windowID = SDL_GetWindowID(g_window);
  SDL_PushEvent(&event);
}

void ShutDownVotingWindow() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) ReleaseWindow();
}

}  // namespace sim
