// The chat library's reading side on bytes alone: what a server sends becomes replies, chat lines and
// subscription events, and hostile input is cut, dropped or cleaned, never grown or passed on.
#include "chatlib/protocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using chatlib::ChatLine;
using chatlib::SubEvent;
using chatlib::SubKind;

// Collects what a protocol hands out, in order of arrival within each list; the order between a
// reply and a chat line is not recorded.
struct Received {
  std::vector<std::string> sent;
  std::vector<ChatLine> lines;
  std::vector<SubEvent> subs;
};

// The three callbacks hold a reference to r, so a test declares its Received before the protocol
// and keeps it alive as long. A reply arrives as a view and is copied at once, while lines and
// events are moved in. The channel and nick are fixed here, and the expected results below depend
// on both.
chatlib::ChatProtocol MakeProtocol(Received& r) {
  return chatlib::ChatProtocol("#streamer", "justinfan1", {[&r](std::string_view l) { r.sent.emplace_back(l); },
                                             [&r](ChatLine&& l) { r.lines.push_back(std::move(l)); },
                                             [&r](SubEvent&& e) { r.subs.push_back(std::move(e)); }});
}

// One complete line with tags, prefix and line end. Its display name differs from the login only
// in the case of a letter, which is why the name shown is taken from the tag.
const std::string kTagged =
    "@badge-info=;badges=;color=#1E90FF;display-name=Viewer_1;emotes=;id=abc;mod=0;room-id=1;subscriber=0;"
    "tmi-sent-ts=1;user-id=2;user-type= :viewer_1!viewer_1@viewer_1.tmi.twitch.tv PRIVMSG #streamer :hello there\r\n";

TEST(ChatProtocol, ChatLinesOfTheChannelWithTheSendersName) {
  Received r;
  auto p = MakeProtocol(r);
  p.Feed(kTagged);
  p.Feed(":plain!plain@host PRIVMSG #Streamer :2\r\n");         // a plain server, channel in other case
  p.Feed(":other!other@host PRIVMSG #elsewhere :1\r\n");         // another channel on a shared server
  p.Feed(":other!other@host PRIVMSG justinfan1 :private\r\n");   // a private message
  p.Feed("@display-name=SomeoneElse :viewer_2!v@h PRIVMSG #streamer :x\r\n");  // a display name not the login
  p.Feed("@display-name=\\s :a_b!a@h PRIVMSG #streamer :3\r\n");                // an escaped display name
  // Six lines went in: the one for #elsewhere and the private message addressed to the nick are
  // dropped, the other four are kept in order.
  ASSERT_EQ(r.lines.size(), 4u);
  EXPECT_EQ(r.lines[0].user, "Viewer_1");
  EXPECT_EQ(r.lines[0].text, "hello there");
  EXPECT_EQ(r.lines[1].user, "plain");
  EXPECT_EQ(r.lines[1].text, "2");
  // "SomeoneElse" is not viewer_2 written in other case, so the login from the prefix is used.
  EXPECT_EQ(r.lines[2].user, "viewer_2");
  // The tag's \s unescapes to a space, which does not match the login either, so the login is used
  // again.
  EXPECT_EQ(r.lines[3].user, "a_b");
  EXPECT_TRUE(r.sent.empty());
}

TEST(ChatProtocol, PingIsAnsweredAndReconnectEndsTheSession) {
  Received r;
  auto p = MakeProtocol(r);
  // The second PING carries its token without a colon; the answer has one in both cases. Replies
  // reach the callback without a line end.
  EXPECT_TRUE(p.Feed("PING :tmi.twitch.tv\r\nPING token\r\n"));
  EXPECT_EQ(r.sent, (std::vector<std::string>{"PONG :tmi.twitch.tv", "PONG :token"}));
  // RECONNECT and a chat line come in one piece, so the protocol has to stop in the middle of what
  // it was fed, not just refuse the next call.
  EXPECT_FALSE(p.Feed(":tmi.twitch.tv RECONNECT\r\n" + kTagged));
  EXPECT_TRUE(p.Ended());
  EXPECT_TRUE(r.lines.empty()) << "nothing after RECONNECT is read";
}

TEST(ChatProtocol, SubscriptionNoticesFromTheService) {
  const std::string head = "@badge-info=;display-name=";
  // A row with queued false expects no event at all, so its remaining fields are fillers that are
  // not compared.
  struct Case {
    std::string line;
    bool queued;
    SubKind kind;
    // The subscriber or giver, then the recipient of a gift. The recipient's display name wins
    // over the user name ("Lucky" over "lucky"), which is used when there is no display name. With
    // an empty login and no display name, the giver of an anonymous gift is still called
    // AnAnonymousGifter.
    std::string first, second;
    // The number of subscriptions, not of months: the resub of 7 months counts 1, while the mass
    // gift of 5 counts 5.
    uint32_t count;
    // Set for the mass gift's announcement and for none of the other queued rows.
    bool startsNothing;
  } cases[] = {
      {"@display-name=Sub_Fan;login=sub_fan;msg-id=sub :tmi.twitch.tv USERNOTICE #streamer", true, SubKind::kSub,
       "Sub_Fan", "", 1, false},
      {"@display-name=Old;login=old;msg-id=resub;msg-param-cumulative-months=7 :tmi.twitch.tv USERNOTICE #streamer :Hi",
       true, SubKind::kResub, "Old", "", 1, false},
      {"@display-name=Giver;login=giver;msg-id=subgift;msg-param-recipient-display-name=Lucky;"
       "msg-param-recipient-user-name=lucky :tmi.twitch.tv USERNOTICE #streamer",
       true, SubKind::kGift, "Giver", "Lucky", 1, false},
      {"@display-name=AnAnonymousGifter;login=ananonymousgifter;msg-id=anonsubgift;"
       "msg-param-recipient-user-name=lucky :tmi.twitch.tv USERNOTICE #streamer",
       true, SubKind::kGift, "AnAnonymousGifter", "lucky", 1, false},
      {"@login=;msg-id=anonsubgift;msg-param-recipient-user-name=lucky :tmi.twitch.tv USERNOTICE #streamer", true,
       SubKind::kGift, "AnAnonymousGifter", "lucky", 1, false},
      {"@display-name=Rich;login=rich;msg-id=submysterygift;msg-param-mass-gift-count=5 :tmi.twitch.tv USERNOTICE "
       "#streamer",
       true, SubKind::kMysteryGift, "Rich", "", 5, true},
      {"@display-name=Raider;login=raider;msg-id=raid :tmi.twitch.tv USERNOTICE #streamer", false, {}, "", "", 0, false},
      {"@login=x;msg-id=sub :x!x@x USERNOTICE #streamer", false, {}, "", "", 0, false},  // not from the service
      {"@login=x;msg-id=sub :tmi.twitch.tv USERNOTICE #elsewhere", false, {}, "", "", 0, false},
      {"@login=x :tmi.twitch.tv USERNOTICE #streamer", false, {}, "", "", 0, false},  // no msg-id
  };
  for (const Case& c : cases) {
    // A fresh receiver and protocol for each row, so index 0 below is that row's own event.
    Received r;
    auto p = MakeProtocol(r);
    p.Feed(c.line + "\r\n");
    // Has to stop the test on a mismatch, since the checks below index the first event.
    ASSERT_EQ(r.subs.size(), c.queued ? 1u : 0u) << c.line;
    if (!c.queued) continue;
    EXPECT_EQ(r.subs[0].kind, c.kind) << c.line;
    EXPECT_EQ(r.subs[0].first, c.first) << c.line;
    EXPECT_EQ(r.subs[0].second, c.second) << c.line;
    EXPECT_EQ(r.subs[0].count, c.count) << c.line;
    EXPECT_EQ(r.subs[0].startsNothing, c.startsNothing) << c.line;
  }
}

TEST(ChatProtocol, TagValuesAreUnescaped) {
  std::string v;
  // Traced through: \: gives a semicolon, \s a space, a doubled backslash a single one, \r and \n
  // the control characters; the unknown \q keeps its q, and the lone backslash at the value's end
  // vanishes.
  ASSERT_TRUE(chatlib::FindTag("a=1;msg=x\\:y\\sz\\\\w\\r\\n\\q\\;b=", "msg", v));
  EXPECT_EQ(v, "x;y z\\w\r\nq");
  // An empty value still counts as found, so the result tells an empty tag from an absent one.
  ASSERT_TRUE(chatlib::FindTag("a=1;b=", "b", v));
  EXPECT_EQ(v, "");
  // The key has to match whole: "a" is not found in "ab=1".
  EXPECT_FALSE(chatlib::FindTag("ab=1", "a", v));
}

TEST(ChatProtocol, LinesArriveInPiecesAndWithoutCarriageReturns) {
  Received r;
  auto p = MakeProtocol(r);
  const std::string line = ":a!a@h PRIVMSG #streamer :split\r\n";
  // One byte per call, so the line end itself is split between two calls.
  for (char c : line) p.Feed(std::string(1, c));
  // The second line has no end yet and must wait in the protocol's buffer, which is why two lines
  // are expected here and the third after the next call.
  p.Feed(":b!b@h PRIVMSG #streamer :bare lf\n:c!c@h PRIVMSG #streamer :no end yet");
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[0].text, "split");
  EXPECT_EQ(r.lines[1].text, "bare lf");
  p.Feed("\r\n");
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_EQ(r.lines[2].text, "no end yet");
}

TEST(ChatProtocol, OverlongLinesAreDroppedWhole) {
  Received r;
  auto p = MakeProtocol(r);
  // A megabyte without a line end, in pieces, then the rest of that line: none of it is read.
  const std::string huge(1 << 20, 'x');
  // The piece starts as a valid chat line, so keeping its beginning instead of dropping it whole
  // would show up as an extra line from user a.
  p.Feed(":a!a@h PRIVMSG #streamer :" + huge.substr(0, 5000));
  for (size_t at = 5000; at < huge.size(); at += 65536) p.Feed(huge.substr(at, 65536));
  // The first few bytes still belong to the dropped line; reading resumes after its line end, with
  // b's message.
  p.Feed(" 1\r\n:b!b@h PRIVMSG #streamer :after\r\n");
  ASSERT_EQ(r.lines.size(), 1u);
  EXPECT_EQ(r.lines[0].user, "b");
  EXPECT_EQ(r.lines[0].text, "after");
  // The longest line allowed still counts.
  const std::string head = ":c!c@h PRIVMSG #streamer :";
  // The line is exactly kMaxLineBytes long without its line end. It is accepted, but its text is
  // then cut to kMaxTextBytes: the two limits are separate, one drops and the other shortens.
  p.Feed(head + std::string(chatlib::kMaxLineBytes - head.size(), 'y') + "\r\n");
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[1].text.size(), chatlib::kMaxTextBytes);
}

TEST(ChatProtocol, NamesAndTextsCarryNothingThatBreaksALineOrAKey) {
  Received r;
  auto p = MakeProtocol(r);
  // The brackets, equals sign, backslash and semicolon are taken out of the nick and the rest
  // closes up to "weirdnickx".
  p.Feed(":we[ir]d=n\\ick;x!u@h PRIVMSG #streamer :ok\r\n");
  p.Feed(":!u@h PRIVMSG #streamer :no nick\r\n");
  // Nothing is left of this nick after cleaning, so the line is dropped just like the one before
  // with an empty nick; three of the five lines remain.
  p.Feed(":===!u@h PRIVMSG #streamer :only bad characters\r\n");
  // Control bytes, the tab and 0x7F are removed without a replacement. The literal is split so
  // that the letters A and b, being hex digits, are not read as part of the escapes before them.
  p.Feed(":t!u@h PRIVMSG #streamer :\x01" "ACTION waves\x01 a\x7F" "b\tc\r\n");
  // Here bytes that are not valid UTF-8 become one question mark each: C3 without its second byte
  // gives one, the encoded surrogate three, the overlong C0 AF two. The four-byte emoji passes
  // whole.
  p.Feed(":u!u@h PRIVMSG #streamer :bad \xC3\x28 \xF0\x9F\x98\x80 \xED\xA0\x80 \xC0\xAF end\r\n");
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_EQ(r.lines[0].user, "weirdnickx");
  EXPECT_EQ(r.lines[1].text, "ACTION waves abc");
  EXPECT_EQ(r.lines[2].text, "bad ?( \xF0\x9F\x98\x80 ??? ?? end");
  EXPECT_EQ(chatlib::SanitizeName(std::string(100, 'a')).size(), chatlib::kMaxNameBytes);
  // A cut never splits a character.
  EXPECT_EQ(chatlib::SanitizeText("ab\xE2\x82\xAC", 4), "ab");
}

TEST(ChatProtocol, LoginAndChannelNames) {
  // Of 123456 the nick keeps the last five digits, 23456.
  const auto lines = chatlib::LoginLines("#streamer", chatlib::AnonymousNick(123456));
  EXPECT_EQ(lines[0], "CAP REQ :twitch.tv/tags twitch.tv/commands");
  EXPECT_EQ(lines[1], "PASS SCHMOOPIIE");
  EXPECT_EQ(lines[2], "NICK justinfan23456");
  EXPECT_EQ(lines[5], "JOIN #streamer");
  EXPECT_EQ(chatlib::NormaliseChannel("#StreamEr_1"), "#streamer_1");
  // Empty, a bare #, no #, a space, a comma that would name two channels, a line end that would
  // start another command, and a letter outside ASCII: each gives an empty name instead of a
  // repaired one.
  for (const char* bad : {"", "#", "streamer", "#a b", "#a,#b", "#a\r\nQUIT", "#\xC3\xA9"})
    EXPECT_EQ(chatlib::NormaliseChannel(bad), "") << bad;
}

}  // namespace
