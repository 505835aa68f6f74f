#pragma once
// Peers of the chat library on 127.0.0.1, for the tests and the runner: a real IRC server (Debian's ngircd,
// started with a config of its own on a free port) with plain IRC clients that talk in a channel, and a
// scripted server that plays the chat service's lines byte for byte. All waits are bounded.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace chat_peers {

// One TCP connection, either end.
class PeerConnection {
 public:
  explicit PeerConnection(int fd = -1) : fd_(fd) {}
  PeerConnection(PeerConnection&& other) noexcept : fd_(other.fd_), pending_(std::move(other.pending_)) { other.fd_ = -1; }
  PeerConnection& operator=(PeerConnection&& other) noexcept;
  ~PeerConnection() { Close(); }

  bool IsOpen() const { return fd_ >= 0; }
  bool Send(const std::string& bytes);
  // The next line without its line end; false when none arrived in time (0: none has arrived yet) or the peer
  // hung up, which leaves the connection closed.
  bool ReadLine(std::string& line, int timeoutMs = 5000);
  // Reads lines until one contains `text`.
  bool WaitFor(const std::string& text, int timeoutMs = 5000);
  void Close();

 private:
  int fd_;
  std::string pending_;
};

// Connects to 127.0.0.1:port, or to host:port; a closed connection on failure.
PeerConnection ConnectTo(int port);
PeerConnection ConnectTo(const std::string& host, int port);

// A plain IRC client at host:port (ngircd's password given) that has registered as `nick` and joined `channel`;
// a closed connection when the server did not let it in.
PeerConnection JoinChannel(const std::string& host, int port, const std::string& nick, const std::string& channel);

// What the chat library sent to log in.
struct Login {
  std::string nick;
  std::string channel;  // "#name", from its JOIN
};
// The service's answer that lets a login in: the welcome and the echo of the JOIN.
std::string WelcomeLines(const Login& login);

// A listening socket on 127.0.0.1 and a free port.
class ScriptedServer {
 public:
  ScriptedServer();
  ~ScriptedServer();
  int Port() const { return port_; }
  // The next client; a closed connection when none came in time.
  PeerConnection Accept(int timeoutMs = 5000);
  // Accepts the chat library and reads its login up to the JOIN line, answering nothing yet.
  PeerConnection AcceptLoginRequest(Login* login = nullptr, int timeoutMs = 5000);
  // Accepts the chat library and lets its login in as the service does.
  PeerConnection AcceptLogin(Login* login = nullptr, int timeoutMs = 5000);

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A port nothing listens on (it was free a moment ago).
int UnusedPort();

// ngircd in the foreground with its own config and folder, on 127.0.0.1 and a free port (another one when a
// program took it first) or the one given; stopped when this ends.
class IrcServer {
 public:
  explicit IrcServer(int port = 0);
  ~IrcServer();
  bool Running() const { return pid_ > 0; }
  int Port() const { return port_; }
  // Stops the server (every client's connection closes) and starts it again on the same port: an outage.
  void Stop();
  bool Start();
  // A registered client that has joined `channel`.
  PeerConnection Join(const std::string& nick, const std::string& channel);

 private:
  bool StartOnce();

  std::filesystem::path dir_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace chat_peers
