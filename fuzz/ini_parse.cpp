// The INI parser on arbitrary bytes, and load -> save -> load giving back the same document; the
// profile-string reader on the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/ini_file.h"
#include "fuzz/ini_text.h"
#include "fuzz/scratch_folder.h"
#include "kit/files.h"
#include "kit/profile_string.h"

namespace {

std::string g_Folder;

std::string PathOf(const char* name) { return g_Folder + "/" + name; }

bool WriteBytes(const std::string& path, std::string_view bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && ok;
}

std::string ReadBytes(const std::string& path) {
  std::string bytes;
  kit::ReadWholeFile(path, bytes);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_Folder = fuzz_support::MakeScratchFolder("ini-fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string in = PathOf("in.ini"), first = PathOf("first.ini"), second = PathOf("second.ini");
  if (!WriteBytes(in, input)) std::abort();

  // The reader's answer always fits its buffer and is terminated where its length says.
  char buffer[256];
  for (const uint32_t bufferSize : {1u, 8u, 256u}) {
    const uint32_t length = kit::GetPrivateProfileString("A", "x", "default  ", buffer, bufferSize, in.c_str());
    if (length >= bufferSize || buffer[length] != '\0') std::abort();
  }

  CIniFile document(in, true);
  document.GetString("a", "");
  if (!document.Save(first)) std::abort();
  const std::string saved = ReadBytes(first);

  // The written form: lines of at most 255 characters, each ending in CR LF, none empty.
  size_t lineStart = 0;
  for (size_t i = 0; i < saved.size(); ++i) {
    if (saved[i] != '\n') continue;
    if (i == 0 || saved[i - 1] != '\r' || i - 1 == lineStart || i - 1 - lineStart > 255) std::abort();
    lineStart = i + 1;
  }
  if (lineStart != saved.size()) std::abort();

  if (fuzz_support::HasUnwritableKey(input)) return 0;
  CIniFile reloaded(first, true);
  if (!reloaded.Save(second)) std::abort();
  if (ReadBytes(second) != saved) std::abort();
  return 0;
}
