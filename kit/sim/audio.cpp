// The audio library's streams: a stream reads its file's length and sample layout through libsndfile and
// counts its position in bytes of 16-bit samples, moving with the virtual clock while it plays. Nothing is
// played aloud. State is caught up lazily at every call, which is the same as ticking it every frame.
#include <sndfile.h>

#include <cmath>
#include <map>
#include <mutex>
#include <string>

#include "kit/audio.h"
#include "kit/files.h"
#include "sim/audio.h"
#include "sim/sim.h"

namespace sim {
namespace {

struct Stream {
  std::string path;
  uint32_t flags = 0;
  uint64_t length = 0;
  uint32_t bytesPerSecond = 0;
  uint32_t blockBytes = 0;
  float volume = 1.0f;
  bool playing = false;
  bool paused = false;
  uint64_t positionAtStart = 0;  // position when playback last started
  double startedAt = 0;          // virtual seconds at that moment
  uint64_t position = 0;         // while not playing
};

struct Audio {
  std::mutex lock;
  bool deviceAvailable = true;
  AudioStart start;
  std::map<uint32_t, Stream> streams;
  uint32_t nextHandle = 0x00010001;
};

Audio& A() {
  static Audio audio;
  return audio;
}

uint64_t AlignDown(uint64_t bytes, uint32_t block) { return block ? bytes - bytes % block : bytes; }

uint64_t CurrentPosition(const Stream& s) {
  if (!s.playing) return s.position;
  // To the nearest sample: the virtual clock counts whole nanoseconds, so 1/30 s steps run a little short.
  const double elapsed = VirtualSeconds() - s.startedAt;
  const double frames = elapsed > 0 ? std::floor(elapsed * s.bytesPerSecond / s.blockBytes + 0.5) : 0.0;
  const uint64_t at = s.positionAtStart + static_cast<uint64_t>(frames) * s.blockBytes;
  return at < s.length ? at : s.length;
}

// Brings a stream up to the virtual clock; a stream that reached its end stops, and an auto-free one is gone.
Stream* Live(Audio& a, uint32_t handle) {
  const auto it = a.streams.find(handle);
  if (it == a.streams.end()) return nullptr;
  Stream& s = it->second;
  if (s.playing && CurrentPosition(s) >= s.length) {
    if (s.flags & kit::kAudioStreamAutoFree) {
      a.streams.erase(it);
      return nullptr;
    }
    s.playing = false;
    s.position = s.length;
  }
  return &s;
}

void StartPlaying(Stream& s, uint64_t from) {
  s.playing = true;
  s.paused = false;
  s.positionAtStart = from;
  s.startedAt = VirtualSeconds();
}

}  // namespace

bool FindAudioStream(uint32_t handle, AudioStreamState& out) {
  Audio& a = A();
  std::lock_guard guard(a.lock);
  const Stream* s = Live(a, handle);
  if (!s) return false;
  out = AudioStreamState{s->path,  s->flags,          s->playing, s->paused, s->volume,
                         CurrentPosition(*s), s->length, s->bytesPerSecond};
  return true;
}

int LiveAudioStreams() {
  Audio& a = A();
  std::lock_guard guard(a.lock);
  int count = 0;
  for (auto it = a.streams.begin(); it != a.streams.end();) {
    const uint32_t handle = it->first;
    ++it;  // Live may erase the entry it looks at
    if (Live(a, handle)) ++count;
  }
  return count;
}

AudioStart AudioStartState() {
  std::lock_guard guard(A().lock);
  return A().start;
}

void SetAudioDeviceAvailable(bool available) {
  std::lock_guard guard(A().lock);
  A().deviceAvailable = available;
}

}  // namespace sim

namespace kit {

using sim::A;

bool BASS_Init(int device, uint32_t frequency, uint32_t flags, void*, const void*) {
  auto& a = A();
  std::lock_guard guard(a.lock);
  ++a.start.calls;
  if (a.start.started || !a.deviceAvailable) return false;
  a.start.started = true;
  a.start.device = device;
  a.start.frequency = frequency;
  a.start.flags = flags;
  return true;
}

AudioStream BASS_StreamCreateFile(bool inMemory, const void* file, uint64_t offset, uint64_t length, uint32_t flags) {
  auto& a = A();
  std::lock_guard guard(a.lock);
  // Only whole files are simulated; the module never streams from memory or from part of a file.
  if (!a.start.started || inMemory || file == nullptr || offset != 0 || length != 0) return 0;
  const char* path = static_cast<const char*>(file);
  SF_INFO info{};
  SNDFILE* sound = sf_open(kit::ResolvePath(path).c_str(), SFM_READ, &info);
  if (!sound) return 0;
  sf_close(sound);
  if (info.channels <= 0 || info.samplerate <= 0 || info.frames < 0) return 0;

  sim::Stream s;
  s.path = path;
  s.flags = flags;
  s.blockBytes = static_cast<uint32_t>(info.channels) * 2;
  s.bytesPerSecond = static_cast<uint32_t>(info.samplerate) * s.blockBytes;
  s.length = static_cast<uint64_t>(info.frames) * s.blockBytes;
  const uint32_t handle = a.nextHandle++;
  a.streams.emplace(handle, std::move(s));
  return handle;
}

bool BASS_StreamFree(AudioStream stream) {
  auto& a = A();
  std::lock_guard guard(a.lock);
  return sim::Live(a, stream) && a.streams.erase(stream) == 1;
}

namespace {

// Answers what `call` makes of the live stream behind `stream`, under the lock; `none` when the handle names none.
template <class R, class F>
R OnStream(AudioStream stream, R none, F&& call) {
  auto& a = A();
  std::lock_guard guard(a.lock);
  sim::Stream* s = sim::Live(a, stream);
  return s ? call(*s) : none;
}

}  // namespace

bool BASS_ChannelPlay(AudioStream stream, bool restart) {
  return OnStream(stream, false, [restart](sim::Stream& s) {
    if (restart) {
      sim::StartPlaying(s, 0);
    } else if (!s.playing) {
      // A stream that stopped at its end starts again from the beginning.
      sim::StartPlaying(s, s.position >= s.length ? 0 : s.position);
    }
    return true;
  });
}

bool BASS_ChannelPause(AudioStream stream) {
  return OnStream(stream, false, [](sim::Stream& s) {
    if (!s.playing) return false;
    s.position = sim::CurrentPosition(s);
    s.playing = false;
    s.paused = true;
    return true;
  });
}

bool BASS_ChannelStop(AudioStream stream) {
  return OnStream(stream, false, [](sim::Stream& s) {
    s.position = sim::CurrentPosition(s);
    s.playing = false;
    s.paused = false;
    return true;
  });
}

bool BASS_ChannelSetAttribute(AudioStream stream, uint32_t attribute, float value) {
  return OnStream(stream, false, [&](sim::Stream& s) {
    if (attribute != kAudioAttribVolume || !(value >= 0.0f)) return false;
    s.volume = value;
    return true;
  });
}

uint64_t BASS_ChannelGetLength(AudioStream stream, uint32_t mode) {
  return OnStream(stream, kAudioNoPosition,
                  [&](sim::Stream& s) { return mode == kAudioPosByte ? s.length : kAudioNoPosition; });
}

uint64_t BASS_ChannelGetPosition(AudioStream stream, uint32_t mode) {
  return OnStream(stream, kAudioNoPosition,
                  [&](sim::Stream& s) { return mode == kAudioPosByte ? sim::CurrentPosition(s) : kAudioNoPosition; });
}

bool BASS_ChannelSetPosition(AudioStream stream, uint64_t position, uint32_t mode) {
  return OnStream(stream, false, [&](sim::Stream& s) {
    if (mode != kAudioPosByte || position > s.length) return false;
    const uint64_t at = sim::AlignDown(position, s.blockBytes);
    if (s.playing) {
      sim::StartPlaying(s, at);
    } else {
      s.position = at;
    }
    return true;
  });
}

double BASS_ChannelBytes2Seconds(AudioStream stream, uint64_t position) {
  return OnStream(stream, -1.0, [&](sim::Stream& s) {
    return s.bytesPerSecond == 0 ? -1.0 : static_cast<double>(position) / s.bytesPerSecond;
  });
}

uint64_t BASS_ChannelSeconds2Bytes(AudioStream stream, double seconds) {
  return OnStream(stream, kAudioNoPosition, [&](sim::Stream& s) {
    if (!(seconds >= 0) || seconds * s.bytesPerSecond >= 1.8e19) return kAudioNoPosition;
    return sim::AlignDown(static_cast<uint64_t>(seconds * s.bytesPerSecond), s.blockBytes);
  });
}

}  // namespace kit
