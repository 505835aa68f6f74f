// Placed objects through the simulated host: the objects file as a player edits it by hand, read on the first
// frame chaos may run and written back every five seconds, and the objects drawn in the 3D pass.
#include "menu/placed_objects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/ini_file.h"
#include "tests/support/chaos_gate_double.h"
#include "tests/support/sim_fixture.h"

namespace {

constexpr const char* kFile = "Pandrel/SaveObjects.ini";
// Past five seconds of game time at 30 frames a second.
constexpr int kFramesPastASave = 160;

class PlacedObjectsTest : public testing_support::SimTest {
 protected:
  // The first frame takes the game folder, as the game's first frame does before chaos can be switched on; then
  // the gate opens or stays closed.
  void Start(bool chaosMayRun) {
    RunFrames(1);
    gate_.emplace(chaosMayRun);
  }
  void SetGate(bool chaosMayRun) {
    gate_.reset();
    gate_.emplace(chaosMayRun);
  }
  bool FileExists() const { return std::filesystem::exists(GameDir() / kFile); }
  // The file as written, read back through the same document the module writes it with.
  static std::string Saved(CIniFile& ini, const std::string& section, const char* key) {
    return ini.HasSection(section) ? ini.GetString(key, "<missing>") : "<no section>";
  }

 private:
  std::optional<testing_support::ChaosGateDouble> gate_;
};

// A section with the given keys, CRLF as a Windows editor leaves it.
std::string Section(const std::string& name, const std::string& keys) { return "[" + name + "]\r\n" + keys; }

TEST_F(PlacedObjectsTest, OnlyUsedSectionsUpTo8191AreReadAndTheSaveNumbersThemFromZero) {
  WriteGameFile(kFile, "junk before any section\r\n" +
                           Section("Obj0", "Exists=1\r\nPath=models\\first one.obj\r\nPX=10\r\n") +
                           Section("Obj2", "Exists=0\r\nPath=off.obj\r\n") +
                           Section("Obj3", "Path=no exists key.obj\r\n") +
                           Section("Obj4", "Exists=yes\r\nPath=not a number.obj\r\n") +
                           Section("Obj5", "Exists=1\r\nPath=fifth.obj\r\nTexPath=  skin.png \r\nLevelID=1\r\n") +
                           "= no key\r\nnot a pair\r\n" +
                           Section("Obj8191", "Exists=-3\r\nPath=last.obj\r\n") +
                           Section("Obj8192", "Exists=1\r\nPath=beyond.obj\r\n") +
                           Section("Obj9000", "Exists=1\r\nPath=far beyond.obj\r\n") +
                           Section("obj6", "Exists=1\r\nPath=lower case.obj\r\n"));
  Start(true);
  RunFrames(1);
  ASSERT_EQ(g_PlacedObjects.size(), 3u);
  EXPECT_EQ(g_PlacedObjects[0]->pieces.front()->data->modelPath, "models\\first one.obj");
  EXPECT_EQ(g_PlacedObjects[1]->pieces.front()->data->modelPath, "fifth.obj");
  EXPECT_EQ(g_PlacedObjects[2]->pieces.front()->data->modelPath, "last.obj");
  EXPECT_FALSE(g_bPlacedObjectsPending);

  RunFrames(kFramesPastASave);
  ASSERT_EQ(g_PlacedObjects.size(), 3u) << "read once";
  CIniFile saved((GameDir() / kFile).string(), true);
  EXPECT_EQ(Saved(saved, "Obj0", "Path"), "models\\first one.obj");
  EXPECT_EQ(Saved(saved, "Obj0", "PX"), "10");
  EXPECT_EQ(Saved(saved, "Obj1", "Path"), "fifth.obj");
  EXPECT_EQ(Saved(saved, "Obj1", "TexPath"), "  skin.png ") << "written whole, blanks and all";
  EXPECT_EQ(Saved(saved, "Obj1", "LevelID"), "1") << "another level is kept though not drawn";
  EXPECT_EQ(Saved(saved, "Obj2", "Path"), "last.obj");
  EXPECT_EQ(Saved(saved, "Obj2", "Exists"), "1");
  for (const char* gone : {"Obj3", "Obj4", "Obj5", "Obj8191", "Obj8192", "Obj9000", "obj6"})
    EXPECT_EQ(Saved(saved, gone, "Path"), "<no section>") << gone;
}

// Every key a hand edit can lose or spoil, and what the object and the next save make of it.
TEST_F(PlacedObjectsTest, MissingOrBadValuesTakeTheirDefaults) {
  struct Case {
    const char* keys;
    const char* key;           // read back from the object
    float expected;
    const char* savedKey;      // and from the file written next
    const char* savedText;
  } cases[] = {
      {"", "SX", 1.0f, "SX", "1"},
      {"SY=abc\r\n", "SY", 1.0f, "SY", "1"},
      {"SZ=nan\r\n", "SZ", 1.0f, "SZ", "1"},
      {"SX=2.5 metres\r\n", "SX", 2.5f, "SX", "2.5"},
      {"", "RX", 0.0f, "RX", "0"},
      {"UY=  -4.25\r\n", "UY", -4.25f, "UY", "-4.25"},
      {"AZ=1e39\r\n", "AZ", 0.0f, "AZ", "0"},
      {"PZ=inf\r\n", "PZ", 0.0f, "PZ", "0"},
      {"PX=-1234.5678\r\n", "PX", -1234.5678f, "PX", "-1234.57"},
      {"LevelID=first\r\n", "LevelID", 0.0f, "LevelID", "0"},
      {"LevelID=99999999999\r\n", "LevelID", 2147483647.0f, "LevelID", "2147483647"},
      {"Path=\r\n", "Path", 0.0f, "Path", "<missing>"},
  };
  std::string file;
  for (size_t i = 0; i < std::size(cases); ++i)
    file += Section("Obj" + std::to_string(i), std::string("Exists=1\r\n") + cases[i].keys);
  WriteGameFile(kFile, file);
  Start(true);
  RunFrames(kFramesPastASave);
  ASSERT_EQ(g_PlacedObjects.size(), std::size(cases));
  CIniFile saved((GameDir() / kFile).string(), true);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const CPlacedObject& object = *g_PlacedObjects[i];
    const New3DDrawing::CCustom3DModel& model = *object.pieces.front();
    const std::string key = c.key;
    float value = 0.0f;
    if (key == "LevelID") value = static_cast<float>(object.levelId);
    else if (key[0] == 'S') value = key[1] == 'X' ? model.scale.x : key[1] == 'Y' ? model.scale.y : model.scale.z;
    else if (key != "Path") value = model.transform.m[std::string("RUAP").find(key[0])][key[1] - 'X'];
    EXPECT_FLOAT_EQ(value, c.expected) << c.keys;
    EXPECT_EQ(Saved(saved, "Obj" + std::to_string(i), c.savedKey), c.savedText) << c.keys;
    // The fourth column is the identity's, whatever the file says.
    EXPECT_EQ(model.transform.m[0][3], 0.0f);
    EXPECT_EQ(model.transform.m[1][3], 0.0f);
    EXPECT_EQ(model.transform.m[2][3], 0.0f);
    EXPECT_EQ(model.transform.m[3][3], 1.0f);
  }
}

TEST_F(PlacedObjectsTest, NothingIsReadOrSavedWhileChaosMayNotRun) {
  const std::string file = Section("Obj3", "Exists=1\r\nPath=a.obj\r\n");
  WriteGameFile(kFile, file);
  Start(false);
  RunFrames(2 * kFramesPastASave);
  EXPECT_TRUE(g_PlacedObjects.empty());
  EXPECT_TRUE(g_bPlacedObjectsPending);
  EXPECT_EQ(ReadGameFile(kFile), file);

  SetGate(true);
  RunFrames(kFramesPastASave - 20);
  EXPECT_EQ(g_PlacedObjects.size(), 1u);
  EXPECT_EQ(ReadGameFile(kFile), file) << "the closed gate's frames did not count towards the save";
  RunFrames(20);
  EXPECT_NE(ReadGameFile(kFile), file);

  // Closed again: the objects stay, the file is not touched.
  std::filesystem::remove(GameDir() / kFile);
  SetGate(false);
  RunFrames(kFramesPastASave);
  EXPECT_EQ(g_PlacedObjects.size(), 1u);
  EXPECT_FALSE(FileExists());
}

TEST_F(PlacedObjectsTest, AMissingFileGivesNoObjectsAndAnEmptyFileAtTheSave) {
  Start(true);
  RunFrames(1);
  EXPECT_TRUE(g_PlacedObjects.empty());
  EXPECT_TRUE(std::filesystem::is_directory(GameDir() / "Pandrel")) << "the folder is made by the read";
  EXPECT_FALSE(FileExists());
  RunFrames(kFramesPastASave);
  ASSERT_TRUE(FileExists());
  EXPECT_EQ(ReadGameFile(kFile), "");
}

}  // namespace
