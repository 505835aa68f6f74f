#include "tests/support/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "sim/draw_log.h"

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

}  // namespace testing_support
