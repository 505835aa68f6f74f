#pragma once
// A TCP client socket over BSD sockets or Winsock: just what a chat session needs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace chatlib {

class Socket {
 public:
  Socket() = default;
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  ~Socket();

  // Tries every address of the host in turn, each for at most timeoutMs.
  bool Connect(const std::string& host, const std::string& port, int timeoutMs);
  bool SendAll(std::string_view bytes);
  // Bytes received (> 0), 0 when the peer closed, -1 on an error or after timeoutMs without a byte.
  int Receive(char* buffer, size_t size, int timeoutMs);

 private:
  uintptr_t m_Handle = ~uintptr_t{0};
};

}  // namespace chatlib
