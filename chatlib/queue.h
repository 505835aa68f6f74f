#pragma once
// What the sessions received and the game has not taken yet, under one lock: the game thread takes lines and
// events while a session thread adds them.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

#include "chatlib/protocol.h"

namespace chatlib {

// Past these the newest lines or events are dropped: a game that stops draining must not let them grow.
inline constexpr size_t kMaxQueuedLines = 65536;
inline constexpr size_t kMaxQueuedSubs = 4096;

class ChatQueue {
 public:
  void PushLine(ChatLine&& line);
  void PushSub(SubEvent&& event);
  bool PopLine(ChatLine& out);
  bool PopSub(SubEvent& out);
  size_t LineCount();

 private:
  std::mutex m_Lock;
  std::deque<ChatLine> m_Lines;
  std::deque<SubEvent> m_Subs;
};

// The library's one queue. Never destroyed: a session thread may still run while the process ends.
ChatQueue& Queue();

// The bodies of the exports `last_message` and `last_sub`: take the oldest line or event into the module's
// buffers (512 bytes for a name, 2048 for a text), or empty them when there is none.
void TakeLine(char* user, char* text, uint8_t* record);
void TakeSub(char* first, char* second, uint8_t* record);

}  // namespace chatlib
