// The check of paths that come from shared files: network shares and devices refused by their text, pipes by
// what stands at the path, relative and local absolute paths kept; each refusal logged once.
#include "core/path_checks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/support/sim_fixture.h"

namespace {

TEST(PathChecksTest, NetworkSharesAndDevicesAreToldByTheirText) {
  const struct {
    const char* path;
    bool refused;
  } cases[] = {
      {"\\\\host\\share\\model.obj", true},
      {"//host/share/model.obj", true},
      {"\\/host/share/model.obj", true},
      {"\\\\.\\pipe\\game", true},
      {"\\\\.\\PhysicalDrive0", true},
      {"\\\\?\\C:\\Games\\model.obj", true},
      {"\\\\?\\UNC\\host\\share\\model.obj", true},
      {"models\\con.obj", true},
      {"NUL", true},
      {"aux.png", true},
      {"C:\\Games\\Com9.txt", true},
      {"C:lpt1", true},
      {"models/CONIN$", true},
      {"conout$.log", true},
      {"nul  .wav", true},
      {"prn.", true},
      {"models\\console.obj", false},
      {"models\\com10.obj", false},
      {"models\\com0.obj", false},
      {"C:\\Games\\GTA3\\models\\box.obj", false},
      {"models/big car.obj", false},
      {"..\\shared\\box.obj", false},
      {"\\models\\box.obj", false},
      {"VelmoraAssets\\CustomEffectSounds\\FakeLag.mp3", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsNetworkOrDevicePath(c.path), c.refused) << c.path;
}

using PathRefusalTest = testing_support::SimTest;

// A pipe is told by what stands at the path; files, folders and missing paths pass. Each refused path is
// named once in the general log, however often it is asked.
TEST_F(PathRefusalTest, PipesAreRefusedAndEachRefusalIsLoggedOnce) {
  WriteGameFile("models/box.obj", "v 0 0 0\n");
  ASSERT_EQ(mkfifo((GameDir() / "models/pipe.obj").c_str(), 0600), 0);
  EXPECT_FALSE(RefuseNetworkOrDevicePath("models/box.obj"));
  EXPECT_FALSE(RefuseNetworkOrDevicePath("models"));
  EXPECT_FALSE(RefuseNetworkOrDevicePath("models\\missing.obj"));
  EXPECT_TRUE(RefuseNetworkOrDevicePath("models\\pipe.obj"));
  EXPECT_TRUE(RefuseNetworkOrDevicePath("models\\pipe.obj"));
  EXPECT_TRUE(RefuseNetworkOrDevicePath("\\\\host\\share\\x.png"));
  EXPECT_EQ(ReadGameFile("VelmoraLog.txt"),
            "Refused to open a network or device path: models\\pipe.obj\n"
            "Refused to open a network or device path: \\\\host\\share\\x.png\n");
}

}  // namespace
