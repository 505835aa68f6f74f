#pragma once
// The chat service's IRC dialect as the chat library reads it: lines cut from the byte stream with a bound,
// parsed, and turned into replies, chat lines and subscription events. No sockets here, so it can be fuzzed
// and tested on bytes alone.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace chatlib {

// A line without tags is at most 512 bytes and tags add at most 8191: anything longer is hostile and dropped.
inline constexpr size_t kMaxLineBytes = 8192 + 512;
// Twitch logins have at most 25 characters; a little room for other servers' nicks.
inline constexpr size_t kMaxNameBytes = 32;
// What a chat line's text may take: the module's text buffer is 2048 bytes.
inline constexpr size_t kMaxTextBytes = 2047;

struct ChatLine {
  std::string user;  // only [A-Za-z0-9_], never empty
  std::string text;  // valid UTF-8 without control characters, at most kMaxTextBytes
};

enum class SubKind : uint8_t { kSub = 1, kResub = 2, kGift = 3, kMysteryGift = 4 };

struct SubEvent {
  SubKind kind = SubKind::kSub;
  std::string first;   // the subscriber, or the giver of a gift; never empty
  std::string second;  // the receiver of a gift; empty otherwise
  uint32_t count = 1;  // gifts at once (mystery gifts)
  // Mystery gifts also arrive as one subgift each, so the announcement itself must start nothing.
  bool startsNothing = false;
};

// One parsed IRC line; every view points into the line it was parsed from.
struct IrcMessage {
  std::string_view tags;     // without the leading '@'; still escaped
  std::string_view prefix;   // without the leading ':'
  std::string_view command;
  static constexpr size_t kMaxParams = 15;
  std::array<std::string_view, kMaxParams> params{};
  size_t paramCount = 0;
};

// False for a line with no command.
bool ParseIrcLine(std::string_view line, IrcMessage& out);
// The unescaped value of a tag; false when the tag is missing.
bool FindTag(std::string_view tags, std::string_view key, std::string& value);
// The nick of a prefix: before '!' or '@'.
std::string_view NickOfPrefix(std::string_view prefix);
// Keeps only the characters a chat nick can have, at most kMaxNameBytes of them.
std::string SanitizeName(std::string_view name);
// Invalid UTF-8 becomes '?', control characters are dropped, and the result is cut at a character boundary.
std::string SanitizeText(std::string_view text, size_t maxBytes);
// The name to show for a sender: the display name when it is the login in other letter case, else the login.
std::string ChooseName(std::string_view login, std::string_view displayName);

// Lowercases a channel ("#name") and checks it holds nothing but a channel name can; empty when it does not.
std::string NormaliseChannel(std::string_view channel);

// One session's reading side. Bytes go in as they arrive; complete lines come out as calls to the sinks.
class ChatProtocol {
 public:
  struct Sinks {
    std::function<void(std::string_view line)> send;  // a line to write back, without CR LF
    std::function<void(ChatLine&&)> chat;
    std::function<void(SubEvent&&)> sub;
  };

  // `nick` is the name the library logged in with: the server's echo of its JOIN carries it.
  ChatProtocol(std::string channel, std::string nick, Sinks sinks)
      : m_Channel(std::move(channel)), m_Nick(std::move(nick)), m_Sinks(std::move(sinks)) {}

  // Feeds received bytes. Returns false once the session is over: the server asked to end it (RECONNECT), closes
  // the link (ERROR), or refused the nick before the join.
  bool Feed(std::string_view bytes);
  // Handles one line, without its line end.
  void HandleLine(std::string_view line);
  bool Ended() const { return m_bEnded; }
  // The server welcomed the login and echoed the JOIN of the channel: only then did a session run.
  bool Joined() const { return m_bJoined; }

 private:
  void HandleMessage(const IrcMessage& m);

  std::string m_Channel;
  std::string m_Nick;
  Sinks m_Sinks;
  std::string m_Pending;       // the start of a line whose end has not arrived
  bool m_bDiscarding = false;  // inside a line that grew past the bound: skipped up to its end
  bool m_bEnded = false;
  bool m_bWelcomed = false;
  bool m_bJoined = false;
};

// The anonymous login's nick: "justinfan" and at most five digits of `number`.
std::string AnonymousNick(uint32_t number);
// The lines that log in anonymously as `nick` and join the channel, in order.
std::array<std::string, 6> LoginLines(std::string_view channel, std::string_view nick);

}  // namespace chatlib
