// The unlock pop-up: the oldest unlock is shown over the game for at least 3 s of game time and until the
// player dismisses it; the game runs on meanwhile.
#include <algorithm>
#include <cstdio>

#include "chaos/achievements.h"
#include "core/host_helpers.h"
#include "core/input.h"
#include "core/queues.h"
#include "core/screen.h"

double g_dAchievementPopupTimer = 0.0;
int32_t g_nAchievementsCounted = 0;

namespace {

constexpr double kPopupMinimumSeconds = 3.0;

void QueueCentred(float y, float scale, const char* text) {
  CTextStyle style;
  style.centre = 1;
  style.scale = scale;
  QueueStyledText(&style, 0.5f, y, text);
}

}  // namespace

void UpdateAchievementPopups() {
  std::lock_guard lock(g_AchievementMutex);
  g_nAchievementsCounted = static_cast<int32_t>(std::count_if(
      g_Achievements.begin(), g_Achievements.end(), [](const CAchievement& record) { return record.counted; }));
  if (g_AchievementPopups.empty()) {
    g_dAchievementPopupTimer = 0.0;
    return;
  }
  g_dAchievementPopupTimer += GetFrameSeconds();
  DrawAchievementPopup(g_AchievementPopups.front());
  // Enter from the keyboard alone: a pad dismisses with Start, not with the button aliased to the menu's keys.
  g_bRawKeyQuery = 1;
  if (g_dAchievementPopupTimer > kPopupMinimumSeconds &&
      (IsPadButtonJustPressed(kPadButtonStart) || IsKeyJustPressed(kKeyEnter, true))) {
    g_AchievementPopups.erase(g_AchievementPopups.begin());
    g_dAchievementPopupTimer = 0.0;
  }
  g_bRawKeyQuery = 0;
}

void DrawAchievementPopup(const CAchievement* record) {
  if (record == nullptr) return;
  DrawCenteredRect(0.5f, 0.645f, static_cast<float>(0.5 * GetInverseAspectRatio()), 0.17f, 0, 0, 0, 200);
  QueueCentred(0.57f, 2.5f, "Achievement Unlocked!");
  QueueCentred(0.63f, 2.0f, record->title);
  QueueCentred(0.68f, 1.5f * record->descriptionScale, record->description);
  char progress[64];
  std::snprintf(progress, sizeof progress, "Progress: %d/%d", CountDoneAchievements(), g_nAchievementsCounted);
  QueueCentred(0.735f, 2.0f, progress);
  if (g_dAchievementPopupTimer > kPopupMinimumSeconds) {
    QueueCentred(0.77f, 2.5f,
                 GetLastInputDevice() == 1 ? "Press START to continue." : "Press ENTER to continue.");
  }
}
