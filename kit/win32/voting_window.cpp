// The voting window in the game: a Win32 window with a Direct3D 11 device of its own, drawn by the library's Win32
// layer and Direct3D 11 renderer. Direct3D 11, its shader compiler and the desktop compositor are loaded when the
// window is made, so a system without them only goes without the window.
#include <d3d11.h>
#include <d3dcompiler.h>
#include <dwmapi.h>
#include <windows.h>

#include <backends/imgui_impl_dx11.h>
#include <backends/imgui_impl_win32.h>
#include <imgui.h>

#include "kit/voting_window.h"

extern IMGUI_IMPL_API LRESULT ImGui_ImplWin32_WndProcHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

namespace {

constexpr const wchar_t* kClassName = L"Chaos Voting";

WNDCLASSEXW g_votingWindowClass{};
HWND g_hVotingWindow = nullptr;
ID3D11Device* g_pVotingDevice = nullptr;
ID3D11DeviceContext* g_pVotingDeviceContext = nullptr;
IDXGISwapChain* g_pVotingSwapChain = nullptr;
ID3D11RenderTargetView* g_pVotingRenderTarget = nullptr;
// The window's own library context, once its layers are started.
ImGuiContext* g_pVotingImGuiContext = nullptr;

template <typename Fn>
Fn LoadEntry(const char* library, const char* name) {
  HMODULE module = ::LoadLibraryA(library);
  return module != nullptr ? reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, name))) : nullptr;
}

void CreateVotingRenderTarget() {
  ID3D11Texture2D* backBuffer = nullptr;
  if (FAILED(g_pVotingSwapChain->GetBuffer(0, IID_PPV_ARGS(&backBuffer)))) return;
  g_pVotingDevice->CreateRenderTargetView(backBuffer, nullptr, &g_pVotingRenderTarget);
  backBuffer->Release();
}

void ReleaseVotingRenderTarget() {
  if (g_pVotingRenderTarget != nullptr) g_pVotingRenderTarget->Release();
  g_pVotingRenderTarget = nullptr;
}

template <typename T>
void Release(T*& object) {
  if (object != nullptr) object->Release();
  object = nullptr;
}

void ReleaseVotingDevice() {
  ReleaseVotingRenderTarget();
  Release(g_pVotingSwapChain);
  Release(g_pVotingDeviceContext);
  Release(g_pVotingDevice);
}

bool CreateVotingDevice(HWND window) {
  const auto create = LoadEntry<PFN_D3D11_CREATE_DEVICE_AND_SWAP_CHAIN>("d3d11.dll", "D3D11CreateDeviceAndSwapChain");
  if (create == nullptr) return false;
  DXGI_SWAP_CHAIN_DESC desc{};
  desc.BufferCount = 2;
  desc.BufferDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
  desc.BufferDesc.RefreshRate = {60, 1};
  desc.Flags = DXGI_SWAP_CHAIN_FLAG_ALLOW_MODE_SWITCH;
  desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
  desc.OutputWindow = window;
  desc.SampleDesc = {1, 0};
  desc.Windowed = TRUE;
  desc.SwapEffect = DXGI_SWAP_EFFECT_DISCARD;
  const D3D_FEATURE_LEVEL levels[] = {D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_0};
  D3D_FEATURE_LEVEL level{};
  if (FAILED(create(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, levels, 2, D3D11_SDK_VERSION, &desc,
                    &g_pVotingSwapChain, &g_pVotingDevice, &level, &g_pVotingDeviceContext)))
    return false;
  CreateVotingRenderTarget();
  return g_pVotingRenderTarget != nullptr;
}

// The library's handler works on the current context. The game's own message loop dispatches this window's
// messages too, while the overlay's context is current, so the window's context is made current around it (and
// before the window has one, its messages never reach the library).
LRESULT HandleInVotingContext(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (g_pVotingImGuiContext == nullptr) return 0;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(g_pVotingImGuiContext);
  const LRESULT handled = ImGui_ImplWin32_WndProcHandler(window, message, wParam, lParam);
  ImGui::SetCurrentContext(previous);
  return handled;
}

LRESULT WINAPI VotingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (HandleInVotingContext(window, message, wParam, lParam) != 0) return 1;
  switch (message) {
    case WM_SIZE:
      if (g_pVotingDevice != nullptr && wParam != SIZE_MINIMIZED) {
        ReleaseVotingRenderTarget();
        g_pVotingSwapChain->ResizeBuffers(0, LOWORD(lParam), HIWORD(lParam), DXGI_FORMAT_UNKNOWN, 0);
        CreateVotingRenderTarget();
      }
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_KEYMENU) return 0;  // Alt opens no window menu
      break;
    case WM_DESTROY:
      // The window is gone for the run; the game goes on (a quit message here would end the game's loop).
      g_hVotingWindow = nullptr;
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

// The library's layers reach these through their own names (see cmake/windows.cmake): loaded on first use.
extern "C" HRESULT WINAPI TrennicD3DCompile(LPCVOID source, SIZE_T size, LPCSTR name, const D3D_SHADER_MACRO* defines,
                                           ID3DInclude* include, LPCSTR entry, LPCSTR target, UINT flags1, UINT flags2,
                                           ID3DBlob** code, ID3DBlob** errors) {
  static const auto compile = LoadEntry<pD3DCompile>("d3dcompiler_47.dll", "D3DCompile");
  if (compile == nullptr) return E_FAIL;
  return compile(source, size, name, defines, include, entry, target, flags1, flags2, code, errors);
}
extern "C" HRESULT WINAPI TrennicDwmIsCompositionEnabled(BOOL* enabled) {
  using Fn = HRESULT(WINAPI*)(BOOL*);
  static const auto fn = LoadEntry<Fn>("dwmapi.dll", "DwmIsCompositionEnabled");
  return fn != nullptr ? fn(enabled) : E_FAIL;
}
extern "C" HRESULT WINAPI TrennicDwmGetColorizationColor(DWORD* colour, BOOL* opaque) {
  using Fn = HRESULT(WINAPI*)(DWORD*, BOOL*);
  static const auto fn = LoadEntry<Fn>("dwmapi.dll", "DwmGetColorizationColor");
  return fn != nullptr ? fn(colour, opaque) : E_FAIL;
}
extern "C" HRESULT WINAPI TrennicDwmEnableBlurBehindWindow(HWND window, const DWM_BLURBEHIND* blur) {
  using Fn = HRESULT(WINAPI*)(HWND, const DWM_BLURBEHIND*);
  static const auto fn = LoadEntry<Fn>("dwmapi.dll", "DwmEnableBlurBehindWindow");
  return fn != nullptr ? fn(window, blur) : E_FAIL;
}

namespace kit {

bool CreateVotingWindow() {
  g_votingWindowClass = {sizeof(WNDCLASSEXW), CS_CLASSDC, VotingWindowProc, 0, 0, ::GetModuleHandleW(nullptr),
                         nullptr, nullptr, nullptr, nullptr, kClassName, nullptr};
  ::RegisterClassExW(&g_votingWindowClass);
  g_hVotingWindow = ::CreateWindowExW(0, kClassName, L"Chaos Voting Window", WS_OVERLAPPEDWINDOW, 100, 100,
                                      kVotingWindowWidth, kVotingWindowHeight, nullptr, nullptr,
                                      g_votingWindowClass.hInstance, nullptr);
  if (g_hVotingWindow == nullptr || !CreateVotingDevice(g_hVotingWindow)) {
    ReleaseVotingDevice();
    // The hidden window of the failed attempt goes too; the next attempt makes a new one.
    if (g_hVotingWindow != nullptr) ::DestroyWindow(g_hVotingWindow);
    g_hVotingWindow = nullptr;
    ::UnregisterClassW(kClassName, g_votingWindowClass.hInstance);
    return false;
  }
  ::ShowWindow(g_hVotingWindow, SW_SHOWDEFAULT);
  ::UpdateWindow(g_hVotingWindow);
  return true;
}

void InitVotingWindowLayers(ImGuiContext* context) {
  ImGui::SetCurrentContext(context);
  ImGui_ImplWin32_Init(g_hVotingWindow);
  ImGui_ImplDX11_Init(g_pVotingDevice, g_pVotingDeviceContext);
  g_pVotingImGuiContext = context;
}

void BeginVotingWindowFrame(ImGuiContext* context) {
  ImGui::SetCurrentContext(context);
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  if (g_hVotingWindow == nullptr) return;
  ImGui_ImplDX11_NewFrame();
  ImGui_ImplWin32_NewFrame();
}

void PresentVotingWindow(ImGuiContext* context, ImDrawData* drawData, const float clear[4]) {
  if (g_hVotingWindow == nullptr || g_pVotingRenderTarget == nullptr) return;
  ImGui::SetCurrentContext(context);
  g_pVotingDeviceContext->OMSetRenderTargets(1, &g_pVotingRenderTarget, nullptr);
  g_pVotingDeviceContext->ClearRenderTargetView(g_pVotingRenderTarget, clear);
  ImGui_ImplDX11_RenderDrawData(drawData);
  g_pVotingSwapChain->Present(1, 0);
}

bool IsVotingWindowOpen() { return g_hVotingWindow != nullptr; }

}  // namespace kit
