#include "kit/files.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include <atomic>
#include <cerrno>
#include <cstdint>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kit {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::filesystem::path ResolvePath(std::string_view path) {
  std::string text(path);
  std::replace(text.begin(), text.end(), '\\', '/');
  std::filesystem::path given(text);
  std::error_code ec;
  if (std::filesystem::exists(given, ec)) return given;

  // Walk component by component; where the exact name is missing, take an entry that differs only in case.
  std::filesystem::path resolved = given.is_absolute() ? given.root_path() : std::filesystem::path();
  bool matching = true;
  for (const auto& part : given.relative_path()) {
    std::filesystem::path next = resolved / part;
    if (matching && !std::filesystem::exists(next, ec)) {
      matching = false;
      const auto dir = resolved.empty() ? std::filesystem::path(".") : resolved;
      for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (SameIgnoringCase(entry.path().filename().string(), part.string())) {
          next = resolved / entry.path().filename();
          matching = true;
          break;
        }
      }
    }
    resolved = std::move(next);
  }
  return resolved;
}

std::FILE* OpenFile(std::string_view path, const char* mode) {
  return std::fopen(ResolvePath(path).string().c_str(), mode);  // the game folder is an 8-bit path on Windows
}

bool FileExists(std::string_view path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(ResolvePath(path), ec);
}

bool DirectoryExists(std::string_view path) {
  std::error_code ec;
  return std::filesystem::is_directory(ResolvePath(path), ec);
}

bool CreateDirectory(std::string_view path) {
  std::error_code ec;
  const auto resolved = ResolvePath(path);
  std::filesystem::create_directory(resolved, ec);
  return std::filesystem::is_directory(resolved, ec);
}

bool RemoveFile(std::string_view path) {
  std::error_code ec;
  const auto resolved = ResolvePath(path);
  std::filesystem::remove(resolved, ec);
  return !std::filesystem::exists(std::filesystem::symlink_status(resolved, ec));
}

bool ReadWholeFile(std::string_view path, std::string& contents) {
  contents.clear();
  std::FILE* file = OpenFile(path, "rb");
  if (!file) return false;
  char chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) contents.append(chunk, got);
  const bool ok = !std::ferror(file);
  std::fclose(file);
  if (!ok) contents.clear();
  return ok;
}

namespace {

// fflush only hands the bytes to the system; a rename after a crash could still expose an empty file.
bool SyncToDisk(std::FILE* file) {
  if (std::fflush(file) != 0) return false;
#ifdef _WIN32
  return _commit(_fileno(file)) == 0;
#else
  return fsync(fileno(file)) == 0;
#endif
}

}  // namespace

namespace {

// A new file beside `target` under a name no other writer has: two saves of one file at once must not write
// into the same temporary file. Created exclusively, so a name taken meanwhile is never opened twice.
std::FILE* CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& temporary) {
  static std::atomic<uint32_t> counter{0};
#ifdef _WIN32
  const int process = _getpid();
#else
  const int process = static_cast<int>(getpid());
#endif
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = target;
    temporary += "." + std::to_string(process) + "-" + std::to_string(counter++) + ".tmp";
#ifdef _WIN32
    const int fd = _wopen(temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd >= 0) return _fdopen(fd, "wb");
#else
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fdopen(fd, "wb");
#endif
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

}  // namespace

bool ReplaceFileContents(std::string_view path, std::string_view contents) {
  std::filesystem::path target = ResolvePath(path);
  std::error_code ec;
  // A symbolic link stays a link: the new contents replace the file it leads to.
  if (std::filesystem::is_symlink(target, ec)) {
    target = std::filesystem::weakly_canonical(target, ec);
    if (ec) return false;
  }
  std::filesystem::path temporary;
  std::FILE* file = CreateTemporaryBeside(target, temporary);
  if (!file) return false;
  bool ok = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
  ok = SyncToDisk(file) && ok;
  ok = std::fclose(file) == 0 && ok;
  // rename replaces an existing file in one step on both platforms' std::filesystem.
  if (ok) std::filesystem::rename(temporary, target, ec);
  if (!ok || ec) {
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

std::string GetCurrentDirectory() {
  std::error_code ec;
  return std::filesystem::current_path(ec).string();
}

}  // namespace kit
