#pragma once
// The runner plays the chat service on 127.0.0.1: the module's chat library connects to it, and script lines
// become the service's chat lines and subscription notices.
#include <memory>
#include <string>

#include "tools/chat-peers/chat_peers.h"

namespace runner {

class ChatService {
 public:
  // Points the chat library at the runner's server; before the module connects.
  ChatService();
  // Has the module join `channel` and waits for the library to log in. Empty on success, else the problem.
  std::string Connect(void* module, const std::string& channel);
  // A chat line or a subscription in the channel, queued in the library before this returns.
  std::string Say(const std::string& user, const std::string& text);
  std::string Subscribe(const std::string& user);

 private:
  std::string Send(const std::string& line);

  chat_peers::ScriptedServer server_;
  chat_peers::PeerConnection library_;
  std::string channel_;
  int syncs_ = 0;
};

}  // namespace runner
