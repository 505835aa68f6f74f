/*
 * Carries lines over TCP sockets and runs the servers at their other end. A PeerConnection owns
 * one descriptor together with the bytes received but not yet handed out, and a failed connect,
 * accept or login comes back as a closed one, so callers test IsOpen. Joining builds on connecting
 * and on waiting for the server's replies; the scripted server's login builds on its plain accept
 * in the same way. The real server is a child process whose id tells whether it runs: starting it
 * writes its config, forks, and follows its log until it listens.
 */
#include "tools/chat-peers/chat_peers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace chat_peers {
namespace {

// A full path, as execl does not search PATH. If the program is not there, the child exits with
// 127 and StartOnce sees it end.
constexpr char kNgircd[] = "/usr/sbin/ngircd";

// Port 0 lets the system choose a free port when the address is bound.
sockaddr_in Loopback(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

// A hang-up counts as readable too, so the recv that follows gets to see it. A listening socket is
// readable when a client waits, which lets Accept use this as well.
bool Readable(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, timeoutMs) == 1;
}

}  // namespace

PeerConnection& PeerConnection::operator=(PeerConnection&& other) noexcept {
  // Moving a connection onto itself must not close it. Otherwise the old socket is closed first,
  // and the source gives up its descriptor so that it is closed once.
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    pending_ = std::move(other.pending_);
    other.fd_ = -1;
  }
  return *this;
}

bool PeerConnection::Send(const std::string& bytes) {
  size_t at = 0;
  while (fd_ >= 0 && at < bytes.size()) {
    // send may take just part of the bytes, so the loop goes on from where it stopped.
    // MSG_NOSIGNAL turns a peer that has gone into an error return; without it SIGPIPE could end
    // the whole process.
    const ssize_t n = send(fd_, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
    if (n <= 0) return false;
    at += static_cast<size_t>(n);
  }
  return fd_ >= 0;
}

bool PeerConnection::ReadLine(std::string& line, int timeoutMs) {
  // One deadline for the whole call, so a peer that sends a byte now and then cannot stretch the
  // wait. An unfinished line stays in pending_ for the next call.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const size_t lf = pending_.find('\n');
    // Buffered lines come first: when one recv brings three lines, the next two calls return
    // without touching the socket.
    if (lf != std::string::npos) {
      line = pending_.substr(0, lf);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      pending_.erase(0, lf + 1);
      return true;
    }
    // Past the time one more look without waiting, so a timeout of 0 takes what has arrived.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    // The time left is kept from going below 0, because poll takes a negative timeout as waiting
    // forever.
    if (fd_ < 0 || !Readable(fd_, static_cast<int>(std::max<int64_t>(left.count(), 0)))) return false;
    char buffer[4096];
    const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) {
      Close();  // the peer hung up
      return false;
    }
    pending_.append(buffer, static_cast<size_t>(n));
  }
}

// Lines before the match are consumed and dropped, so waits have to follow the order in which the
// peer sends. The time covers all the lines together.
bool PeerConnection::WaitFor(const std::string& text, int timeoutMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::string line;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !ReadLine(line, static_cast<int>(left.count()))) return false;
    if (line.find(text) != std::string::npos) return true;
  }
}

void PeerConnection::Close() {
  if (fd_ >= 0) close(fd_);
  // The -1 makes a second Close harmless, as when the destructor follows an explicit one. Closing
  // twice could otherwise hit a descriptor that has been given out again.
  fd_ = -1;
}

PeerConnection ConnectTo(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in a = Loopback(port);
  if (fd < 0 || connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
    if (fd >= 0) close(fd);
    return PeerConnection();
  }
  return PeerConnection(fd);
}

PeerConnection ConnectTo(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return PeerConnection();
  int fd = -1;
  // Tries the host's addresses in turn, IPv4 or IPv6, until one connects. A failed one resets fd
  // to -1, which keeps the loop going and gives a closed connection when none is left.
  for (addrinfo* a = found; a != nullptr && fd < 0; a = a->ai_next) {
    fd = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
    if (fd >= 0 && connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
      close(fd);
      fd = -1;
    }
  }
  freeaddrinfo(found);
  return PeerConnection(fd);
}

PeerConnection JoinChannel(const std::string& host, int port, const std::string& nick, const std::string& channel) {
  PeerConnection c = ConnectTo(host, port);
  c.Send("PASS SCHMOOPIIE\r\nNICK " + nick + "\r\nUSER " + nick + " 0 * :" + nick + "\r\n");
  // Send's result is not needed here: after a failed one the reply never comes and this wait
  // fails. The spaces keep 001 from matching inside a longer number.
  if (!c.WaitFor(" 001 ")) return PeerConnection();
  c.Send("JOIN " + channel + "\r\n");
  if (!c.WaitFor(" 366 ")) return PeerConnection();  // end of the names list: joined
  return c;
}

std::string WelcomeLines(const Login& login) {
  const std::string& n = login.nick;
  return ":tmi.twitch.tv 001 " + n + " :Welcome, GLHF!\r\n:" + n + "!" + n + "@" + n + ".tmi.twitch.tv JOIN " +
         login.channel + "\r\n";
}

ScriptedServer::ScriptedServer() {
  fd_ = socket(AF_INET, SOCK_STREAM, 0);
  const int on = 1;
  setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in a = Loopback(0);
  socklen_t size = sizeof a;
  // Binding to port 0 picks the port, and getsockname reads back which one it was.
  if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd_, 8) != 0 ||
      getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size) != 0) {
    std::abort();
  }
  port_ = ntohs(a.sin_port);
}

ScriptedServer::~ScriptedServer() { close(fd_); }

PeerConnection ScriptedServer::Accept(int timeoutMs) {
  if (!Readable(fd_, timeoutMs)) return PeerConnection();
  return PeerConnection(accept(fd_, nullptr, nullptr));
}

// Lines other than NICK and JOIN are skipped, and the nick has to arrive before the JOIN that ends
// the reading. The timeout applies to the accept and then to each line anew.
PeerConnection ScriptedServer::AcceptLoginRequest(Login* login, int timeoutMs) {
  PeerConnection c = Accept(timeoutMs);
  Login read;
  std::string line;
  while (c.ReadLine(line, timeoutMs)) {
    if (line.rfind("NICK ", 0) == 0) read.nick = line.substr(5);
    if (line.rfind("JOIN ", 0) == 0) {
      read.channel = line.substr(5);
      if (login) *login = read;
      return c;
    }
  }
  return PeerConnection();
}

PeerConnection ScriptedServer::AcceptLogin(Login* login, int timeoutMs) {
  // A local copy, as the answer needs the nick even when the caller passes no login. The caller's
  // one is filled once the answer has been sent.
  Login read;
  PeerConnection c = AcceptLoginRequest(&read, timeoutMs);
  if (!c.IsOpen() || !c.Send(WelcomeLines(read))) return PeerConnection();
  if (login) *login = read;
  return c;
}

int UnusedPort() {
  ScriptedServer probe;
  return probe.Port();
}

IrcServer::IrcServer(int port) {
  std::string pattern = (std::filesystem::temp_directory_path() / "trennic-ircd-XXXXXX").string();
  // mkdtemp puts the real name into the pattern. If it fails, dir_ stays empty and Start returns
  // false.
  if (mkdtemp(pattern.data()) == nullptr) return;
  dir_ = pattern;
  // A free port found here may be taken by another program before the server binds it: another one then.
  for (int attempt = 0; attempt < 5; ++attempt) {
    port_ = port > 0 ? port : UnusedPort();
    // A port given by the caller is never swapped for another, so one Start, with its own five
    // tries, decides.
    if (Start() || port > 0) return;
  }
}

bool IrcServer::Start() {
  if (dir_.empty() || pid_ > 0) return pid_ > 0;
  // Again on the same port after an outage: what held it a moment ago may still be letting it go.
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (StartOnce()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return false;
}

bool IrcServer::StartOnce() {
  const auto config = dir_ / "ngircd.conf";
  // The chat service's anonymous login sends this password; this server checks it.
  std::ofstream(config) << "[Global]\nName = irc.trennic.test\nInfo = Trennic tests\nPassword = SCHMOOPIIE\n"
                           "Listen = 127.0.0.1\nPorts = "
                        << port_ << "\nMotdPhrase = Trennic tests\nPidFile = " << (dir_ / "ngircd.pid").string()
                        << "\nServerUID = " << getuid() << "\nServerGID = " << getgid()
                        << "\n[Limits]\nMaxNickLength = 31\nPingTimeout = 600\nPongTimeout = 600\n"
                           "[Options]\nPAM = no\nIdent = no\nDNS = no\n";
  // Its log goes to its folder, not into the test's output (the child only calls what is safe after a fork); each
  // start's own, as its readiness is read there.
  const std::string log = (dir_ / "ngircd.log").string();
  std::error_code ec;
  std::filesystem::remove(log, ec);
  pid_ = fork();
  if (pid_ == 0) {
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0 || dup2(fd, 1) < 0 || dup2(fd, 2) < 0) _exit(127);
    // Signals the parent blocks to wait for them must still reach the server.
    sigset_t none;
    // The mask survives execl. If SIGTERM stayed blocked, as it is in a program that waits for it
    // with sigwait, the kill in Stop would have no effect and its waitpid would not return.
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execl(kNgircd, kNgircd, "--nodaemon", "--config", config.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Ready once its log says it listens on the port (a connection alone could reach another program there), for
  // up to ten seconds; a server that could not bind it ends.
  const std::string listening = "Now listening on [127.0.0.1]:" + std::to_string(port_) + " ";
  for (int i = 0; i < 200; ++i) {
    std::ifstream in(log);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (text.find(listening) != std::string::npos && ConnectTo(port_).IsOpen()) return true;
    int status;
    // Notices a server that has ended, without waiting out the ten seconds, and reaps it. Its id
    // is forgotten at once, so that Stop cannot signal a process that is no longer ours.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
  return false;
}

void IrcServer::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // Waits for the end, so the old server has gone before Start tries the same port again. The
  // folder and the port are kept for that.
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

IrcServer::~IrcServer() {
  // Stopped first, as the server still writes to its log in the folder that is removed next.
  Stop();
  std::error_code ec;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

PeerConnection IrcServer::Join(const std::string& nick, const std::string& channel) {
  return JoinChannel("127.0.0.1", port_, nick, channel);
}

}  // namespace chat_peers
