// The rhythm game's sample songs of assets/game/VelmoraAssets/gh/. Each song is a list of notes made here from a
// seeded walk up and down the five frets; the same notes are written as a .chart file (the text format players
// download charts in) and played into the song's audio: a plucked tone on each fret's pitch, a kick on every beat
// and a hi-hat between, so the chart sits on what one hears. songs.ini lists them for the song select.
#include "tools/make-assets/songs.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int64_t kResolution = 192;  // ticks per beat

struct Tempo {
  int64_t tick;
  int32_t milliBpm;
};

struct Note {
  int64_t tick = 0;
  std::vector<int> frets;  // 0 green to 4 orange; empty for an open note
  bool tap = false;
  bool forced = false;  // the forced marker: a hammer-on becomes a strum, a strum or a chord a hammer-on
  int64_t sustain = 0;
};

enum class Style { kPlain, kTaps, kOpenBass, kForced };

// A stretch of the song: its beats, notes to a beat, a chord every `chordEvery` notes (0: none), and its kind.
struct Section {
  const char* name;
  int beats;
  int perBeat;
  int chordEvery;
  Style style;
};

struct SampleSong {
  const char* name;
  const char* description;
  const char* stem;  // the chart and audio file names without their extensions
  bool vorbis;       // Ogg Vorbis, else 16-bit WAV
  int sampleRate;
  uint32_t seed;
  std::vector<Tempo> tempos;
  std::vector<Section> sections;
};

// The songs in the order songs.ini lists them.
std::vector<SampleSong> Songs() {
  return {
      {"Velmora Sunrise", "An easy start: single notes and a few chords", "velmora_sunrise", false, 11025, 7,
       {{0, 120000}},
       {{"Count-in", 4, 0, 0, Style::kPlain},
        {"Verse", 12, 1, 0, Style::kPlain},
        {"Chorus", 8, 2, 4, Style::kPlain},
        {"Outro", 4, 1, 2, Style::kPlain}}},
      {"Trennic Drive", "Three tempos, and hammer-ons at speed", "trennic_drive", true, 22050, 19,
       {{0, 140000}, {32 * kResolution, 180000}, {64 * kResolution, 100000}},
       {{"Count-in", 4, 0, 0, Style::kPlain},
        {"Verse", 12, 2, 0, Style::kPlain},
        {"Triplets", 16, 3, 0, Style::kPlain},
        {"Rush", 16, 4, 8, Style::kPlain},
        {"Forced strums", 8, 4, 0, Style::kForced},
        {"Slow chords", 16, 1, 2, Style::kPlain}}},
      {"Lanes of Glass", "Chords, taps, open notes and forced strums", "lanes_of_glass", true, 22050, 31,
       {{0, 160000}, {160 * kResolution, 165000}},
       {{"Count-in", 4, 0, 0, Style::kPlain},
        {"Intro", 16, 2, 4, Style::kPlain},
        {"Bass", 16, 2, 0, Style::kOpenBass},
        {"Verse", 32, 2, 3, Style::kPlain},
        {"Tapping", 16, 4, 0, Style::kTaps},
        {"Chorus", 32, 4, 4, Style::kPlain},
        {"Forced", 16, 4, 0, Style::kForced},
        {"Bass", 16, 2, 0, Style::kOpenBass},
        {"Bridge", 32, 3, 3, Style::kPlain},
        {"Tapping", 32, 4, 0, Style::kTaps},
        {"Chorus", 64, 4, 4, Style::kPlain},
        {"Outro", 16, 1, 1, Style::kPlain}}},
  };
}

// A small linear congruential generator: the same notes and noise on every machine.
struct Random {
  uint32_t state;
  uint32_t Next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
  double Signed() { return Next() / 8388608.0 - 1.0; }
};

struct Chart {
  std::vector<Note> notes;
  std::vector<std::pair<int64_t, std::string>> sections;
  int64_t endTick = 0;
};

Chart MakeChart(const SampleSong& song) {
  Random random{song.seed};
  Chart chart;
  int64_t tick = 0;
  int fret = 2, count = 0;
  for (const Section& section : song.sections) {
    chart.sections.emplace_back(tick, section.name);
    const int64_t step = section.perBeat ? kResolution / section.perBeat : 0;
    for (int i = 0; section.perBeat && i < section.beats * section.perBeat; ++i, ++count) {
      Note note;
      note.tick = tick + i * step;
      // A walk of up to two frets at a time, turning back at the ends of the neck.
      const int move = random.Below(5) - 2;
      fret = fret + move < 0 || fret + move > 4 ? fret - move : fret + move;
      if (section.style == Style::kOpenBass && i % 2 == 0) {
        chart.notes.push_back(note);  // an open note on each beat, fretted notes between
        continue;
      }
      note.frets = {fret};
      if (section.chordEvery && count % section.chordEvery == 0) note.frets = {std::min(fret, 2), std::min(fret, 2) + 2};
      note.tap = section.style == Style::kTaps;
      note.forced = section.style == Style::kForced && i % 4 == 1;
      if (section.perBeat == 1 && note.frets.size() == 1) note.sustain = kResolution / 2;
      chart.notes.push_back(note);
    }
    tick += section.beats * kResolution;
  }
  chart.endTick = tick;
  return chart;
}

// ---- the chart file ----

std::string ChartText(const SampleSong& song, const Chart& chart, const std::string& audioFile) {
  std::ostringstream out;
  // Chart editors start their files with a byte-order mark.
  out << "\xEF\xBB\xBF[Song]\r\n{\r\n";
  out << "  Name = \"" << song.name << "\"\r\n  Artist = \"Trennic\"\r\n  Charter = \"make-assets\"\r\n";
  out << "  Offset = 0\r\n  Resolution = " << kResolution << "\r\n  Player2 = bass\r\n  Difficulty = 0\r\n";
  out << "  PreviewStart = 0\r\n  PreviewEnd = 0\r\n  Genre = \"rock\"\r\n  MediaType = \"cd\"\r\n";
  out << "  MusicStream = \"" << audioFile << "\"\r\n}\r\n";
  out << "[SyncTrack]\r\n{\r\n  0 = TS 4\r\n";
  for (const Tempo& t : song.tempos) out << "  " << t.tick << " = B " << t.milliBpm << "\r\n";
  out << "}\r\n[Events]\r\n{\r\n";
  for (const auto& [tick, name] : chart.sections) out << "  " << tick << " = E \"section " << name << "\"\r\n";
  out << "}\r\n[ExpertSingle]\r\n{\r\n";
  for (const Note& n : chart.notes) {
    if (n.frets.empty()) out << "  " << n.tick << " = N 7 0\r\n";
    for (const int f : n.frets) out << "  " << n.tick << " = N " << f << " " << n.sustain << "\r\n";
    if (n.forced) out << "  " << n.tick << " = N 5 0\r\n";
    if (n.tap) out << "  " << n.tick << " = N 6 0\r\n";
  }
  out << "}\r\n";
  // An easier part of every second note, as charts carry one; the game plays the expert part.
  out << "[HardSingle]\r\n{\r\n";
  for (size_t i = 0; i < chart.notes.size(); i += 2)
    if (!chart.notes[i].frets.empty()) out << "  " << chart.notes[i].tick << " = N " << chart.notes[i].frets[0] << " 0\r\n";
  out << "}\r\n";
  return out.str();
}

// ---- the audio ----

double TickSeconds(const SampleSong& song, int64_t tick) {
  double seconds = 0;
  for (size_t i = 0; i < song.tempos.size(); ++i) {
    const int64_t from = song.tempos[i].tick;
    const int64_t to = i + 1 < song.tempos.size() ? std::min(tick, song.tempos[i + 1].tick) : tick;
    if (to <= from) break;
    seconds += static_cast<double>(to - from) / kResolution * 60000.0 / song.tempos[i].milliBpm;
  }
  return seconds;
}

// Green lowest: a minor pentatonic from G3; an open note is the G below.
constexpr double kFretHz[5] = {196.00, 220.00, 261.63, 293.66, 329.63};
constexpr double kOpenHz = 98.0;

void AddSound(std::vector<float>& mix, int rate, double at, double seconds, auto sample) {
  const auto first = static_cast<size_t>(at * rate);
  const auto length = static_cast<size_t>(seconds * rate);
  for (size_t i = 0; i < length && first + i < mix.size(); ++i) mix[first + i] += static_cast<float>(sample(static_cast<double>(i) / rate));
}

std::vector<float> RenderAudio(const SampleSong& song, const Chart& chart) {
  const int rate = song.sampleRate;
  const double length = TickSeconds(song, chart.endTick) + 1.5;
  std::vector<float> mix(static_cast<size_t>(length * rate));
  // A plucked string: a fast attack and a decay, with its octave above.
  auto pluck = [](double hz, double gain) {
    return [hz, gain](double t) {
      const double envelope = std::min(1.0, t / 0.004) * std::exp(-t / 0.14);
      return gain * envelope * (std::sin(2 * M_PI * hz * t) + 0.3 * std::sin(4 * M_PI * hz * t));
    };
  };
  for (const Note& note : chart.notes) {
    const double at = TickSeconds(song, note.tick);
    if (note.frets.empty()) AddSound(mix, rate, at, 0.5, pluck(kOpenHz, 0.35));
    for (const int f : note.frets) AddSound(mix, rate, at, 0.45, pluck(kFretHz[f], 0.22));
  }
  Random noise{song.seed * 7919u};
  for (int64_t tick = 0; tick < chart.endTick; tick += kResolution / 2) {
    const double at = TickSeconds(song, tick);
    if (tick % kResolution == 0) {
      // A kick: a sine falling from 110 to 45 Hz.
      AddSound(mix, rate, at, 0.15, [](double t) {
        const double phase = 2 * M_PI * (45 * t + 65 * 0.03 * (1 - std::exp(-t / 0.03)));
        return 0.5 * std::exp(-t / 0.07) * std::sin(phase);
      });
    } else {
      AddSound(mix, rate, at, 0.04, [&noise](double t) { return 0.08 * std::exp(-t / 0.012) * noise.Signed(); });
    }
  }
  float peak = 0;
  for (const float s : mix) peak = std::max(peak, std::abs(s));
  // Faded in and out over 5 ms, so it starts and ends quietly.
  const size_t fade = static_cast<size_t>(rate / 200);
  for (size_t i = 0; i < mix.size(); ++i) {
    const double edge = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(mix.size() - 1 - i) / fade});
    mix[i] = static_cast<float>(mix[i] * 0.8 / peak * edge);
  }
  return mix;
}

bool WriteAudio(const fs::path& path, const SampleSong& song, const std::vector<float>& samples) {
  SF_INFO info{};
  info.samplerate = song.sampleRate;
  info.channels = 1;
  info.format = song.vorbis ? SF_FORMAT_OGG | SF_FORMAT_VORBIS : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) {
    std::fprintf(stderr, "make-assets: %s: %s\n", path.c_str(), sf_strerror(nullptr));
    return false;
  }
  if (song.vorbis) {
    double quality = 0.1;  // small files; the tones need little
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
  }
  // In blocks: the Vorbis encoder behind the library faults on one long write.
  constexpr size_t kBlock = 4096;
  for (size_t at = 0; at < samples.size(); at += kBlock)
    sf_writef_float(file, samples.data() + at, static_cast<sf_count_t>(std::min(kBlock, samples.size() - at)));
  if (sf_close(file) != 0) return false;
  return !song.vorbis || FixOggSerial(path);
}

bool WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

// The CRC of an Ogg page: polynomial 0x04C11DB7, not reflected, starting at 0.
static uint32_t OggCrc(const uint8_t* data, size_t size) {
  uint32_t crc = 0;
  for (size_t i = 0; i < size; ++i) {
    crc ^= static_cast<uint32_t>(data[i]) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000u ? crc << 1 ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}

bool FixOggSerial(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  constexpr uint32_t kSerial = 0x54524E43;  // "TRNC"
  for (size_t at = 0; at + 27 <= bytes.size();) {
    if (std::string_view(reinterpret_cast<const char*>(&bytes[at]), 4) != "OggS") return false;
    const size_t segments = bytes[at + 26];
    if (at + 27 + segments > bytes.size()) return false;
    size_t size = 27 + segments;
    for (size_t s = 0; s < segments; ++s) size += bytes[at + 27 + s];
    if (at + size > bytes.size()) return false;
    for (int i = 0; i < 4; ++i) {
      bytes[at + 14 + i] = static_cast<uint8_t>(kSerial >> (8 * i));
      bytes[at + 22 + i] = 0;  // the CRC is taken with its own field zero
    }
    const uint32_t crc = OggCrc(&bytes[at], size);
    for (int i = 0; i < 4; ++i) bytes[at + 22 + i] = static_cast<uint8_t>(crc >> (8 * i));
    at += size;
  }
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool WriteSampleSongs(const fs::path& dir) {
  fs::create_directories(dir);
  bool ok = true;
  std::string list = "[SongList]\r\n";
  int index = 0;
  for (const SampleSong& song : Songs()) {
    const Chart chart = MakeChart(song);
    const std::string chartFile = std::string(song.stem) + ".chart";
    const std::string audioFile = std::string(song.stem) + (song.vorbis ? ".ogg" : ".wav");
    ok &= WriteText(dir / chartFile, ChartText(song, chart, audioFile));
    ok &= WriteAudio(dir / audioFile, song, RenderAudio(song, chart));
    const std::string key = "Song" + std::to_string(index++);
    list += key + "Name=" + song.name + "\r\n" + key + "Chart=" + chartFile + "\r\n" + key + "File=" + audioFile +
            "\r\n" + key + "Desc=" + song.description + "\r\n";
  }
  ok &= WriteText(dir / "songs.ini", list);
  return ok;
}
