// Load and save of a 10,000-key INI file, each beside a baseline that moves the same bytes without the
// document, so the figures compare across machines as ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/ini_file.h"
#include "kit/files.h"

namespace {

constexpr int kSections = 100;
constexpr int kKeysPerSection = 100;

// Made on the first call and shared by the whole process, so the sample and the saved copies sit
// side by side in one folder.
const std::string& Folder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "ini-bench-XXXXXX").string();
    // mkdtemp replaces the X's inside the string's own buffer, so the pattern returned below is
    // already the real folder name.
    if (!mkdtemp(pattern.data())) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Folder(), ec);
    });
    return pattern;
  }();
  return folder;
}

// 100 sections of 100 keys, values of the kinds the settings files hold.
const std::string& SampleFile() {
  static const std::string path = [] {
    const std::string file = Folder() + "/sample.ini";
    CIniFile ini(file, false);
    for (int s = 0; s < kSections; ++s) {
      ini.SelectSection("Section" + std::to_string(s));
      for (int k = 0; k < kKeysPerSection; ++k) {
        const std::string key = "Key" + std::to_string(k);
        // Four kinds in rotation give 25 keys of each per section; key 4 of section 7 takes the
        // first case and holds 4 * 1000 + 7 = 4007.
        switch (k % 4) {
          case 0: ini.SetIntStdKey(key, k * 1000 + s); break;
          case 1: ini.SetFloat(key.c_str(), static_cast<float>(k) * 0.239f); break;
          // Only k = 2, 6, 10 and so on get here, and the test on 3 mixes the values: 6 gives
          // true, 2 and 10 give false.
          case 2: ini.SetBoolStdKey(key, k % 3 == 0); break;
          default: ini.SetValue(key, "Models/some file name " + std::to_string(s)); break;
        }
      }
    }
    if (!ini.Save()) std::abort();
    return file;
  }();
  return path;
}

void BM_BaselineReadBytes(benchmark::State& state) {
  std::string bytes;
  for (auto _ : state) {
    kit::ReadWholeFile(SampleFile(), bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_BaselineReadBytes);

void BM_IniLoad(benchmark::State& state) {
  for (auto _ : state) {
    // Constructed inside the loop, so each iteration pays for a new document and its destruction.
    CIniFile ini(SampleFile(), true);
    benchmark::DoNotOptimize(ini.HasSection("Section7"));
  }
}
BENCHMARK(BM_IniLoad);

void BM_BaselineWriteBytes(benchmark::State& state) {
  std::string bytes;
  // Read before the loop, so only the writing is timed.
  kit::ReadWholeFile(SampleFile(), bytes);
  const std::string target = Folder() + "/baseline.ini";
  for (auto _ : state) {
    if (!kit::ReplaceFileContents(target, bytes)) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_BaselineWriteBytes);

void BM_IniSave(benchmark::State& state) {
  CIniFile ini(SampleFile(), true);
  // A separate target keeps the sample unchanged for the other benchmarks.
  const std::string target = Folder() + "/saved.ini";
  for (auto _ : state) {
    if (!ini.Save(target)) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_IniSave);

// The same save without the flush to disk, to show what the safe replace costs.
void BM_BaselineWriteBytesUnsynced(benchmark::State& state) {
  std::string bytes;
  kit::ReadWholeFile(SampleFile(), bytes);
  const std::string target = Folder() + "/plain.ini";
  for (auto _ : state) {
    std::FILE* file = std::fopen(target.c_str(), "wb");
    if (!file) {
      state.SkipWithError("open failed");
      // Leaves before fwrite and fclose would be handed a null stream.
      break;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    // Closing passes the buffered bytes to the system without waiting for the disk.
    std::fclose(file);
  }
}
BENCHMARK(BM_BaselineWriteBytesUnsynced);

}  // namespace
