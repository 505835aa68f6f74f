// The six exports the module binds by name. Plain C, cdecl.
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

// Joins `channel` ("#name") and returns only when the session ends: 0 after a session that joined the channel,
// 1 when none did (no connection, a refused login, a link lost before the join).
CHATLIB_EXPORT uint8_t init(const char* channel) {
  if (channel == nullptr) return 1;
  const std::string name(channel, strnlen(channel, 256));
  const auto end = chatlib::RunSession(name, chatlib::ConfiguredEndpoint(), chatlib::Queue());
  return end == chatlib::SessionEnd::kCouldNotConnect ? 1 : 0;
}

// The oldest chat line; an empty user means there was none. The record, when given, is zeroed.
CHATLIB_EXPORT void last_message(char* user, char* text, uint8_t* record) { chatlib::TakeLine(user, text, record); }

// The oldest subscription event; both texts empty means there was none (the record: chatlib/queue.cpp).
CHATLIB_EXPORT void last_sub(char* first, char* second, uint8_t* record) { chatlib::TakeSub(first, second, record); }

CHATLIB_EXPORT int major_version() { return 1; }
CHATLIB_EXPORT int minor_version() { return 0; }
CHATLIB_EXPORT int patch_version() { return 0; }
