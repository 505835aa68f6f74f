#include "tests/support/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "kit/device.h"
#include "sim/draw_log.h"
#include "sim/world.h"

namespace testing_support {

bool Shows(const std::string& text) {
  const std::vector<std::string> texts = sim::DrawnTexts();
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

void ExpectVectorNear(const CVector3& got, const CVector3& want, float tolerance, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
  EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

float DrawnFieldOfView() {
  const auto projection = sim::Log().transforms.find(static_cast<int32_t>(kit::kTransformProjection));
  if (projection == sim::Log().transforms.end()) return 0.0f;
  // The first row's first entry is 1 / tan(half the field of view): negative past 180 degrees.
  return 2.0f * std::atan2(1.0f, projection->second[0]) * 180.0f / std::numbers::pi_v<float>;
}

float DrawnNearClip() {
  const auto projection = sim::Log().transforms.find(static_cast<int32_t>(kit::kTransformProjection));
  if (projection == sim::Log().transforms.end()) return 0.0f;
  // The third column's depth scale q = far / (far - near) and its offset -q near.
  return -projection->second[14] / projection->second[10];
}

}  // namespace testing_support
