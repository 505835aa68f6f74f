#include "kit/files.h"

#include <algorithm>
#include <system_error>

#include <atomic>
#include <cerrno>
#include <cstdint>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
// The kit's own names, not the API's narrow/wide macros.
#undef CreateDirectory
#undef GetCurrentDirectory
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kit {
namespace {

// Letters A to Z only, as the game's file system compares names; other bytes (the code page's letters) as they are.
template <class C>
bool SameIgnoringCase(std::basic_string_view<C> a, std::basic_string_view<C> b) {
  const auto lower = [](C c) { return c >= 'A' && c <= 'Z' ? static_cast<C>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](C x, C y) { return lower(x) == lower(y); });
}

}  // namespace

std::filesystem::path NativePath(std::string_view path) {
#ifdef _WIN32
  // Widened from the ANSI code page, as the system's narrow calls read it: std::filesystem's own narrow form is
  // UTF-8, which turns a folder with letters outside ASCII into one that does not exist. A double-byte code
  // page's second bytes may be 0x5C, so nothing is looked at before the text is wide.
  const int size = ::MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), wide.data(), size);
  return std::filesystem::path(wide);
#else
  std::string text(path);
  std::replace(text.begin(), text.end(), '\\', '/');
  return std::filesystem::path(text);
#endif
}

std::filesystem::path ResolvePath(std::string_view path) {
  const std::filesystem::path given = NativePath(path);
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
        if (SameIgnoringCase<std::filesystem::path::value_type>(entry.path().filename().native(), part.native())) {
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
#ifdef _WIN32
  const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
  return ::_wfopen(ResolvePath(path).c_str(), wideMode.c_str());
#else
  return std::fopen(ResolvePath(path).c_str(), mode);
#endif
}

bool FileExists(std::string_view path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(ResolvePath(path), ec);
}

bool IsSpecialFile(std::string_view path) {
  std::error_code ec;
  const std::filesystem::file_type type = std::filesystem::status(ResolvePath(path), ec).type();
  return type != std::filesystem::file_type::none && type != std::filesystem::file_type::not_found &&
         type != std::filesystem::file_type::regular && type != std::filesystem::file_type::directory;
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
#ifdef _WIN32
  // In the ANSI code page, as the profile-string reader and every narrow system call take the paths built from it.
  std::string directory(::GetCurrentDirectoryA(0, nullptr), '\0');
  directory.resize(::GetCurrentDirectoryA(static_cast<DWORD>(directory.size()), directory.data()));
  return directory;
#else
  std::error_code ec;
  return std::filesystem::current_path(ec).string();
#endif
}

}  // namespace kit
