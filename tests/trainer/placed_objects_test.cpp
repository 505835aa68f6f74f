// Placed objects through the simulated host: the objects file as a player edits it by hand, read on the first
// frame chaos may run and written back every five seconds, and the objects drawn in the 3D pass.
#include "trainer/placed_objects.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "chaos/scheduler.h"
#include "core/ini_file.h"
#include "core/module.h"
#include "core/queues.h"
#include "core/settings.h"
#include "sim/device/device.h"
#include "sim/draw_log.h"
#include "sim/world.h"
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

// A 1 m box of the sample folder, grey all over, standing on its base.
std::string GreyBox() { return std::string(TRENNIC_SOURCE_DIR) + "/assets/game/VelmoraAssets/models/grey_box.ply"; }

// An upright object of the grey box at (x, y) on the ground in front of the player's start.
std::string BoxAt(float x, float y, const std::string& more = "") {
  return "Exists=1\r\nPath=" + GreyBox() + "\r\nRX=1\r\nUY=1\r\nAZ=1\r\nPX=" + std::to_string(x) +
         "\r\nPY=" + std::to_string(y) + "\r\nPZ=34.75\r\n" + more;
}

// The model draws of the last frame (the host's own world is not drawn through indexed draws), but for those of
// the overlay's picture.
std::vector<sim::DrawEntry> ModelDraws(const kit::D3DTexture* overlayPicture = nullptr) {
  std::vector<sim::DrawEntry> draws;
  for (const sim::DrawEntry& e : sim::DrawLog())
    if (e.kind == sim::DrawKind::kTriangles && (overlayPicture == nullptr || e.texture != overlayPicture))
      draws.push_back(e);
  return draws;
}

// How often the model loader said a file could not be opened.
size_t FailuresShown() {
  size_t failures = 0;
  for (const sim::ShownMessage& m : sim::ShownMessages()) failures += m.text == u"Failed to open file";
  return failures;
}

bool IsGrey(uint32_t argb) {
  const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  return r == g && g == b && r > 100;
}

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

// The file's object of this level stands in front of the player, drawn in the world's depth; the others are not drawn.
TEST_F(PlacedObjectsTest, ObjectsOfTheCurrentLevelStandWhereTheFilePutsThem) {
  const sim::Vec3 p = sim::kPlayerStart;
  WriteGameFile(kFile, Section("Obj0", BoxAt(p.x + 2.0f, p.y + 8.0f)) +
                           Section("Obj1", BoxAt(p.x - 2.0f, p.y + 8.0f, "LevelID=1\r\n")) +
                           Section("Obj2", "Exists=1\r\nPath=nowhere/missing.fbx\r\nPX=5\r\n"));
  sim::FixCamera({p.x, p.y - 6.0f, p.z + 1.0f}, {p.x, p.y + 8.0f, p.z});
  Start(true);
  RunFrames(2);
  ASSERT_EQ(g_PlacedObjects.size(), 3u);
  const std::vector<sim::DrawEntry> draws = ModelDraws();
  ASSERT_EQ(draws.size(), 1u) << "level 1 and the unreadable model are not drawn";
  const sim::DrawEntry& box = draws.front();
  const int centreX = static_cast<int>((box.left + box.right) / 2), centreY = static_cast<int>((box.top + box.bottom) / 2);
  EXPECT_GT(box.right - box.left, 10.0f);
  EXPECT_TRUE(IsGrey(sim::FramePixel(centreX, centreY))) << std::hex << sim::FramePixel(centreX, centreY);

  // A host object of the same size at the same place covers exactly the same part of the screen.
  const HostAddr hostObject = sim::CreateObject(151, {p.x + 2.0f, p.y + 8.0f, p.z - 0.5f});
  RunFrames(1);
  const sim::DrawEntry* host = sim::WorldDraw(hostObject);
  ASSERT_NE(host, nullptr);
  ASSERT_EQ(ModelDraws().size(), 1u);
  EXPECT_NEAR(ModelDraws().front().left, host->left, 0.5f);
  EXPECT_NEAR(ModelDraws().front().right, host->right, 0.5f);
  EXPECT_NEAR(ModelDraws().front().top, host->top, 0.5f);
  EXPECT_NEAR(ModelDraws().front().bottom, host->bottom, 0.5f);

  RunFrames(kFramesPastASave);
  // The missing model is tried once, says so once, and is kept as the file had it.
  EXPECT_EQ(FailuresShown(), 1u) << "tried once, not at every draw";
  CIniFile saved((GameDir() / kFile).string(), true);
  EXPECT_EQ(Saved(saved, "Obj1", "LevelID"), "1");
  EXPECT_EQ(Saved(saved, "Obj2", "Path"), "nowhere/missing.fbx");
  EXPECT_EQ(Saved(saved, "Obj2", "PX"), "5");
}

// Each try of a missing model is a loading task of its own: it is tried once and logged once, and tried again
// once its file is there.
TEST_F(PlacedObjectsTest, AMissingModelIsTriedOnceAndAgainWhenItsFileComes) {
  const sim::Vec3 p = sim::kPlayerStart;
  WriteGameFile(kFile, Section("Obj0", "Exists=1\r\nPath=models/late.ply\r\nRX=1\r\nUY=1\r\nAZ=1\r\nPX=" +
                                           std::to_string(p.x) + "\r\nPY=" + std::to_string(p.y + 8.0f) +
                                           "\r\nPZ=34.75\r\n"));
  sim::FixCamera({p.x, p.y - 6.0f, p.z + 1.0f}, {p.x, p.y + 8.0f, p.z});
  Start(true);
  RunFrames(60);
  EXPECT_TRUE(ModelDraws().empty());
  EXPECT_EQ(FailuresShown(), 1u);
  const std::string log = ReadGameFile("VelmoraLog.txt");
  const std::string line = "Model not loaded, tried again once its file changes: models/late.ply\n";
  ASSERT_NE(log.find(line), std::string::npos) << log;
  EXPECT_EQ(log.find(line, log.find(line) + 1), std::string::npos) << "logged once";

  std::filesystem::create_directories(GameDir() / "models");
  std::filesystem::copy_file(GreyBox(), GameDir() / "models/late.ply");
  RunFrames(35);  // its file is looked at about once a second, and a load starts
  New3DDrawing::CModelData& data = *g_PlacedObjects.front()->pieces.front()->data;
  ASSERT_TRUE(data.loadTask.valid() || data.meshes) << "tried again";
  if (data.loadTask.valid()) data.loadTask.wait();
  RunFrames(2);
  EXPECT_EQ(ModelDraws().size(), 1u) << "drawn once its file is there";
}

// A path longer than a settings line (255 characters) is read whole, so its object stands, and saved back whole.
TEST_F(PlacedObjectsTest, APathLongerThanASettingsLineIsReadAndSavedWhole) {
  const sim::Vec3 p = sim::kPlayerStart;
  std::string path = std::string(TRENNIC_SOURCE_DIR) + "/assets/game/VelmoraAssets/models/";
  while (path.size() < 300) path += "./";
  path += "grey_box.ply";
  WriteGameFile(kFile, Section("Obj0", "Exists=1\r\nPath=" + path + "\r\nRX=1\r\nUY=1\r\nAZ=1\r\nPX=" +
                                           std::to_string(p.x) + "\r\nPY=" + std::to_string(p.y + 8.0f) +
                                           "\r\nPZ=34.75\r\n"));
  sim::FixCamera({p.x, p.y - 6.0f, p.z + 1.0f}, {p.x, p.y + 8.0f, p.z});
  Start(true);
  RunFrames(2);
  EXPECT_EQ(ModelDraws().size(), 1u);
  RunFrames(kFramesPastASave);
  CIniFile saved((GameDir() / kFile).string(), true, CIniFile::kWholeLines);
  EXPECT_EQ(Saved(saved, "Obj0", "Path"), path) << "never less than was read";
}

// Chaos switched on before the first frame may run in that frame's 3D pass, before the frame work takes the
// game folder: the file waits for the folder, so nothing is read or made outside it, and the objects come.
TEST_F(PlacedObjectsTest, ChaosOnBeforeTheFirstFrameWaitsForTheGameFolder) {
  const sim::Vec3 p = sim::kPlayerStart;
  const std::string file = Section("Obj0", BoxAt(p.x, p.y + 8.0f));
  WriteGameFile(kFile, file);
  sim::FixCamera({p.x, p.y - 6.0f, p.z + 1.0f}, {p.x, p.y + 8.0f, p.z});
  ASSERT_EQ(g_szGameDirectory[0], '\0');
  // The folders at the drive's root as they stand (another program on this machine may have made them): making or
  // writing anything there would change them.
  const auto rootState = [] {
    std::vector<std::filesystem::file_time_type> state;
    for (const char* root : {"/Pandrel", "/Velmora"}) {
      std::error_code ec;
      state.push_back(std::filesystem::last_write_time(root, ec));
    }
    return state;
  };
  const auto rootBefore = rootState();
  ToggleChaos();
  RunFrames(2);
  EXPECT_EQ(g_PlacedObjects.size(), 1u);
  EXPECT_EQ(ModelDraws().size(), 1u);
  EXPECT_EQ(rootState(), rootBefore) << "nothing made or written at the drive's root";
  RunFrames(kFramesPastASave);
  CIniFile saved((GameDir() / kFile).string(), true);
  EXPECT_EQ(Saved(saved, "Obj0", "Path"), GreyBox()) << "the file keeps its object";
  ToggleChaos();
}

// Paths of a shared objects file that name a network share, a device or a pipe are never opened (the pipe would
// hold the game thread); each is logged once, the objects stay and are saved back as the file had them.
TEST_F(PlacedObjectsTest, NetworkSharesDevicesAndPipesAreNeverOpened) {
  const sim::Vec3 p = sim::kPlayerStart;
  std::filesystem::create_directories(GameDir() / "models");
  ASSERT_EQ(mkfifo((GameDir() / "models/pipe.obj").c_str(), 0600), 0);
  WriteGameFile(kFile, Section("Obj0", "Exists=1\r\nPath=\\\\host\\share\\model.obj\r\n") +
                           Section("Obj1", "Exists=1\r\nPath=models\\pipe.obj\r\n") +
                           Section("Obj2", "Exists=1\r\nPath=\\\\.\\COM1\r\nTexPath=models\\nul.png\r\n") +
                           Section("Obj3", BoxAt(p.x, p.y + 8.0f, "TexPath=\\\\host\\share\\skin.png\r\n")));
  sim::FixCamera({p.x, p.y - 6.0f, p.z + 1.0f}, {p.x, p.y + 8.0f, p.z});
  Start(true);
  RunFrames(3);
  ASSERT_EQ(g_PlacedObjects.size(), 4u);
  EXPECT_EQ(ModelDraws().size(), 1u) << "the box, without its refused texture";
  const std::string log = ReadGameFile("VelmoraLog.txt");
  for (const char* path : {"\\\\host\\share\\model.obj", "models\\pipe.obj", "\\\\.\\COM1", "\\\\host\\share\\skin.png"}) {
    const std::string line = std::string("Refused to open a network or device path: ") + path + "\n";
    const size_t at = log.find(line);
    EXPECT_NE(at, std::string::npos) << path;
    EXPECT_EQ(log.find(line, at + 1), std::string::npos) << path << " logged once";
  }
  RunFrames(kFramesPastASave);
  CIniFile saved((GameDir() / kFile).string(), true);
  EXPECT_EQ(Saved(saved, "Obj0", "Path"), "\\\\host\\share\\model.obj");
  EXPECT_EQ(Saved(saved, "Obj1", "Path"), "models\\pipe.obj");
  EXPECT_EQ(Saved(saved, "Obj3", "TexPath"), "\\\\host\\share\\skin.png");
}

// The game resets its device through the device's own Reset, whose method-table slot the module redirected: the
// overlay's and the models' default-pool objects go first, so the reset succeeds; the overlay draws again at the
// next frame, each piece once its load is done.
TEST_F(PlacedObjectsTest, AResetWithAnOverlayPassReleasesBothAndBothDrawAgain) {
  const sim::Vec3 p = sim::kPlayerStart;
  WriteGameFile(kFile, Section("Obj0", BoxAt(p.x, p.y + 8.0f)));
  Start(true);
  kit::D3DTexture* white = nullptr;
  ASSERT_EQ(kit::DeviceCreateTexture(sim::Device(), 1, 1, 1, 0, kit::kFmtA8R8G8B8, kit::kPoolManaged, &white), kit::kD3DOk);
  kit::D3DLockedRect locked;
  ASSERT_EQ(kit::TextureLockRect(white, 0, &locked, nullptr, 0), kit::kD3DOk);
  *static_cast<uint32_t*>(locked.bits) = 0xFFFFFFFF;
  kit::TextureUnlockRect(white, 0);
  const auto frameWithOverlay = [&] {
    QueueImageByEdges(white, 0.0f, 0.05f, 0.0f, 0.05f, 255, 255, 255, 255);
    RunFrames(1);
  };
  frameWithOverlay();
  ASSERT_EQ(ModelDraws(white).size(), 1u);
  ASSERT_EQ(sim::FramePixel(8, 8), 0xFFFFFFFFu);

  ASSERT_TRUE(sim::FireDeviceReset()) << "a reset fails while a default-pool object lives";
  frameWithOverlay();
  EXPECT_EQ(sim::FramePixel(8, 8), 0xFFFFFFFFu) << "the overlay draws again at once";
  EXPECT_TRUE(ModelDraws(white).empty()) << "the buffers went with the device; a load is started instead";
  New3DDrawing::CModelData& data = *g_PlacedObjects.front()->pieces.front()->data;
  if (data.loadTask.valid()) data.loadTask.wait();
  int frames = 0;
  while (ModelDraws(white).empty() && frames < 10) {
    frameWithOverlay();
    ++frames;
  }
  EXPECT_EQ(ModelDraws(white).size(), 1u) << "drawn again " << frames << " frames after the load";
  kit::TextureRelease(white);
}

// Objects made by the code rather than the file: a placeholder stands in while the piece cannot be drawn, and
// the object is not written to the file.
TEST_F(PlacedObjectsTest, APlaceholderStandsInForAPieceThatCannotBeDrawn) {
  Start(true);
  RunFrames(1);
  CMatrix4 transform{};
  transform.m[0][0] = transform.m[1][1] = transform.m[2][2] = transform.m[3][3] = 1.0f;
  const sim::Vec3 p = sim::kPlayerStart;
  transform.SetAxis(CMatrix4::kPosition, {p.x, p.y + 8.0f, p.z - 1.0f});
  CPlacedObject* object =
      CreatePlacedObject("nowhere/missing.fbx", "", 2, transform, {1.0f, 1.0f, 2.0f}, 0, false, GreyBox().c_str());
  ASSERT_NE(object->placeholder, nullptr);
  EXPECT_EQ(object->placeholder->scale.z, 2.0f);
  EXPECT_EQ(object->placeholder->transform.m[3][1], p.y + 8.0f);
  RunFrames(2);
  EXPECT_EQ(ModelDraws().size(), 1u);
  RunFrames(kFramesPastASave);
  EXPECT_TRUE(FileExists());
  EXPECT_EQ(ReadGameFile(kFile), "") << "made by the code, not from the file";
}

}  // namespace
