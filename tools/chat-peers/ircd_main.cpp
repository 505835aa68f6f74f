// Runs Debian's ngircd with the chat peers' config on 127.0.0.1 until interrupted, so that a runner session
// can join a real IRC server: `chat-peers-ircd 6667`, then `twitch CHANNEL 127.0.0.1:6667` in the session.
#include <signal.h>

#include <cstdio>
#include <cstdlib>

#include "tools/chat-peers/chat_peers.h"

int main(int argc, char** argv) {
  const int port = argc == 2 ? std::atoi(argv[1]) : 0;
  if (argc != 2 || port < 1 || port > 65535) {
    std::fprintf(stderr, "usage: chat-peers-ircd PORT\n");
    return 2;
  }
  // Taken before the server starts, so that a signal meant to stop it waits for sigwait.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  chat_peers::IrcServer server(port);
  if (!server.Running()) {
    std::fprintf(stderr, "chat-peers-ircd: ngircd did not start on 127.0.0.1:%d (scripts/setup.sh installs it)\n", port);
    return 1;
  }
  std::printf("ngircd on 127.0.0.1:%d; Ctrl-C stops it\n", port);
  std::fflush(stdout);
  int signal = 0;
  sigwait(&stop, &signal);
  return 0;
}
