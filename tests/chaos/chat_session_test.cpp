// The chat bridge with the real chat library and real peers on 127.0.0.1: an IRC server (ngircd) with viewers
// talking in the channel, a scripted server for the service's own lines, a refused and a dropped connection;
// and the library missing, without its exports, or of version 0.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "chaos/chaos_settings.h"
#include "chaos/chat_bridge.h"
#include "chaos/chat_library.h"
#include "chaos/chat_votes.h"
#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "sim/draw_log.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "tools/chat-peers/chat_peers.h"
#include "tests/support/fresh_load.h"
#include "tests/support/sim_fixture.h"

namespace {

using chat_peers::PeerConnection;

// The chat service on a thread of its own, answering every login with the same lines and then hanging up;
// counts the logins.
class AnsweringService {
 public:
  explicit AnsweringService(std::function<std::string(const chat_peers::Login&)> answer)
      : answer_(std::move(answer)), thread_([this] { Serve(); }) {}
  ~AnsweringService() {
    stop_ = true;
    thread_.join();
  }
  int Port() const { return server_.Port(); }
  int Logins() const { return logins_; }

 private:
  void Serve() {
    while (!stop_) {
      chat_peers::Login login;
      PeerConnection library = server_.AcceptLoginRequest(&login, 50);
      if (!library.IsOpen()) continue;
      ++logins_;
      library.Send(answer_(login));
    }
  }

  chat_peers::ScriptedServer server_;
  std::function<std::string(const chat_peers::Login&)> answer_;
  std::atomic<bool> stop_{false};
  std::atomic<int> logins_{0};
  std::thread thread_;
};

class ChatSessionTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    RunFrames(1);
    std::snprintf(g_szTwitchChannel, sizeof g_szTwitchChannel, "trennic");
    g_bVotingWindow = 0;  // vote_displays_test.cpp has the window
  }

  // The broken libraries are built next to the test program; found from it, so no path is compiled in.
  static std::string StubLibrary(const char* name) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
  }

  static void PointLibraryAt(int port) {
    setenv("HALVEX_CHAT_HOST", "127.0.0.1", 1);
    setenv("HALVEX_CHAT_PORT", std::to_string(port).c_str(), 1);
  }

  // Frame by frame, each after a moment of real time for the session thread, until `done` holds after a frame
  // (false after `limit` of real time: generous, as a loaded machine or the sanitizers slow the session thread,
  // and a test that passes ends as soon as `done` holds). `each` sees every frame.
  template <typename Done, typename Each>
  bool RunUntil(Done done, Each each, std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    do {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      RunFrames(1);
      each();
    } while (!done());
    return true;
  }
  template <typename Done>
  bool RunUntil(Done done) {
    return RunUntil(done, [] {});
  }

  static bool Shown(const std::u16string& text, uint32_t ms) {
    for (const auto& m : sim::ShownMessages())
      if (m.text == text && m.ms == ms) return true;
    return false;
  }
  static bool Drawn(const std::string& text) {
    for (const std::string& t : sim::DrawnTexts())
      if (t == text) return true;
    return false;
  }
  static int Votes(int slot) { return g_apVoteOptions[slot] ? g_apVoteOptions[slot]->votes : -1; }
  // The vote boxes' last line, drawn with every round on the game screen.
  static bool ShowsARound() {
    for (const std::string& t : sim::DrawnTexts())
      if (t.rfind("Total Votes:", 0) == 0) return true;
    return false;
  }
  // Minutes of game time in few frames: five a second.
  static void RunAtFiveFramesASecond() {
    sim::Options options = sim::CurrentOptions();
    options.fps = 5;
    sim::Configure(options);
  }
  // Runs `seconds` of game time a frame at a time, each after a moment of real time for the session thread.
  // Counts the frames that began without a session and still showed a round, and the seconds of the notice.
  struct Outage {
    int roundsShown = 0;
    double noticeSeconds = 0;
  };
  Outage RunSeconds(int seconds) {
    Outage o;
    const int fps = sim::CurrentOptions().fps;
    for (int frame = 0; frame < seconds * fps; ++frame) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      const bool connected = IsChatConnected();  // only the game thread connects, at the end of its frame
      RunFrames(1);
      o.roundsShown += !connected && ShowsARound();
      o.noticeSeconds += Drawn("Connecting to Twitch...") ? 1.0 / fps : 0.0;
    }
    return o;
  }
};

TEST_F(ChatSessionTest, ViewersOnARealIrcServerVoteOncePerUser) {
  chat_peers::IrcServer server;
  ASSERT_TRUE(server.Running()) << "ngircd did not start (scripts/setup.sh installs it)";
  PointLibraryAt(server.Port());
  PeerConnection ann = server.Join("ann", "#trennic");
  PeerConnection bob = server.Join("bob", "#trennic");
  ASSERT_TRUE(ann.IsOpen() && bob.IsOpen());

  ConnectToChat();
  EXPECT_TRUE(IsChatConnected());
  ASSERT_TRUE(ann.WaitFor(":justinfan")) << "the library joins the channel";
  EXPECT_NE(ReadGameFile("VelmoraLog.txt").find("Loaded Twitch dll, version 1.0.0"), std::string::npos);

  g_bVotingEnabled = 1;
  ToggleChaos();  // a round begins
  ASSERT_NE(g_apVoteOptions[3], nullptr);
  ann.Send("PRIVMSG #trennic :2\r\nPRIVMSG #trennic :2\r\nPRIVMSG #trennic :3\r\n");
  bob.Send("PRIVMSG #trennic :1\r\nPRIVMSG #trennic :hello 1\r\n");
  ASSERT_TRUE(RunUntil([] { return GetTotalVotes() == 2 && Votes(2) == 1; }));
  EXPECT_EQ(Votes(0), 1);
  EXPECT_EQ(Votes(1), 0);
  EXPECT_EQ(g_apVoteOptions[2]->voters, std::vector<std::string>{"ann"});
  EXPECT_EQ(g_apVoteOptions[0]->voters, std::vector<std::string>{"bob"});
}

TEST_F(ChatSessionTest, TheServicesSubscriptionNoticesStartEffects) {
  chat_peers::ScriptedServer peer;
  PointLibraryAt(peer.Port());
  ConnectToChat();
  chat_peers::Login login;
  PeerConnection library = peer.AcceptLogin(&login);
  ASSERT_TRUE(library.IsOpen());
  EXPECT_EQ(login.channel, "#trennic");

  ToggleChaos();
  g_bSubEffects = 1;
  g_nNumSubEffects = 2;
  RunFrames(1);
  EXPECT_EQ(FindEffectByName("Double Subs")->m_bAvailable, 1) << "the library has last_sub";
  const int before = CountActiveEffects(true, false, false);
  library.Send(
      "@badge-info=;display-name=Fan;login=fan;msg-id=sub :tmi.twitch.tv USERNOTICE #trennic\r\n"
      "@display-name=Rich;login=rich;msg-id=submysterygift;msg-param-mass-gift-count=5 :tmi.twitch.tv USERNOTICE "
      "#trennic\r\n"
      "@display-name=Rich;login=rich;msg-id=subgift;msg-param-recipient-user-name=lucky :tmi.twitch.tv USERNOTICE "
      "#trennic\r\n"
      "@login=raider;msg-id=raid :tmi.twitch.tv USERNOTICE #trennic\r\n"
      "PING :tmi.twitch.tv\r\n");
  ASSERT_TRUE(library.WaitFor("PONG :tmi.twitch.tv"));  // every line before it is queued
  RunFrames(31);
  EXPECT_EQ(CountActiveEffects(true, false, false) - before, 4) << "two for the sub, two for the gift";
}

TEST_F(ChatSessionTest, ARefusedConnectionShowsItsMessageOnTheGameThread) {
  PointLibraryAt(chat_peers::UnusedPort());
  ConnectToChat();
  ASSERT_TRUE(RunUntil([] { return !IsChatConnected(); }));
  RunFrames(1);
  EXPECT_TRUE(Shown(u"Failed to connect to Twitch", 5000));
  RunFrames(200);
  EXPECT_FALSE(IsChatConnected()) << "no retry after a failed connect";
}

TEST_F(ChatSessionTest, ARefusedLoginIsAFailedConnection) {
  AnsweringService service([](const chat_peers::Login&) { return "ERROR :Closing link: access denied\r\n"; });
  PointLibraryAt(service.Port());
  ASSERT_EQ(g_bAutoReconnect, 1);
  RunAtFiveFramesASecond();
  ConnectToChat();
  RunSeconds(10);
  EXPECT_TRUE(Shown(u"Failed to connect to Twitch", 5000));
  EXPECT_EQ(service.Logins(), 1) << "a failed connect is not tried again";
  EXPECT_FALSE(IsChatConnected());
}

// The first retry waits a second of game time, with the notice on screen meanwhile.
TEST_F(ChatSessionTest, ADroppedSessionReconnectsAfterASecond) {
  chat_peers::ScriptedServer peer;
  PointLibraryAt(peer.Port());
  ConnectToChat();
  PeerConnection first = peer.AcceptLogin();
  ASSERT_TRUE(first.IsOpen());
  first.Close();
  PeerConnection second;
  int noticeFrames = 0;
  ASSERT_TRUE(RunUntil([&] { return (second = peer.Accept(0)).IsOpen(); },
                       [&] { noticeFrames += Drawn("Connecting to Twitch..."); }))
      << "auto-retry connects again";
  EXPECT_NEAR(noticeFrames, 30, 1);
  EXPECT_TRUE(IsChatConnected());
}

// The tests' fresh load frees the chat library and the module as the game frees the module: only once the chat
// session's thread has left them. Here the session is still up as the reload begins, and ends a moment later, when
// its server hangs up: as the module goes, that has happened and no thread of the module's runs. (Should the reload
// not wait, the check says so and then waits itself, so that the session does not end in an unloaded library.)
TEST_F(ChatSessionTest, AFreshLoadWaitsForTheChatSessionToEnd) {
  chat_peers::ScriptedServer peer;
  PointLibraryAt(peer.Port());
  ConnectToChat();
  PeerConnection library = peer.AcceptLogin();
  ASSERT_TRUE(library.IsOpen());
  std::atomic<bool> hangingUp{false};
  std::thread server([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    hangingUp = true;  // before the close, so that a session ended by it is seen to have been
    library.Close();
  });
  bool checked = false;
  testing_support::ReloadModuleAndHost([&] {
    checked = true;
    EXPECT_TRUE(hangingUp) << "the module is freed before its chat session's server hung up";
    EXPECT_TRUE(sim::JoinStartedThreads(0)) << "the module is freed while its chat session still runs";
    if (!sim::JoinStartedThreads(120)) std::abort();  // the session must not go on into an unloaded library
  });
  EXPECT_TRUE(checked);
  server.join();
  EXPECT_FALSE(IsChatConnected());
  RunFrames(1);
  EXPECT_FALSE(Drawn("Connecting to Twitch...")) << "the loss of the session before stayed with the module before";
}

// A server that lets every login in and ends the session at once: the retries wait 1, 2, 4, ... s of game
// time, so a minute sees a handful of connections, not one a frame; switching chaos off ends the retries.
TEST_F(ChatSessionTest, AServerThatEndsEverySessionIsRetriedAfterGrowingWaits) {
  AnsweringService service(
      [](const chat_peers::Login& login) { return chat_peers::WelcomeLines(login) + ":tmi.twitch.tv RECONNECT\r\n"; });
  PointLibraryAt(service.Port());
  RunAtFiveFramesASecond();
  g_bVotingEnabled = 1;
  g_bVotesOnMainScreen = 1;
  ConnectToChat();
  ToggleChaos();
  const Outage minute = RunSeconds(60);
  EXPECT_GE(service.Logins(), 5);
  EXPECT_LE(service.Logins(), 7) << "connections at 0, 1, 3, 7, 15 and 31 s";
  EXPECT_GT(minute.noticeSeconds, 55) << "shown while it waits";
  EXPECT_EQ(minute.roundsShown, 0) << "no round while not connected";
  ToggleChaos();
  const int logins = service.Logins();
  RunSeconds(10);  // past the attempt due at 63 s
  EXPECT_EQ(service.Logins(), logins) << "no retry once chaos is off";
}

// ngircd stops for 30 s of game time: the session ends, the retries fail with their message and no round shows;
// once the server is back a retry joins again and votes count.
TEST_F(ChatSessionTest, VotesCountAgainAfterTheServerWasAwayForThirtySeconds) {
  chat_peers::IrcServer server;
  ASSERT_TRUE(server.Running()) << "ngircd did not start (scripts/setup.sh installs it)";
  PointLibraryAt(server.Port());
  PeerConnection ann = server.Join("ann", "#trennic");
  ConnectToChat();
  ASSERT_TRUE(ann.WaitFor(":justinfan"));
  g_bVotingEnabled = 1;
  g_bVotesOnMainScreen = 1;
  ToggleChaos();
  ann.Send("PRIVMSG #trennic :2\r\n");
  ASSERT_TRUE(RunUntil([] { return Votes(1) == 1; }));

  RunAtFiveFramesASecond();
  server.Stop();
  const Outage away = RunSeconds(30);
  EXPECT_FALSE(IsChatConnected());
  EXPECT_TRUE(Shown(u"Failed to connect to Twitch", 5000)) << "the retries fail while it is away";
  EXPECT_GT(away.noticeSeconds, 25);
  EXPECT_EQ(away.roundsShown, 0);

  ASSERT_TRUE(server.Start());
  PeerConnection bob = server.Join("bob", "#trennic");
  ASSERT_TRUE(bob.IsOpen());
  std::string line;
  const auto libraryJoined = [&] { return bob.ReadLine(line, 0) && line.find(":justinfan") == 0; };
  ASSERT_TRUE(RunUntil(libraryJoined, [] {}, std::chrono::seconds(60))) << "a retry joins again";
  EXPECT_TRUE(IsChatConnected());
  bob.Send("PRIVMSG #trennic :3\r\n");
  ASSERT_TRUE(RunUntil([] { return Votes(2) == 1; }));
  EXPECT_TRUE(ShowsARound());
}

// A retry that connected leaves nothing behind: a later connect by hand that fails is the streamer's to repeat, as
// a first one is, with no retries going on behind "Connecting to Twitch...".
TEST_F(ChatSessionTest, AConnectByHandAfterARetriedSessionFailsOnce) {
  chat_peers::ScriptedServer peer;
  PointLibraryAt(peer.Port());
  ConnectToChat();
  PeerConnection first = peer.AcceptLogin();
  ASSERT_TRUE(first.IsOpen());
  first.Close();
  ASSERT_TRUE(RunUntil([] { return !IsChatConnected(); }));
  RunFrames(35);  // the retry's wait of a second
  PeerConnection second = peer.AcceptLogin();
  ASSERT_TRUE(second.IsOpen()) << "auto-retry connects again";
  RunFrames(30);
  ASSERT_TRUE(IsChatConnected()) << "and the session holds";
  // The streamer turns auto-retry off and the session ends; then auto-retry on, and a connect to a server that
  // refuses the login.
  g_bAutoReconnect = 0;
  second.Close();
  ASSERT_TRUE(RunUntil([] { return !IsChatConnected(); }));
  RunFrames(160);  // the loss's notice runs out
  g_bAutoReconnect = 1;
  AnsweringService refusing([](const chat_peers::Login&) { return "ERROR :Closing link: access denied\r\n"; });
  PointLibraryAt(refusing.Port());
  RunAtFiveFramesASecond();
  ConnectToChat();  // the "Connect" row
  const Outage after = RunSeconds(20);
  EXPECT_TRUE(Shown(u"Failed to connect to Twitch", 5000));
  EXPECT_EQ(refusing.Logins(), 1) << "a failed connect by hand is not tried again";
  EXPECT_LT(after.noticeSeconds, 1.0) << "no retry waits behind the notice";
  EXPECT_FALSE(IsChatConnected());
}

TEST_F(ChatSessionTest, ADroppedSessionWithoutRetryEndsChaos) {
  chat_peers::ScriptedServer peer;
  PointLibraryAt(peer.Port());
  g_bAutoReconnect = 0;
  ConnectToChat();
  PeerConnection library = peer.AcceptLogin();
  ASSERT_TRUE(library.IsOpen());
  ToggleChaos();
  library.Close();
  ASSERT_TRUE(RunUntil([] { return !g_bChaosEnabled; }));
  EXPECT_FALSE(IsChatConnected());
  // "Disconnected from Twitch" stays for five seconds of game time from the frame of the loss.
  int framesShown = Drawn("Disconnected from Twitch");
  for (int i = 0; i < 200; ++i) {
    RunFrames(1);
    framesShown += Drawn("Disconnected from Twitch");
  }
  EXPECT_NEAR(framesShown, 150, 1);
  EXPECT_FALSE(peer.Accept(200).IsOpen()) << "no retry";
}

TEST_F(ChatSessionTest, AMissingLibrary) {
  sim::SetLibraryFile("halvex_twitch.dll", "/nonexistent/libhalvex_twitch.so");
  ConnectToChat();
  EXPECT_TRUE(Shown(u"Failed to load halvex_twitch.dll", 1000));
  ASSERT_TRUE(RunUntil([] { return !IsChatConnected(); }));
  RunFrames(1);
  EXPECT_TRUE(Shown(u"Failed to connect to Twitch", 5000));
  EXPECT_FALSE(AreSubEffectsActive());
}

TEST_F(ChatSessionTest, ALibraryWithoutInit) {
  sim::SetLibraryFile("halvex_twitch.dll", StubLibrary("libchat_stub_no_init.so"));
  ConnectToChat();
  EXPECT_TRUE(Shown(u"Failed to load halvex_twitch.dll", 1000));
  EXPECT_EQ(g_pfnChatInit, nullptr);
  EXPECT_NE(g_pfnChatLastMessage, nullptr) << "what was bound stays bound";
  EXPECT_EQ(g_nChatLibMajor, 2);
  EXPECT_EQ(ReadGameFile("VelmoraLog.txt").find("Loaded Twitch dll"), std::string::npos);
  ASSERT_TRUE(RunUntil([] { return !IsChatConnected(); }));
  RunFrames(1);
  EXPECT_TRUE(Shown(u"Failed to connect to Twitch", 5000));
  // Loading again finds the library mapped and binds nothing anew.
  sim::ShownMessages().clear();
  LoadChatLibrary();
  EXPECT_TRUE(sim::ShownMessages().empty());
}

TEST_F(ChatSessionTest, ALibraryOfVersionZeroGetsTwoArguments) {
  const std::string stub = StubLibrary("libchat_stub_versions_zero.so");
  sim::SetLibraryFile("halvex_twitch.dll", stub);
  g_bVotingEnabled = 1;
  g_bSubEffects = 1;
  g_bAutoReconnect = 0;  // its sessions end at once
  ConnectToChat();
  EXPECT_NE(ReadGameFile("VelmoraLog.txt").find("Loaded Twitch dll, version 0.0.0"), std::string::npos);
  EXPECT_FALSE(ChatHasLastSub());
  ResetVoteRound();
  RunFrames(31);
  void* library = dlopen(stub.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(*static_cast<const uint8_t**>(dlsym(library, "g_pStubLastRecord")), nullptr);
  EXPECT_GE(*static_cast<int*>(dlsym(library, "g_nStubMessageCalls")), 3);
  EXPECT_EQ(GetTotalVotes(), 2);
  dlclose(library);
}

}  // namespace
