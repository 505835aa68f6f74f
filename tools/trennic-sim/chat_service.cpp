/*
 * Plays a chat server to the module's chat library and holds the caller until the library has read
 * what was sent. The constructor puts the address of server_ in the environment, Connect has the
 * module dial it and keeps the connection as library_, and Say and Subscribe write to that
 * channel. host_ picks the mode: while it is empty the server's lines are made up here, otherwise
 * Relay carries them between library_ and upstream_. Connect must come first, because it fills
 * library_ and channel_.
 */
#include "tools/trennic-sim/chat_service.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "tools/trennic-sim/module_routines.h"

namespace runner {

namespace {

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The runner's own PINGs carry this; the library's answers to them are not the server's business.
constexpr char kSyncToken[] = "runner-";

}  // namespace

ChatService::ChatService() {
  // The last argument makes setenv replace a value inherited from the shell, so the library cannot
  // end up at another host.
  setenv("HALVEX_CHAT_HOST", "127.0.0.1", 1);
  setenv("HALVEX_CHAT_PORT", std::to_string(server_.Port()).c_str(), 1);
}

std::string ChatService::Connect(void* module, const std::string& channel, const std::string& server) {
  auto* setChannel = runner::ModuleRoutineNamed<void(const char*)>(module, "SetChatChannel");
  auto* connect = runner::ModuleRoutineNamed<void()>(module, "ConnectToChat");
  if (setChannel == nullptr || connect == nullptr) return "the module has no chat bridge";
  if (!server.empty()) {
    // The script's parser has checked the form HOST:PORT.
    const size_t colon = server.rfind(':');
    host_ = server.substr(0, colon);
    port_ = std::atoi(server.c_str() + colon + 1);
    // The real server is tried before the module is told to connect, so a wrong address is
    // reported without starting the library.
    upstream_ = chat_peers::ConnectTo(host_, port_);
    if (!upstream_.IsOpen()) return "nothing answers at " + server;
  }
  setChannel(channel.c_str());
  connect();
  if (server.empty()) {
    chat_peers::Login login;
    library_ = server_.AcceptLogin(&login);
    if (!library_.IsOpen()) return "the chat library did not connect";
    channel_ = login.channel;
    return "";
  }
  library_ = server_.Accept();
  if (!library_.IsOpen()) return "the chat library did not connect";
  // Relay stores the nick from the library's NICK line before it calls this, so the server's echo
  // ":nick!... JOIN ..." can be told from another user's join.
  const bool joined = Relay([this](const std::string& line, bool fromLibrary) {
    if (fromLibrary && StartsWith(line, "JOIN ")) channel_ = line.substr(5);
    const bool echo = !nick_.empty() && StartsWith(line, ":" + nick_ + "!") && line.find(" JOIN ") != std::string::npos;
    return !fromLibrary && echo;
  });
  return joined ? "" : "the chat library did not join the channel on " + server;
}

template <typename Arrived>
bool ChatService::Relay(Arrived arrived) {
  // Both reads use a timeout of 0, so neither side holds up the other. `arrived` sees a line after
  // it was passed on, with true for the library's lines, and lines behind the accepted one wait
  // for the next call.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  std::string line;
  while (std::chrono::steady_clock::now() < until) {
    bool moved = false;
    while (library_.ReadLine(line, 0)) {
      moved = true;
      if (StartsWith(line, "NICK ")) nick_ = line.substr(5);
      if (!StartsWith(line, std::string("PONG :") + kSyncToken)) upstream_.Send(line + "\r\n");
      if (arrived(line, true)) return true;
    }
    while (upstream_.ReadLine(line, 0)) {
      moved = true;
      library_.Send(line + "\r\n");
      if (arrived(line, false)) return true;
    }
    // Tested after both reads, so lines already received are still passed on when a side has
    // closed.
    if (!library_.IsOpen() || !upstream_.IsOpen()) return false;
    if (!moved) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

std::string ChatService::Sync() {
  // The first call gives "PONG :runner-1"; substr(6) drops "PONG :" and leaves "runner-1" for the
  // PING. The rising number keeps a late answer from matching a newer PING.
  const std::string pong = std::string("PONG :") + kSyncToken + std::to_string(++syncs_);
  if (!library_.Send("PING :" + pong.substr(6) + "\r\n")) return "the chat library has gone";
  const auto isPong = [&](const std::string& line, bool fromLibrary) { return fromLibrary && line == pong; };
  const bool answered = host_.empty() ? library_.WaitFor(pong) : Relay(isPong);
  return answered ? "" : "the chat library did not take the line";
}

// Every line before a PING is queued once its PONG comes back: the library reads in order.
std::string ChatService::Send(const std::string& line) {
  if (!library_.IsOpen()) return "no chat session (twitch CHANNEL first)";
  if (!library_.Send(line + "\r\n")) return "the chat library has gone";
  return Sync();
}

std::string ChatService::Say(const std::string& user, const std::string& text) {
  if (host_.empty())
    return Send(":" + user + "!" + user + "@" + user + ".tmi.twitch.tv PRIVMSG " + channel_ + " :" + text);
  // A viewer of the real server: a plain IRC client, joined at its first line.
  chat_peers::PeerConnection& viewer = viewers_[user];
  // A first line finds a fresh, closed connection in the map and joins; later lines of the same
  // user reuse it.
  if (!viewer.IsOpen()) viewer = chat_peers::JoinChannel(host_, port_, user, channel_);
  if (!viewer.IsOpen()) return user + " could not join " + channel_ + " on " + host_ + ":" + std::to_string(port_);
  // The leading space lets the same text match the end of the server's line, after the sender's
  // prefix; substr(1) drops it for sending.
  const std::string said = " PRIVMSG " + channel_ + " :" + text;
  viewer.Send(said.substr(1) + "\r\n");
  const bool passed = Relay([&](const std::string& line, bool fromLibrary) {
    return !fromLibrary && StartsWith(line, ":" + user + "!") && EndsWith(line, said);
  });
  if (!passed) return "the server did not pass on " + user + "'s line";
  return Sync();
}

std::string ChatService::Subscribe(const std::string& user) {
  if (!host_.empty()) return "an IRC server has no subscriptions (twitch CHANNEL alone plays the service)";
  return Send("@display-name=" + user + ";login=" + user + ";msg-id=sub :tmi.twitch.tv USERNOTICE " + channel_);
}

}  // namespace runner
