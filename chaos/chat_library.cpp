/*
 * Loads the chat DLL at run time, binds its exports to function pointers and wraps the connect
 * call and the two queue reads, so callers need not test the pointers themselves. LoadChatLibrary
 * has to run before the session thread starts; that thread then stays in ChatInit while the game
 * thread polls the two getters. When an export is not bound, ChatInit reports failure and the
 * getters hand back empty strings, which ends the callers' drain loops.
 */
#include "chaos/chat_library.h"

#include <cstring>
#include <string>

#include "core/host_helpers.h"
#include "core/log.h"
#include "kit/platform.h"

ChatInitFn g_pfnChatInit = nullptr;
ChatLastMessageFn g_pfnChatLastMessage = nullptr;
ChatLastSubFn g_pfnChatLastSub = nullptr;
int32_t g_nChatLibMajor = 0, g_nChatLibMinor = 0, g_nChatLibPatch = 0;

namespace {

constexpr char kChatLibraryFile[] = "halvex_twitch.dll";
constexpr char kLoadFailed[] = "Failed to load halvex_twitch.dll";

template <typename Fn>
Fn Bind(kit::LibraryHandle library, const char* name) {
  return reinterpret_cast<Fn>(kit::GetProcAddress(library, name));
}

}  // namespace

// ---- the library ----

void LoadChatLibrary() {
  // Each connection attempt comes through here; once the module is loaded, the pointers bound
  // earlier stay in use.
  if (kit::IsModuleLoaded(kChatLibraryFile)) return;
  const kit::LibraryHandle library = kit::LoadLibrary(kChatLibraryFile);
  if (library == nullptr) {
    ShowQuickMessage(kLoadFailed);
    return;
  }
  g_pfnChatInit = Bind<ChatInitFn>(library, "init");
  g_pfnChatLastMessage = Bind<ChatLastMessageFn>(library, "last_message");
  g_pfnChatLastSub = Bind<ChatLastSubFn>(library, "last_sub");
  using VersionFn = int (*)();
  // The version exports are optional: without them the numbers stay 0.0.0, which
  // ChatGetLastMessage takes for the two-argument library.
  if (auto major = Bind<VersionFn>(library, "major_version")) g_nChatLibMajor = major();
  if (auto minor = Bind<VersionFn>(library, "minor_version")) g_nChatLibMinor = minor();
  if (auto patch = Bind<VersionFn>(library, "patch_version")) g_nChatLibPatch = patch();
  // last_sub is not part of this test: a library without it still serves chat, and ChatHasLastSub
  // then returns false.
  if (g_pfnChatInit == nullptr || g_pfnChatLastMessage == nullptr) {
    ShowQuickMessage(kLoadFailed);
    return;
  }
  AppendToLog("Loaded Twitch dll, version " + std::to_string(g_nChatLibMajor) + "." + std::to_string(g_nChatLibMinor) +
              "." + std::to_string(g_nChatLibPatch));
}

bool ChatHasLastSub() { return g_pfnChatLastSub != nullptr; }

bool ChatInit(const char* channel) { return g_pfnChatInit == nullptr || g_pfnChatInit(channel) != 0; }

void ChatGetLastMessage(char* user, char* text, uint8_t* record) {
  // Emptied before the call, because an empty user is what tells PumpChatMessages that the queue
  // is drained.
  user[0] = text[0] = '\0';
  std::memset(record, 0, 4);
  if (g_pfnChatLastMessage == nullptr) return;
  // A library of version 0.0.0 takes two arguments: it is given a null record, which a cdecl callee of two
  // arguments never reads.
  const bool knownVersion = g_nChatLibMajor != 0 || g_nChatLibMinor != 0 || g_nChatLibPatch != 0;
  g_pfnChatLastMessage(user, text, knownVersion ? record : nullptr);
  // Whatever the library wrote, the buffers end inside themselves.
  user[kChatUserBufferSize - 1] = text[kChatTextBufferSize - 1] = '\0';
}

void ChatGetLastSub(char* first, char* second, uint8_t* record) {
  first[0] = second[0] = '\0';
  if (g_pfnChatLastSub == nullptr) return;
  g_pfnChatLastSub(first, second, record);
  first[kChatUserBufferSize - 1] = second[kChatUserBufferSize - 1] = '\0';
}
