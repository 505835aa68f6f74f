/*
 * Hands chat lines and subscription events from session threads to the game, oldest first. Pushes
 * and pops take the queue's one mutex, so a caller needs no lock of its own. TakeLine and TakeSub
 * pop one entry from the shared queue and copy it into fixed-size C buffers, where empty strings
 * mean nothing was waiting.
 */
#include "chatlib/queue.h"

#include <cstring>

namespace chatlib {

// When the queue is full the new line is dropped without a signal, so what was already waiting
// keeps its order.
void ChatQueue::PushLine(ChatLine&& line) {
  std::lock_guard lock(m_Lock);
  if (m_Lines.size() < kMaxQueuedLines) m_Lines.push_back(std::move(line));
}

void ChatQueue::PushSub(SubEvent&& event) {
  std::lock_guard lock(m_Lock);
  if (m_Subs.size() < kMaxQueuedSubs) m_Subs.push_back(std::move(event));
}

// The empty check and the removal share one lock, so false simply means nothing was queued at that
// moment; `out` is then untouched.
bool ChatQueue::PopLine(ChatLine& out) {
  std::lock_guard lock(m_Lock);
  if (m_Lines.empty()) return false;
  out = std::move(m_Lines.front());
  m_Lines.pop_front();
  return true;
}

bool ChatQueue::PopSub(SubEvent& out) {
  std::lock_guard lock(m_Lock);
  if (m_Subs.empty()) return false;
  out = std::move(m_Subs.front());
  m_Subs.pop_front();
  return true;
}

size_t ChatQueue::LineCount() {
  std::lock_guard lock(m_Lock);
  return m_Lines.size();
}

namespace {

constexpr size_t kNameBuffer = 512;
constexpr size_t kTextBuffer = 2048;

// Cuts to size - 1 bytes to leave room for the terminator, so size must be at least 1: a 600-byte
// name in a 512-byte buffer keeps 511.
void CopyBounded(char* out, size_t size, const std::string& text) {
  const size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

}  // namespace

void TakeLine(char* user, char* text, uint8_t* record) {
  if (record != nullptr) std::memset(record, 0, 4);
  // Checked before the pop, so a call with a missing buffer loses no line.
  if (user == nullptr || text == nullptr) return;
  ChatLine line;
  if (!Queue().PopLine(line)) {
    user[0] = text[0] = '\0';
    return;
  }
  CopyBounded(user, kNameBuffer, line.user);
  CopyBounded(text, kTextBuffer, line.text);
}

// The record: byte 0 the kind (1 sub, 2 resub, 3 gift, 4 mystery gifts), byte 1 the number of gifts (at most
// 255), byte 2 set when the event must start nothing (a mystery gift's gifts arrive one by one as gifts).
void TakeSub(char* first, char* second, uint8_t* record) {
  // Cleared first: kinds start at 1, so a zero in byte 0 tells the caller there was no event.
  if (record != nullptr) std::memset(record, 0, 4);
  if (first == nullptr || second == nullptr) return;
  SubEvent event;
  if (!Queue().PopSub(event)) {
    first[0] = second[0] = '\0';
    return;
  }
  CopyBounded(first, kNameBuffer, event.first);
  CopyBounded(second, kNameBuffer, event.second);
  if (record != nullptr) {
    record[0] = static_cast<uint8_t>(event.kind);
    // Clamped before narrowing: 300 gifts are reported as 255, where a bare cast would give 44.
    record[1] = static_cast<uint8_t>(event.count < 255 ? event.count : 255);
    record[2] = event.startsNothing ? 1 : 0;
  }
}

ChatQueue& Queue() {
  // Initialising a function-local static is thread-safe, so whichever thread calls first creates
  // the queue.
  static ChatQueue* queue = new ChatQueue;
  return *queue;
}

}  // namespace chatlib
