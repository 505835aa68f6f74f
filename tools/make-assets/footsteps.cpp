// The first-person movement's footstep, landing and fall-pain sounds under hl1/ and hl2/: short bursts of
// filtered noise, each surface its own pitch and length and each variant its own noise, all made here.
#include "tools/make-assets/footsteps.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Each table row becomes a set of mono 16-bit WAV files: WriteFootstepSounds walks the rows in
// order and WriteBurst synthesises one file per variant. A single seed runs on through the whole
// table, so adding a row or changing a variant count gives every later file different noise. A
// file that fails makes the final result false, but the remaining ones are still attempted.
struct Surface {
  const char* baseName;
  // Files are numbered from 1, so 4 for hl1/pl_step gives pl_step1.wav to pl_step4.wav.
  int variants;
  double lowPass;  // 0..1: the smoothing of the noise, higher is brighter
  double seconds;
};

constexpr Surface kSurfaces[] = {
    {"hl1/pl_step", 4, 0.20, 0.14},     {"hl1/pl_metal", 4, 0.70, 0.20},    {"hl1/pl_dirt", 4, 0.12, 0.16},
    {"hl1/pl_duct", 4, 0.45, 0.22},     {"hl1/pl_ladder", 4, 0.55, 0.18},   {"hl1/pl_grate", 4, 0.80, 0.18},
    {"hl1/pl_slosh", 4, 0.30, 0.30},    {"hl1/pl_tile", 5, 0.60, 0.12},     {"hl1/pl_wade", 4, 0.25, 0.40},
    {"hl1/pl_fallpain", 1, 0.10, 0.50}, {"hl2/concrete", 4, 0.22, 0.14},    {"hl2/chainlink", 4, 0.85, 0.22},
    {"hl2/dirt", 4, 0.12, 0.16},        {"hl2/duct", 4, 0.45, 0.22},        {"hl2/grass", 4, 0.35, 0.15},
    {"hl2/gravel", 4, 0.50, 0.18},      {"hl2/ladder", 4, 0.55, 0.18},      {"hl2/metal", 4, 0.70, 0.20},
    {"hl2/metalgrate", 4, 0.80, 0.18},  {"hl2/mud", 4, 0.08, 0.22},         {"hl2/sand", 4, 0.40, 0.16},
    {"hl2/slosh", 4, 0.30, 0.30},       {"hl2/tile", 4, 0.60, 0.12},        {"hl2/wade", 8, 0.25, 0.40},
    {"hl2/wood", 4, 0.30, 0.16},        {"hl2/woodpanel", 4, 0.38, 0.18},   {"hl2/pl_fallpain", 2, 0.10, 0.50},
};

bool WriteBurst(const std::filesystem::path& path, const Surface& surface, uint32_t seed) {
  constexpr int kRate = 11025;
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) {
    std::fprintf(stderr, "make-assets: %s: %s\n", path.c_str(), sf_strerror(nullptr));
    return false;
  }
  // The fraction is dropped: 0.14 s at 11025 Hz is 1543.5, so 1543 frames.
  const auto frames = static_cast<sf_count_t>(surface.seconds * kRate);
  std::vector<float> samples(static_cast<size_t>(frames));
  uint32_t state = seed * 2654435761u + 12345u;
  double smooth = 0.0;
  for (sf_count_t i = 0; i < frames; ++i) {
    state = state * 1664525u + 1013904223u;  // a fixed generator: the same files on every machine
    // The low bits of such a generator repeat quickly, so only the upper 24 are used, scaled to -1
    // up to just under 1.
    const double noise = static_cast<double>(state >> 8) / (1u << 24) * 2.0 - 1.0;
    // Moves the given fraction of the way to the new noise value; with fractions up to 1 the
    // result cannot leave the noise's range, so samples stay within 0.8 of zero.
    smooth += (noise - smooth) * surface.lowPass;
    const double t = static_cast<double>(i) / static_cast<double>(frames);
    // Rises from silence over the first 1/80 of the length, then decays to about 0.0025 at the
    // end, which avoids clicks.
    const double envelope = std::min(1.0, t * 80.0) * std::exp(-6.0 * t);
    samples[static_cast<size_t>(i)] = static_cast<float>(0.8 * envelope * smooth);
  }
  sf_writef_float(file, samples.data(), frames);
  return sf_close(file) == 0;
}

}  // namespace

bool WriteFootstepSounds(const std::filesystem::path& dir) {
  bool ok = true;
  uint32_t seed = 1;
  for (const Surface& surface : kSurfaces) {
    const std::filesystem::path base = dir / surface.baseName;
    std::filesystem::create_directories(base.parent_path());
    for (int variant = 1; variant <= surface.variants; ++variant)
      ok &= WriteBurst(base.string() + std::to_string(variant) + ".wav", surface, seed++);
  }
  return ok;
}
