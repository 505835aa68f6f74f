#include "tools/trennic-sim/chat_service.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace runner {

ChatService::ChatService() {
  setenv("HALVEX_CHAT_HOST", "127.0.0.1", 1);
  setenv("HALVEX_CHAT_PORT", std::to_string(server_.Port()).c_str(), 1);
}

std::string ChatService::Connect(void* module, const std::string& channel) {
  auto* name = static_cast<char*>(dlsym(module, "g_szTwitchChannel"));
  auto connect = reinterpret_cast<void (*)()>(dlsym(module, "_Z13ConnectToChatv"));
  if (name == nullptr || connect == nullptr) return "the module has no chat bridge";
  std::snprintf(name, 128, "%s", channel.c_str());
  connect();
  chat_peers::Login login;
  library_ = server_.AcceptLogin(&login);
  if (!library_.IsOpen()) return "the chat library did not connect";
  channel_ = login.channel;
  return "";
}

// Every line before a PING is queued once its PONG comes back: the library reads in order.
std::string ChatService::Send(const std::string& line) {
  if (!library_.IsOpen()) return "no chat session (twitch CHANNEL first)";
  const std::string token = "runner-" + std::to_string(++syncs_);
  if (!library_.Send(line + "\r\nPING :" + token + "\r\n") || !library_.WaitFor("PONG :" + token))
    return "the chat library did not take the line";
  return "";
}

std::string ChatService::Say(const std::string& user, const std::string& text) {
  return Send(":" + user + "!" + user + "@" + user + ".tmi.twitch.tv PRIVMSG " + channel_ + " :" + text);
}

std::string ChatService::Subscribe(const std::string& user) {
  return Send("@display-name=" + user + ";login=" + user + ";msg-id=sub :tmi.twitch.tv USERNOTICE " + channel_);
}

}  // namespace runner
