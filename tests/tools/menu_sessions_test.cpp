#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/sim_fixture.h"

namespace {

using MenuSessionsTest = testing_support::SimTest;

// The shipped menu sessions play to their end in the runner and leave their screenshots.
TEST_F(MenuSessionsTest, MenuSessionsPlayAndLeaveTheirScreenshots) {
  struct Case {
    const char* session;
    std::vector<const char*> shots;
  };
  const Case cases[] = {
      {"menu.txt", {"menu.png"}},
      {"teleports.txt", {"teleports.png", "saved_teleports.png"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.session);
    const auto out = GameDir() / "out" / c.session;
    const std::string command = std::string(TRENNIC_RUNNER) + " --module " + TRENNIC_ASI + " --game-dir " +
                                GameDir().string() + " --out " + out.string() + " --size 320x240 --script " +
                                TRENNIC_SOURCE_DIR + "/assets/sessions/" + c.session + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 512> chunk;
    while (size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) output.append(chunk.data(), n);
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    for (const char* shot : c.shots) EXPECT_GT(std::filesystem::file_size(out / shot), 0u) << shot;
  }
}

}  // namespace
