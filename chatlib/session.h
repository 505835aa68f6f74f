#pragma once
// One chat session: connect, log in, join, then read until the server ends it.
#include <string>

#include "chatlib/queue.h"

namespace chatlib {

struct Endpoint {
  std::string host;
  std::string port;
};

// The chat service's plain IRC port, unless HALVEX_CHAT_HOST / HALVEX_CHAT_PORT name another server.
Endpoint ConfiguredEndpoint();

// kEnded only for a session that joined the channel; everything short of that could not connect.
enum class SessionEnd { kCouldNotConnect, kEnded };

// Blocks while the session lasts. `channel` is "#name"; a name that is not a channel name never connects.
SessionEnd RunSession(const std::string& channel, const Endpoint& endpoint, ChatQueue& queue);

}  // namespace chatlib
