#include "chatlib/session.h"

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>

#include "chatlib/socket.h"

namespace chatlib {

namespace {

constexpr int kConnectTimeoutMs = 10000;
// From the connection to the echo of the JOIN: a server that has not let us in by then never will.
constexpr auto kLoginTimeout = std::chrono::seconds(10);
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
  std::random_device seed;
  const std::string nick = AnonymousNick(seed());
  ChatProtocol protocol(joined, nick,
                        {send, [&](ChatLine&& l) { queue.PushLine(std::move(l)); },
                         [&](SubEvent&& e) { queue.PushSub(std::move(e)); }});
  for (const std::string& line : LoginLines(joined, nick)) send(line);

  const auto loginDeadline = std::chrono::steady_clock::now() + kLoginTimeout;
  char buffer[4096];
  while (!writeFailed) {
    int timeoutMs = kSilenceTimeoutMs;
    if (!protocol.Joined()) {
      using std::chrono::milliseconds;
      const auto left = std::chrono::duration_cast<milliseconds>(loginDeadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      timeoutMs = static_cast<int>(left.count());
    }
    const int received = socket.Receive(buffer, sizeof buffer, timeoutMs);
    if (received <= 0) break;  // closed, failed or silent
    if (!protocol.Feed(std::string_view(buffer, static_cast<size_t>(received)))) break;
  }
  // A login refused, or a link lost before the join, is a connection that failed, not a session that ended.
  return protocol.Joined() ? SessionEnd::kEnded : SessionEnd::kCouldNotConnect;
}

}  // namespace chatlib
