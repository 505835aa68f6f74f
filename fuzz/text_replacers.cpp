// The four word replacers' transforms on arbitrary texts, the input read once as 8-bit characters and once as
// 16-bit ones: none reads or writes past its text, each result stays within the length its rules allow, and the
// same text, modes and seed give the same result again. An input whose first byte is 0xFF is also repeated past
// the word replacers' limit. Every input starts with the kept-character modes off (fuzz build only).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/runtime_random.h"
#include "core/text_replacers.h"

namespace {

constexpr size_t kLongestEmote = 14;  // "widepeepoHappy"

void Check(bool holds) {
  if (!holds) std::abort();
}

template <class C>
void RunAll(std::basic_string_view<C> text, std::basic_string<C> (*sprocketjaw)(std::basic_string_view<C>),
            std::basic_string<C> (*randomWord)(std::basic_string_view<C>),
            std::basic_string<C> (*uwuify)(std::basic_string_view<C>),
            std::basic_string<C> (*nyaify)(std::basic_string_view<C>)) {
  const size_t n = text.size();
  // At most three words replaced, each by at most its form and the sentence marks it had.
  Check(sprocketjaw(text).size() <= n + 3 * 4 + 2);
  Check(randomWord(text).size() <= std::max(n, kLongestEmote) + 3 * kLongestEmote);
  Check(uwuify(text).size() == n);
  Check(nyaify(text).size() <= 2 * std::min(n, kUwuNyaLength));

  // Again from the same state: the same results.
  ResetKeptTextCharModes();
  RuntimeSrand(static_cast<uint32_t>(n));
  const std::basic_string<C> first = sprocketjaw(text) + randomWord(text);
  ResetKeptTextCharModes();
  RuntimeSrand(static_cast<uint32_t>(n));
  Check(sprocketjaw(text) + randomWord(text) == first);
}

void RunInput(std::string_view bytes) {
  ResetKeptTextCharModes();
  RuntimeSrand(static_cast<uint32_t>(bytes.size()));
  RunAll<char>(bytes, &SprocketjawTransformNarrow, &RandomWordTransformNarrow, &UwuifyTransformNarrow,
               &NyaifyTransformNarrow);
  std::u16string wide(bytes.size() / 2, u'\0');
  std::memcpy(wide.data(), bytes.data(), wide.size() * 2);
  RunAll<char16_t>(wide, &SprocketjawTransformWide, &RandomWordTransformWide, &UwuifyTransformWide,
                   &NyaifyTransformWide);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  RunInput(bytes);
  if (size > 1 && data[0] == 0xFF) {
    std::string repeated;
    while (repeated.size() <= 2 * kMaxWordAnalysisLength + 2) repeated += bytes.substr(1);
    RunInput(repeated);
  }
  return 0;
}
