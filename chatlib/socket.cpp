/*
 * Opens a TCP connection with a time limit, then sends and receives on it in blocking mode. The
 * platform differences sit in a few small helpers with the same signatures for Winsock and POSIX,
 * and the Socket methods are written once on top of them. Connect has to succeed before SendAll or
 * Receive is used, and the destructor closes the handle.
 */
#include "chatlib/socket.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace chatlib {

namespace {

#ifdef _WIN32
using Native = SOCKET;
constexpr Native kNone = INVALID_SOCKET;
void CloseNative(Native s) { closesocket(s); }
// Gives the events that occurred, or -1 for both a timeout and a failure; callers treat the two
// alike.
int PollOne(Native s, short events, int timeoutMs) {
  WSAPOLLFD p{s, events, 0};
  return WSAPoll(&p, 1, timeoutMs) == 1 ? p.revents : -1;
}
bool SetBlocking(Native s, bool blocking) {
  u_long nonBlocking = blocking ? 0 : 1;
  return ioctlsocket(s, FIONBIO, &nonBlocking) == 0;
}
// Winsock reports a non-blocking connect under way as WSAEWOULDBLOCK, where POSIX uses
// EINPROGRESS.
bool ConnectInProgress() { return WSAGetLastError() == WSAEWOULDBLOCK; }
int SendSome(Native s, const char* data, size_t size) { return send(s, data, static_cast<int>(size), 0); }
bool StartNetworking() {
  // WSAStartup must precede other Winsock calls. The static runs it once, and its result, failure
  // included, answers later calls.
  static const bool started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return started;
}
#else
using Native = int;
constexpr Native kNone = -1;
void CloseNative(Native s) { close(s); }
int PollOne(Native s, short events, int timeoutMs) {
  pollfd p{s, events, 0};
  int r;
  // A signal can interrupt poll before anything happened, so EINTR repeats the wait instead of
  // counting as a failure.
  do r = poll(&p, 1, timeoutMs);
  while (r < 0 && errno == EINTR);
  return r == 1 ? p.revents : -1;
}
bool SetBlocking(Native s, bool blocking) {
  // F_SETFL replaces the whole flag set, so the current flags are read first and only O_NONBLOCK
  // changes.
  const int flags = fcntl(s, F_GETFL, 0);
  return flags >= 0 && fcntl(s, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK) == 0;
}
bool ConnectInProgress() { return errno == EINPROGRESS; }
// A peer that has gone must not end the game with SIGPIPE.
int SendSome(Native s, const char* data, size_t size) { return static_cast<int>(send(s, data, size, MSG_NOSIGNAL)); }
bool StartNetworking() { return true; }
#endif

Native ToNative(uintptr_t h) { return static_cast<Native>(h); }

// A blocking connect would wait as long as the system likes, so the socket is made non-blocking
// and the wait is left to PollOne. A connect that succeeds at once skips the wait.
bool ConnectWithin(Native s, const sockaddr* address, socklen_t length, int timeoutMs) {
  if (!SetBlocking(s, false)) return false;
  if (connect(s, address, length) != 0) {
    if (!ConnectInProgress()) return false;
    const int events = PollOne(s, POLLOUT, timeoutMs);
    if (events < 0 || !(events & POLLOUT)) return false;
    int error = 0;
    socklen_t size = sizeof error;
    // Writable only means the attempt has finished; SO_ERROR tells whether it succeeded. The char
    // pointer is what Winsock's signature asks for.
    if (getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) != 0 || error != 0) return false;
  }
  // Back to blocking, so that SendAll waits for buffer space instead of failing when the send
  // buffer is full.
  return SetBlocking(s, true);
}

}  // namespace

Socket::~Socket() {
  // All bits set is what both INVALID_SOCKET and -1 become as uintptr_t, so one test for "no
  // socket" serves both platforms.
  if (m_Handle != ~uintptr_t{0}) CloseNative(ToNative(m_Handle));
}

bool Socket::Connect(const std::string& host, const std::string& port, int timeoutMs) {
  if (!StartNetworking()) return false;
  addrinfo hints{};
  // Accepts IPv4 and IPv6 addresses alike.
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return false;
  for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
    const Native s = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
    if (s == kNone) continue;
    if (ConnectWithin(s, a->ai_addr, static_cast<socklen_t>(a->ai_addrlen), timeoutMs)) {
      m_Handle = static_cast<uintptr_t>(s);
      break;
    }
    // A failed attempt is closed before the next address gets a fresh socket, which may belong to
    // another address family.
    CloseNative(s);
  }
  freeaddrinfo(found);
  // The loop ends the same way on success and on exhaustion; only the stored handle tells them
  // apart.
  return m_Handle != ~uintptr_t{0};
}

bool Socket::SendAll(std::string_view bytes) {
  while (!bytes.empty()) {
    // send may take only part of the data, so the loop drops what was accepted and offers the
    // rest.
    const int sent = SendSome(ToNative(m_Handle), bytes.data(), bytes.size());
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

int Socket::Receive(char* buffer, size_t size, int timeoutMs) {
  const int events = PollOne(ToNative(m_Handle), POLLIN, timeoutMs);
  // A hang-up or error event also passes this test, and recv then reports it: 0 for an orderly
  // close, negative for an error.
  if (events <= 0) return -1;
  const auto received = recv(ToNative(m_Handle), buffer, static_cast<int>(size), 0);
  return received < 0 ? -1 : static_cast<int>(received);
}

}  // namespace chatlib
