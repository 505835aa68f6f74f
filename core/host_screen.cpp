// The screen, time, timed messages, the camera, the minigame query and small records.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/host_helpers.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "kit/platform.h"

double g_dStep = 0.0;
uint8_t g_bTrainerAspectOverride = 0;
float g_fTrainerAspectValue = 1.0f;

kit::D3DDevice* GetD3DDevice() { return kit::HostD3DDevice(); }

uint32_t GetGameTimeMs() { return kTimeInMilliseconds.Read(); }

int16_t GetWeatherType() { return kWeatherBlend.Read() < 0.5f ? kWeatherOld.Read() : kWeatherNew.Read(); }

double GetTimeStep() { return kTimeStep.Read(); }

double GetFrameSeconds() { return GetTimeStep() / 50.0; }

namespace {

// The real seconds of a frame are worked out once a frame, the first time they are asked after the frame's
// game-process step began (or, in a frame without one, after the frame work before ended), so every caller of a
// frame gets the same.
struct RealFrameClock {
  bool stale = true;
  bool frameStarted = false;
  bool counting = false;  // a reading of the counter stands to measure from
  int64_t lastCount = 0;
  double seconds = 0.0;
};
RealFrameClock g_RealClock;

}  // namespace

double GetRealFrameSeconds() {
  RealFrameClock& c = g_RealClock;
  if (!c.stale) return c.seconds;
  const int64_t now = kit::QueryPerformanceCounter();
  const int64_t frequency = kit::QueryPerformanceFrequency();
  const bool measurable = c.counting && frequency > 0;
  c.seconds = measurable ? std::max(0.0, static_cast<double>(now - c.lastCount) / static_cast<double>(frequency)) : 0.0;
  c.lastCount = now;
  c.counting = true;
  c.stale = false;
  return c.seconds;
}

void NoteFrameStart() {
  g_RealClock.stale = true;
  g_RealClock.frameStarted = true;
}

void NoteFrameEnd() {
  if (!g_RealClock.frameStarted) g_RealClock.stale = true;
  g_RealClock.frameStarted = false;
}

uint32_t GetHostWindow() {
  const HostAddr handle = kScreenWindowHandle.Read(kScreenRecord);
  return handle ? kit::Read<uint32_t>(handle) : 0;
}

void GetScreenSize(int32_t& width, int32_t& height) {
  width = kScreenWidth.Read(kScreenRecord);
  height = kScreenHeight.Read(kScreenRecord);
}

double GetAspectRatio() {
  if (g_bTrainerAspectOverride) return g_fTrainerAspectValue;
  int32_t width, height;
  GetScreenSize(width, height);
  // The menu was laid out on 5:4 with these two values, not 1.25 and 0.8.
  if (width == 1280 && height == 1024) return 1.34;
  return static_cast<double>(width) / height;
}

double GetInverseAspectRatio() {
  if (g_bTrainerAspectOverride) return 1.0 / g_fTrainerAspectValue;
  int32_t width, height;
  GetScreenSize(width, height);
  if (width == 1280 && height == 1024) return 0.746;
  return static_cast<double>(height) / width;
}

double MenuEpsilon(...) { return 0.0001; }

void ShowOnScreenMessage(const char* text, int32_t ms, uint16_t flag) {
  // The host reads the text while the message shows, so it lives in a buffer that stays put.
  static HostBuffer<char16_t[128]> buffer;
  char16_t* wide = *buffer.Get();
  size_t n = 0;
  for (; text && text[n] != '\0' && n < 127; ++n) wide[n] = static_cast<unsigned char>(text[n]);
  wide[n] = u'\0';
  kShowMessage(buffer.Addr(), static_cast<uint32_t>(ms), flag);
}

void ShowTimedMessage(const char* text, int32_t ms) { ShowOnScreenMessage(text, ms, 0); }

void ShowQuickMessage(const char* text) { ShowTimedMessage(text, 1000); }

HostAddr GetCameraMatrix() { return kCameraMatrix.Addr(kTheCamera.Addr()); }

void ResetActiveCameraMode() {
  const HostAddr camera = kTheCamera.Addr();
  const HostAddr active = kCameraSubCameras.At(camera, kCameraActiveSubCamera.Read(camera), kSubCameraSize);
  kSubCameraMode.Write(active, 0);
}

float GetCameraFov() {
  const HostAddr camera = kTheCamera.Addr();
  return kSubCameraFov.Read(kCameraSubCameras.At(camera, kCameraActiveSubCamera.Read(camera), kSubCameraSize));
}

void SetDrawnFov(float degrees) {
  if (std::isnan(degrees)) return;
  kCameraSetFov(std::clamp(degrees, kMinDrawnFov, kMaxDrawnFov));
}

void SyncCameraFrameMatrix() {
  const HostAddr camera = GetCameraMatrix();
  const HostAddr renderCamera = kCameraRenderCamera.Read(kTheCamera.Addr());
  if (renderCamera == 0) return;
  const HostAddr frame = kRenderCameraFrame.Read(renderCamera);
  if (frame == 0) return;
  const HostAddr matrix = kFrameMatrix.Addr(frame);
  // The frame's rows are right, up, at; the camera's are right, forward, up.
  kit::Write(matrix + 0x00, kit::Read<CVector3>(camera + kMatrixRight));
  kit::Write(matrix + 0x10, kit::Read<CVector3>(camera + kMatrixUp));
  kit::Write(matrix + 0x20, kit::Read<CVector3>(camera + kMatrixForward));
  kit::Write(matrix + 0x30, kit::Read<CVector3>(camera + kMatrixPosition));
}

namespace {
bool (*g_pfnMinigameQuery)() = nullptr;
}  // namespace

void SetMinigameQuery(bool (*query)()) { g_pfnMinigameQuery = query; }

bool IsAnyMinigameActive() { return g_pfnMinigameQuery != nullptr && g_pfnMinigameQuery(); }

bool IsReplayPlayingBack() { return kHostBusyFlag.Read() != 0; }

void InitTextInputTriple(char (*fields)[64]) {
  const char* const initial[3] = {"1", "0.025", "1"};
  for (int i = 0; i < 3; ++i) {
    std::memset(fields[i], 0, 64);
    std::strcpy(fields[i], initial[i]);
  }
}
