// The song list reader on arbitrary songs.ini files, and a frame of the list drawn from it: no entry is incomplete,
// none reaches outside the song folder, at most 512 are read, and the selection is always one of them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/queues.h"
#include "fuzz/scratch_folder.h"
#include "minigames/rhythm/chart.h"
#include "minigames/rhythm/song_list.h"
#include "sim/sim.h"

namespace {

std::string g_Folder;

// A broken promise names its line before the fuzzer keeps the input.
void Check(bool condition, int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "check failed at line %d\n", line);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_Folder = fuzz_support::MakeScratchFolder("song-list-fuzz");
  std::filesystem::create_directories(g_Folder + "/VelmoraAssets/gh");
  sim::Boot();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The list is read from the current directory, the game folder.
  const fuzz_support::WorkingIn inGameFolder(g_Folder);
  std::FILE* file = std::fopen(kSongListFile, "wb");
  Check(file != nullptr && std::fwrite(data, 1, size, file) == size);
  Check(std::fclose(file) == 0);
  g_vSongList.clear();
  g_bSongListPending = 1;
  g_nSelectedSong = 0;
  LoadSongList();

  Check(!g_bSongListPending && g_vSongList.size() <= static_cast<size_t>(kMaxSongs));
  const std::string_view folder = kSongFolder;
  for (const CSongEntry& e : g_vSongList) {
    Check(!e.name.empty() && !e.file.empty() && e.chartPath.size() > folder.size());
    Check(std::string_view(e.chartPath).starts_with(folder));
    Check(StaysInFolder(std::string_view(e.chartPath).substr(folder.size())) && StaysInFolder(e.file));
  }
  ClearQueuedTexts();
  g_nSelectedSong = static_cast<int32_t>(size) - 3;  // out of range either way for short or long lists
  DrawSongList();
  if (!g_vSongList.empty()) {
    Check(g_nSelectedSong >= 0 && g_nSelectedSong < static_cast<int32_t>(g_vSongList.size()));
    Check(g_sSelectedSongFile == g_vSongList[g_nSelectedSong].file);
  }
  return 0;
}
