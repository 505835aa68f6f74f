// "Spawn" > "IPL Loader" > "Load": a map file's instances placed through the game's scene loader. The loader reads
// through a failed handle when the file is missing, and puts a file's instances into the pools again, without a
// full check, when they are there already. So a name is loaded only when its file is in the game folder and
// neither the game, at its start (the `IPL` lines of its level file), nor this loader has placed it; otherwise the
// screen says why.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/host_helpers.h"
#include "core/module.h"
#include "core/settings.h"
#include "kit/files.h"
#include "kit/host_memory.h"
#include "kit/host_world.h"
#include "trainer/menu_actions.h"
#include "trainer/menu_pages.h"

namespace {

constexpr char kLevelFile[] = "data/gta3.dat";
constexpr char kMissingText[] = "%s not loaded: the file is not in the game folder";
constexpr char kPlacedAtStartText[] = "%s not loaded: the game placed it at its start";
constexpr char kPlacedBeforeText[] = "%s not loaded: it is loaded already";

// The files the game placed at its start (read once, when first asked), and those loaded here since; each by
// FileKey.
std::vector<std::string> g_StartIpls;
bool g_bStartIplsRead = false;
std::vector<std::string> g_LoadedIpls;

std::string InGameFolder(const std::string& name) {
  return g_szGameDirectory[0] != '\0' ? MakeGamePath(name) : name;
}

// One text for every spelling of a file the game opens relative to its folder: separators, case, "." and "..".
std::string FileKey(const std::string& name) {
  const std::filesystem::path resolved = kit::ResolvePath(InGameFolder(name));
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::weakly_canonical(resolved, ec);
  std::string key = (ec ? resolved : file).generic_string();
  std::ranges::transform(key, key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return key;
}

bool IsIn(const std::vector<std::string>& files, const std::string& key) {
  return std::ranges::find(files, key) != files.end();
}

// The level file's lines "IPL name" (the keyword in any case: a line the game might take is never loaded twice).
const std::vector<std::string>& StartIpls() {
  if (g_bStartIplsRead) return g_StartIpls;
  g_bStartIplsRead = true;
  std::string level;
  if (!kit::ReadWholeFile(InGameFolder(kLevelFile), level)) return g_StartIpls;
  std::istringstream lines(level);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string keyword, name;
    if (!(words >> keyword >> name)) continue;
    std::ranges::transform(keyword, keyword.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (keyword == "IPL") g_StartIpls.push_back(FileKey(name));
  }
  return g_StartIpls;
}

void Refuse(const char* format, const char* name) {
  char notice[128];
  std::snprintf(notice, sizeof notice, format, name);
  ShowQuickMessage(notice);
}

}  // namespace

// The host reads the file name from its own memory; a long typed name is cut to the 64-byte field.
void LoadIplByName() {
  static HostBuffer<char[64]> fileName;
  std::snprintf(*fileName, sizeof *fileName, "%.*s.IPL", static_cast<int>(strnlen(g_szIplName, sizeof g_szIplName)),
                g_szIplName);
  const std::string name = *fileName;
  if (!kit::FileExists(InGameFolder(name))) return Refuse(kMissingText, *fileName);
  const std::string key = FileKey(name);
  if (IsIn(StartIpls(), key)) return Refuse(kPlacedAtStartText, *fileName);
  if (IsIn(g_LoadedIpls, key)) return Refuse(kPlacedBeforeText, *fileName);
  kLoadIplFile(fileName.Addr());
  g_LoadedIpls.push_back(key);
}
