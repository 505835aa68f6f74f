// The six exports the module binds by name. Plain C, cdecl; the buffer sizes are the module's.
#include <cstdint>
#include <cstring>
#include <string>

#include "chatlib/queue.h"
#include "chatlib/session.h"

#ifdef _WIN32
#define CHATLIB_EXPORT extern "C" __declspec(dllexport)
#else
#define CHATLIB_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

constexpr size_t kNameBuffer = 512;
constexpr size_t kTextBuffer = 2048;

void CopyBounded(char* out, size_t size, const std::string& text) {
  const size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

}  // namespace

// Joins `channel` ("#name") and returns only when the session ends: 0 after a session, 1 when none began.
CHATLIB_EXPORT uint8_t init(const char* channel) {
  if (channel == nullptr) return 1;
  const std::string name(channel, strnlen(channel, 256));
  const auto end = chatlib::RunSession(name, chatlib::ConfiguredEndpoint(), chatlib::Queue());
  return end == chatlib::SessionEnd::kCouldNotConnect ? 1 : 0;
}

// Takes the oldest chat line; an empty user means there was none. The record, when given, is zeroed.
CHATLIB_EXPORT void last_message(char* user, char* text, uint8_t* record) {
  if (record != nullptr) std::memset(record, 0, 4);
  if (user == nullptr || text == nullptr) return;
  chatlib::ChatLine line;
  if (!chatlib::Queue().PopLine(line)) {
    user[0] = text[0] = '\0';
    return;
  }
  CopyBounded(user, kNameBuffer, line.user);
  CopyBounded(text, kTextBuffer, line.text);
}

// Takes the oldest subscription event; both texts empty means there was none. The record: byte 0 the kind
// (1 sub, 2 resub, 3 gift, 4 mystery gifts), byte 1 the number of gifts (at most 255), byte 2 set when the
// event must start nothing (a mystery gift's gifts arrive one by one as gifts of their own).
CHATLIB_EXPORT void last_sub(char* first, char* second, uint8_t* record) {
  if (first == nullptr || second == nullptr) return;
  if (record != nullptr) std::memset(record, 0, 4);
  chatlib::SubEvent event;
  if (!chatlib::Queue().PopSub(event)) {
    first[0] = second[0] = '\0';
    return;
  }
  CopyBounded(first, kNameBuffer, event.first);
  CopyBounded(second, kNameBuffer, event.second);
  if (record != nullptr) {
    record[0] = static_cast<uint8_t>(event.kind);
    record[1] = static_cast<uint8_t>(event.count < 255 ? event.count : 255);
    record[2] = event.startsNothing ? 1 : 0;
  }
}

CHATLIB_EXPORT int major_version() { return 1; }
CHATLIB_EXPORT int minor_version() { return 0; }
CHATLIB_EXPORT int patch_version() { return 0; }
