#include "chatlib/queue.h"

namespace chatlib {

void ChatQueue::PushLine(ChatLine&& line) {
  std::lock_guard lock(m_Lock);
  if (m_Lines.size() < kMaxQueuedLines) m_Lines.push_back(std::move(line));
}

void ChatQueue::PushSub(SubEvent&& event) {
  std::lock_guard lock(m_Lock);
  if (m_Subs.size() < kMaxQueuedSubs) m_Subs.push_back(std::move(event));
}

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

ChatQueue& Queue() {
  static ChatQueue* queue = new ChatQueue;
  return *queue;
}

}  // namespace chatlib
