#pragma once
// Profile strings: one key of an INI file read the way the Windows profile-string service reads it
// (GetPrivateProfileStringA). The settings files that are only read, key by key, go through here.
#include <cstdint>
#include <memory>

namespace kit {

// Copies the value of `key` in `section` of `fileName` into `buffer`, or `defaultText` (its trailing blanks
// removed; none means "") when the file, the section or the key is missing. Section and key names match
// without regard to case; blanks around names and values are trimmed; a value wrapped in a pair of equal
// quotes loses them; the first matching section and the first matching key in it win; lines starting with
// ";" are comments. The text is cut to size - 1 characters and always terminated; the result is its length.
// Only the single-key form exists: a null section or key reads as missing.
uint32_t GetPrivateProfileString(const char* section, const char* key, const char* defaultText, char* buffer,
                                 uint32_t size, const char* fileName);

// One file's keys read the same way, for a loader that asks for many: the file is read once, when the
// snapshot is made, and later changes to it are not seen.
class ProfileSnapshot {
 public:
  explicit ProfileSnapshot(const char* fileName);
  ~ProfileSnapshot();
  ProfileSnapshot(const ProfileSnapshot&) = delete;
  ProfileSnapshot& operator=(const ProfileSnapshot&) = delete;
  uint32_t GetString(const char* section, const char* key, const char* defaultText, char* buffer,
                     uint32_t size) const;

 private:
  struct Keys;
  std::unique_ptr<Keys> keys_;
};

}  // namespace kit
