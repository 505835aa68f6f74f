#pragma once
// The runner's chat: either it plays the chat service on 127.0.0.1 itself, or it joins a real IRC server
// (ngircd) with its viewers as plain IRC clients. Either way the module's chat library connects to the runner,
// which plays or passes on the server's lines, so that it knows when the library has read a line.
#include <map>
#include <string>

#include "tools/chat-peers/chat_peers.h"

namespace runner {

class ChatService {
 public:
  // Points the chat library at the runner; before the module connects.
  ChatService();
  // Has the module join `channel` and waits for the library to log in: to the runner's own service when `server`
  // is empty, else through the runner to the IRC server at "HOST:PORT". Empty on success, else the problem.
  std::string Connect(void* module, const std::string& channel, const std::string& server);
  // A chat line or a subscription in the channel, queued in the library before this returns.
  std::string Say(const std::string& user, const std::string& text);
  std::string Subscribe(const std::string& user);

 private:
  std::string Send(const std::string& line);
  // Asks the library for a PONG and waits for it: every line before the PING has been read.
  std::string Sync();
  // Relaying: passes lines both ways until a line from the server satisfies `arrived`; false after five seconds.
  template <typename Arrived>
  bool Relay(Arrived arrived);

  chat_peers::ScriptedServer server_;
  chat_peers::PeerConnection library_;
  std::string channel_;
  int syncs_ = 0;
  // Joined to a real server: its address, the connection the library's lines go on, the viewers.
  std::string host_;
  int port_ = 0;
  chat_peers::PeerConnection upstream_;
  std::string nick_;  // the library's
  std::map<std::string, chat_peers::PeerConnection> viewers_;
};

}  // namespace runner
