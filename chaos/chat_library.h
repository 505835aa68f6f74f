#pragma once
// The chat library (halvex_twitch.dll) and its exports, bound at run time.
#include <cstdint>

// Chat lines are drained once per this many real seconds, subscription events once per as many game seconds.
inline constexpr double kChatPollSeconds = 1.0;

using ChatInitFn = uint8_t (*)(const char* channel);
// The third argument is the 4-byte record of a known library version; null for a library of version 0.0.0.
using ChatLastMessageFn = void (*)(char* user, char* text, uint8_t* record);
using ChatLastSubFn = void (*)(char* first, char* second, uint8_t* record);
extern ChatInitFn g_pfnChatInit;
extern ChatLastMessageFn g_pfnChatLastMessage;
extern ChatLastSubFn g_pfnChatLastSub;
extern int32_t g_nChatLibMajor, g_nChatLibMinor, g_nChatLibPatch;

inline constexpr int kChatUserBufferSize = 512;
inline constexpr int kChatTextBufferSize = 2048;

void LoadChatLibrary();
bool ChatHasLastSub();
bool ChatInit(const char* channel);  // true: failed
void ChatGetLastMessage(char* user, char* text, uint8_t* record);
void ChatGetLastSub(char* first, char* second, uint8_t* record);
