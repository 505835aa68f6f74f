#include "chatlib/session.h"

#include <chrono>
#include <cstdlib>
#include <random>

#include "chatlib/socket.h"

namespace chatlib {

namespace {

constexpr int kConnectTimeoutMs = 10000;
// The service pings every few minutes; a connection silent for longer than this is dead.
constexpr int kSilenceTimeoutMs = 6 * 60 * 1000;

std::string FromEnvironment(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::string(value) : std::string(fallback);
}

}  // namespace

Endpoint ConfiguredEndpoint() {
  return {FromEnvironment("HALVEX_CHAT_HOST", "irc.chat.twitch.tv"), FromEnvironment("HALVEX_CHAT_PORT", "6667")};
}

SessionEnd RunSession(const std::string& channel, const Endpoint& endpoint, ChatQueue& queue) {
  const std::string joined = NormaliseChannel(channel);
  if (joined.empty()) return SessionEnd::kCouldNotConnect;
  Socket socket;
  if (!socket.Connect(endpoint.host, endpoint.port, kConnectTimeoutMs)) return SessionEnd::kCouldNotConnect;

  bool writeFailed = false;
  const auto send = [&](std::string_view line) {
    std::string out(line);
    out += "\r\n";
    if (!socket.SendAll(out)) writeFailed = true;
  };
  ChatProtocol protocol(joined, {send, [&](ChatLine&& l) { queue.PushLine(std::move(l)); },
                                 [&](SubEvent&& e) { queue.PushSub(std::move(e)); }});

  std::random_device seed;
  for (const std::string& line : LoginLines(joined, seed())) send(line);

  char buffer[4096];
  while (!writeFailed) {
    const int received = socket.Receive(buffer, sizeof buffer, kSilenceTimeoutMs);
    if (received <= 0) break;  // closed, failed or silent
    if (!protocol.Feed(std::string_view(buffer, static_cast<size_t>(received)))) break;
  }
  return SessionEnd::kEnded;
}

}  // namespace chatlib
