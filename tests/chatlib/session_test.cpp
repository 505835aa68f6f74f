// A chat session against a scripted server on 127.0.0.1: only a login that the server lets into the channel (its
// welcome and the echo of the JOIN) counts as a session; a refused login or a link lost before the join is a
// connection that failed, and the library does not wait for the server to hang up on a refusal.
#include "chatlib/session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>

#include "tools/chat-peers/chat_peers.h"

namespace {

using chatlib::SessionEnd;

TEST(ChatSession, OnlyAJoinedChannelMakesASession) {
  struct Case {
    const char* name;
    // What the server answers to the login; '$' stands for the library's nick, '%' for its channel.
    const char* answer;
    bool serverHangsUp;  // else it waits for the library to hang up
    SessionEnd result;
  } const cases[] = {
      {"joined, then closed", ":tmi 001 $ :Welcome\r\n:$!$@$ JOIN %\r\n", true, SessionEnd::kEnded},
      {"joined, then RECONNECT", ":tmi 001 $ :Welcome\r\n:$!$@$ JOIN %\r\n:tmi RECONNECT\r\n", false,
       SessionEnd::kEnded},
      {"ERROR to the login", "ERROR :Closing link: access denied\r\n", false, SessionEnd::kCouldNotConnect},
      {"a malformed nick", ":srv 432 * $ :Erroneous nickname\r\n", false, SessionEnd::kCouldNotConnect},
      {"a nick in use", ":srv 433 * $ :Nickname already in use\r\n", false, SessionEnd::kCouldNotConnect},
      {"closed before any answer", "", true, SessionEnd::kCouldNotConnect},
      {"welcomed, closed before the join", ":tmi 001 $ :Welcome\r\n", true, SessionEnd::kCouldNotConnect},
      {"the echo of someone else's join", ":tmi 001 $ :Welcome\r\n:other!o@o JOIN %\r\n", true,
       SessionEnd::kCouldNotConnect},
      {"a join echo before the welcome", ":$!$@$ JOIN %\r\n", true, SessionEnd::kCouldNotConnect},
  };
  for (const Case& c : cases) {
    chat_peers::ScriptedServer server;
    chatlib::ChatQueue queue;
    auto session = std::async(std::launch::async, [&] {
      return chatlib::RunSession("#Trennic", {"127.0.0.1", std::to_string(server.Port())}, queue);
    });
    chat_peers::Login login;
    chat_peers::PeerConnection library = server.AcceptLoginRequest(&login);
    ASSERT_TRUE(library.IsOpen()) << c.name;
    std::string answer;
    for (const char* a = c.answer; *a != '\0'; ++a)
      answer += *a == '$' ? login.nick : *a == '%' ? login.channel : std::string(1, *a);
    library.Send(answer);
    const auto sent = std::chrono::steady_clock::now();
    if (c.serverHangsUp) {
      library.Close();
    } else {
      std::string line;
      while (library.ReadLine(line, 3000)) {
      }
      EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(2)) << c.name << ": the library hangs up";
      library.Close();
    }
    ASSERT_EQ(session.wait_for(std::chrono::seconds(60)), std::future_status::ready) << c.name;  // generous: a loaded machine
    EXPECT_EQ(session.get(), c.result) << c.name;
  }
}

}  // namespace
