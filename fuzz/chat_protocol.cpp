// The chat library's reading side on arbitrary bytes, cut into arbitrary pieces: whatever a server sends,
// the names handed on hold only nick characters, the texts are bounded clean UTF-8, and replies are one line.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "chatlib/protocol.h"

namespace {

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

void CheckName(const std::string& name, bool mayBeEmpty) {
  if ((!mayBeEmpty && name.empty()) || name.size() > chatlib::kMaxNameBytes) std::abort();
  for (char c : name)
    if (!IsNameChar(c)) std::abort();
}

void CheckText(const std::string& text) {
  if (text.size() > chatlib::kMaxTextBytes) std::abort();
  if (chatlib::SanitizeText(text, chatlib::kMaxTextBytes) != text) std::abort();  // already clean
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte sets the piece size, so lines are split across reads in every way.
  const size_t piece = 1 + data[0] % 64;
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  chatlib::ChatProtocol protocol(
      "#streamer", "justinfan1",
      {[](std::string_view line) {
         if (line.substr(0, 6) != "PONG :" || line.size() > 406 || line.find_first_of("\r\n") != std::string_view::npos)
           std::abort();
       },
       [](chatlib::ChatLine&& line) {
         CheckName(line.user, false);
         CheckText(line.text);
       },
       [](chatlib::SubEvent&& e) {
         CheckName(e.first, false);
         CheckName(e.second, true);
       }});
  while (!input.empty() && protocol.Feed(input.substr(0, piece))) input.remove_prefix(std::min(piece, input.size()));
  return 0;
}
