#pragma once
// The four word replacers of the text effects, each a pair of twins: wide for the host's texts (results in host
// memory, which the host keeps reading), narrow for the module's own. Each twin has its own cache and, for the
// two word replacers, its own formatting-code mode. A result once handed out stays valid and unchanged until the
// program ends; the same text asked again gives the same result, random picks included.
#include <string>
#include <string_view>

#include "kit/host_memory.h"

// The gates: null (0) unless the replacer's switch is on and the text starts with a character other than the
// terminator and a space; otherwise the cached result.
HostAddr SprocketjawTextWide(HostAddr text);
const char* SprocketjawTextNarrow(const char* text);
HostAddr RandomWordTextWide(HostAddr text);
const char* RandomWordTextNarrow(const char* text);
HostAddr UwuifyTextWide(HostAddr text);
const char* UwuifyTextNarrow(const char* text);
HostAddr NyaifyTextWide(HostAddr text);
const char* NyaifyTextNarrow(const char* text);

// The cache lookups: an earlier result for the same text, or the transform's, kept from then on.
HostAddr SprocketjawCachedWide(HostAddr text);
const char* SprocketjawCachedNarrow(const char* text);
HostAddr RandomWordCachedWide(HostAddr text);
const char* RandomWordCachedNarrow(const char* text);
HostAddr UwuifyCachedWide(HostAddr text);
const char* UwuifyCachedNarrow(const char* text);
HostAddr NyaifyCachedWide(HostAddr text);
const char* NyaifyCachedNarrow(const char* text);

// The transforms themselves. The two word replacers draw from the runtime's generator and follow, and leave,
// their twin's formatting-code mode; a text longer than kMaxWordAnalysisLength is left as it is.
inline constexpr size_t kMaxWordAnalysisLength = 8192;
std::u16string SprocketjawTransformWide(std::u16string_view text);
std::string SprocketjawTransformNarrow(std::string_view text);
std::u16string RandomWordTransformWide(std::u16string_view text);
std::string RandomWordTransformNarrow(std::string_view text);
// Uwuify and Nyaify look at the first kUwuNyaLength characters only (Uwuify keeps the rest, Nyaify drops it).
inline constexpr size_t kUwuNyaLength = 513;
std::u16string UwuifyTransformWide(std::u16string_view text);
std::string UwuifyTransformNarrow(std::string_view text);
std::u16string NyaifyTransformWide(std::u16string_view text);
std::string NyaifyTransformNarrow(std::string_view text);

// The kept-character test of the word analysis: capitals, quotes and sentence marks, and everything between two
// '~' (a colour code), each with its own mode that lasts from one text to the next. The plain ones serve the
// Sprocketjaw replacer, the B ones the random-word replacer; the wide ones look at the low byte.
bool IsKeptTextCharWide(char16_t c);
bool IsKeptTextCharWideB(char16_t c);
bool IsKeptTextCharNarrow(char c);
bool IsKeptTextCharNarrowB(char c);
bool IsSentencePunctuation(char c);
bool IsInterfaceWordWide(std::u16string_view text);
bool IsInterfaceWordNarrow(std::string_view text);
// One of the 12 emote words, entry rand() % 12 of the runtime's generator.
std::u16string_view PickRandomWordWide();
std::string_view PickRandomWordNarrow();

// A copy of a wide text in host memory that is never freed (the host keeps the texts it is handed).
HostAddr KeepWideText(std::u16string_view text);

#ifdef TRENNIC_FUZZ_BUILD
// Every input of the fuzz targets starts with the four modes off, so that a crash replays from its input alone.
void ResetKeptTextCharModes();
#endif
