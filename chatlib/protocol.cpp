#include "chatlib/protocol.h"

#include <cstdio>

namespace chatlib {

namespace {

constexpr std::string_view kServicePrefix = "tmi.twitch.tv";
// What a PONG may echo: a server name, not a payload.
constexpr size_t kMaxPongBytes = 400;

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// The length of the valid UTF-8 sequence at s[i], or 0 when there is none.
size_t Utf8SequenceLength(std::string_view s, size_t i) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) return 1;
  size_t n;
  unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;  // no overlong forms
    if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  if (b(i + 1) < lo || b(i + 1) > hi) return 0;
  for (size_t k = 2; k < n; ++k)
    if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
  return n;
}

}  // namespace

bool ParseIrcLine(std::string_view line, IrcMessage& out) {
  out = IrcMessage{};
  const auto word = [&line]() {
    const size_t end = line.find(' ');
    std::string_view w = line.substr(0, end);
    line.remove_prefix(end == std::string_view::npos ? line.size() : end);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    return w;
  };
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  if (!line.empty() && line.front() == '@') out.tags = word().substr(1);
  if (!line.empty() && line.front() == ':') out.prefix = word().substr(1);
  out.command = word();
  if (out.command.empty()) return false;
  while (!line.empty() && out.paramCount < IrcMessage::kMaxParams) {
    if (line.front() == ':' || out.paramCount == IrcMessage::kMaxParams - 1) {
      out.params[out.paramCount++] = line.front() == ':' ? line.substr(1) : line;
      break;
    }
    out.params[out.paramCount++] = word();
  }
  return true;
}

bool FindTag(std::string_view tags, std::string_view key, std::string& value) {
  while (!tags.empty()) {
    const size_t end = tags.find(';');
    std::string_view tag = tags.substr(0, end);
    tags.remove_prefix(end == std::string_view::npos ? tags.size() : end + 1);
    const size_t eq = tag.find('=');
    if (tag.substr(0, eq) != key) continue;
    value.clear();
    if (eq == std::string_view::npos) return true;
    const std::string_view raw = tag.substr(eq + 1);
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != '\\') {
        value += raw[i];
        continue;
      }
      if (++i == raw.size()) break;  // a lone trailing backslash is dropped
      switch (raw[i]) {
        case ':': value += ';'; break;
        case 's': value += ' '; break;
        case 'r': value += '\r'; break;
        case 'n': value += '\n'; break;
        default: value += raw[i]; break;  // "\\" and unknown escapes give the character itself
      }
    }
    return true;
  }
  return false;
}

std::string_view NickOfPrefix(std::string_view prefix) { return prefix.substr(0, prefix.find_first_of("!@")); }

std::string SanitizeName(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (out.size() == kMaxNameBytes) break;
    if (IsNameChar(c)) out += c;
  }
  return out;
}

std::string SanitizeText(std::string_view text, size_t maxBytes) {
  std::string out;
  out.reserve(text.size() < maxBytes ? text.size() : maxBytes);
  for (size_t i = 0; i < text.size();) {
    const size_t n = Utf8SequenceLength(text, i);
    if (n == 0) {
      if (out.size() + 1 > maxBytes) break;
      out += '?';
      ++i;
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (n == 1 && (c < 0x20 || c == 0x7F)) {
      ++i;
      continue;
    }
    if (out.size() + n > maxBytes) break;
    out.append(text.substr(i, n));
    i += n;
  }
  return out;
}

std::string ChooseName(std::string_view login, std::string_view displayName) {
  const std::string display = SanitizeName(displayName);
  if (display.size() == displayName.size() && EqualNoCase(display, login)) return display;
  return SanitizeName(login);
}

std::string NormaliseChannel(std::string_view channel) {
  if (channel.size() < 2 || channel.size() > 1 + kMaxNameBytes || channel.front() != '#') return {};
  std::string out = "#";
  for (char c : channel.substr(1)) {
    if (!IsNameChar(c)) return {};
    out += Lower(c);
  }
  return out;
}

bool ChatProtocol::Feed(std::string_view bytes) {
  while (!bytes.empty() && !m_bEnded) {
    const size_t lf = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, lf);
    const bool complete = lf != std::string_view::npos;
    bytes.remove_prefix(complete ? lf + 1 : bytes.size());
    // The bound is on the line itself; its CR may come on top.
    if (!m_bDiscarding && m_Pending.size() + piece.size() > kMaxLineBytes + 1) {
      m_Pending.clear();
      m_bDiscarding = true;
    }
    if (m_bDiscarding) {
      if (complete) m_bDiscarding = false;
      continue;
    }
    if (!complete) {
      m_Pending.append(piece);
      continue;
    }
    std::string_view line = piece;
    if (!m_Pending.empty()) {
      m_Pending.append(piece);
      line = m_Pending;
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    HandleLine(line);
    m_Pending.clear();
  }
  return !m_bEnded;
}

void ChatProtocol::HandleLine(std::string_view line) {
  IrcMessage m;
  if (ParseIrcLine(line, m)) HandleMessage(m);
}

void ChatProtocol::HandleMessage(const IrcMessage& m) {
  if (m.command == "PING") {
    std::string_view token = m.paramCount > 0 ? m.params[0] : kServicePrefix;
    token = token.substr(0, token.find_first_of("\r\n"));
    if (token.size() > kMaxPongBytes) token = token.substr(0, kMaxPongBytes);
    std::string reply = "PONG :";
    reply.append(token);
    if (m_Sinks.send) m_Sinks.send(reply);
    return;
  }
  // RECONNECT: the service drops the link soon. ERROR: the server closes it now, before the join a refused login.
  if (m.command == "RECONNECT" || m.command == "ERROR") {
    m_bEnded = true;
    return;
  }
  if (!m_bJoined) {
    if (m.command == "001") m_bWelcomed = true;
    // A nick that is malformed or taken: the server will never register the login.
    if (m.command == "432" || m.command == "433") m_bEnded = true;
    if (m.command == "JOIN" && m_bWelcomed && m.paramCount > 0 && EqualNoCase(m.params[0], m_Channel) &&
        EqualNoCase(NickOfPrefix(m.prefix), m_Nick)) {
      m_bJoined = true;
    }
  }
  if (m.command == "PRIVMSG") {
    // Only what is said in our channel: not private messages, not other channels on a shared server.
    if (m.paramCount < 2 || !EqualNoCase(m.params[0], m_Channel)) return;
    std::string display;
    FindTag(m.tags, "display-name", display);
    ChatLine line{ChooseName(NickOfPrefix(m.prefix), display), SanitizeText(m.params[1], kMaxTextBytes)};
    if (!line.user.empty() && m_Sinks.chat) m_Sinks.chat(std::move(line));
    return;
  }
  // Subscription notices come from the service itself, never from a user.
  if (m.command != "USERNOTICE" || m.prefix != kServicePrefix) return;
  if (m.paramCount < 1 || !EqualNoCase(m.params[0], m_Channel)) return;
  std::string msgId, login, display;
  if (!FindTag(m.tags, "msg-id", msgId)) return;
  FindTag(m.tags, "login", login);
  FindTag(m.tags, "display-name", display);
  SubEvent e;
  e.first = ChooseName(login, display);
  if (msgId == "sub" || msgId == "resub") {
    e.kind = msgId == "sub" ? SubKind::kSub : SubKind::kResub;
  } else if (msgId == "subgift" || msgId == "anonsubgift") {
    e.kind = SubKind::kGift;
    std::string toLogin, toDisplay;
    FindTag(m.tags, "msg-param-recipient-user-name", toLogin);
    FindTag(m.tags, "msg-param-recipient-display-name", toDisplay);
    e.second = ChooseName(toLogin, toDisplay);
  } else if (msgId == "submysterygift" || msgId == "anonsubmysterygift") {
    e.kind = SubKind::kMysteryGift;
    e.startsNothing = true;
    std::string count;
    FindTag(m.tags, "msg-param-mass-gift-count", count);
    uint32_t n = 0;
    for (char c : count) {
      if (c < '0' || c > '9') break;
      n = n > 100000 ? n : n * 10 + static_cast<uint32_t>(c - '0');
    }
    e.count = n;
  } else {
    return;  // raids, rituals, upgrades: not subscriptions
  }
  // An anonymous gift may come without a login; an empty first name would read as "no event".
  if (e.first.empty()) e.first = "AnAnonymousGifter";
  if (m_Sinks.sub) m_Sinks.sub(std::move(e));
}

std::string AnonymousNick(uint32_t number) {
  char nick[32];
  std::snprintf(nick, sizeof nick, "justinfan%u", static_cast<unsigned>(number % 100000));
  return nick;
}

std::array<std::string, 6> LoginLines(std::string_view channel, std::string_view nick) {
  const std::string n(nick);
  // USER and CAP END are what a plain IRC server needs to finish the registration; the service ignores them.
  return {"CAP REQ :twitch.tv/tags twitch.tv/commands", "PASS SCHMOOPIIE", "NICK " + n, "USER " + n + " 0 * :" + n,
          "CAP END", "JOIN " + std::string(channel)};
}

}  // namespace chatlib
