#pragma once
// Paths in the game folder, key-by-key readers of the settings files that are only read, the trainer
// settings file and the weapon-key file, and the conversions between the module's texts and the host's.
#include <cstdint>
#include <string>

// The main settings file in the game folder: Options, Keybinds, Teleports and the control scheme's keys.
inline constexpr const char* kMainSettingsFile = "Trennic.ini";

// Weapon slot n (1 to 13) holds the key that selects the host's weapon slot n - 1; 0 is no key.
inline constexpr int kWeaponSlotCount = 13;
extern int32_t g_anWeaponSlotKeys[kWeaponSlotCount];
// The world page's traffic multiplier as typed; "1" until the player types another.
extern char g_szTrafficMultiplier[64];

// An integer read from the start of the text as strtol reads it in base 10, clamped to 32 bits as it is where
// long is 32 bits; false (value untouched) when no digits start the text.
bool ParseInt(const char* text, int32_t& value);
// A float read from the start of the text as strtof reads it; false (value untouched) when no number
// starts it. Leading blanks are skipped, and "nan", "inf" and out-of-range texts give what strtof gives.
bool ParseFloat(const char* text, float& value);
// The same for a double, as strtod reads it.
bool ParseDouble(const char* text, double& value);
// "%f": fixed notation with six decimals, in the C locale whatever the process's locale is. A float passes
// exactly, as it does through printf.
std::string FixedText(double value);

// g_szGameDirectory followed by "\".
std::string GetGameDirectory();
// The game folder followed by `name`, unchanged (it may hold "/"; the file layer takes both separators).
std::string MakeGamePath(const std::string& name);
// Whether something exists at the absolute path, as the loaders ask before reading a file.
bool SettingsFileExists(const std::string& path);

// One key through the profile-string service, from the file as a running SettingsReadScope first read it.
uint32_t ReadProfileValue(const std::string& path, const char* section, const char* key, const char* defaultText,
                          char* buffer, uint32_t size);
// While one lives, each file the readers ask is read once, however many keys they ask of it: a load reads
// hundreds. Game thread only.
class SettingsReadScope {
 public:
  SettingsReadScope();
  ~SettingsReadScope();
  SettingsReadScope(const SettingsReadScope&) = delete;
  SettingsReadScope& operator=(const SettingsReadScope&) = delete;
};

// Readers of one key through the profile-string service. An empty text (missing file, section or key, or
// an empty value) leaves the target alone; so does a text without a number at its start. Integers are read
// as strtol reads them in base 10, floats as strtof / strtod; a bool is any integer other than 0.
void IniReadOptionBool(const std::string& path, const char* key, uint8_t& target);
void IniReadOptionInt(const std::string& path, const char* key, int32_t& target);
void IniReadOptionFloat(const std::string& path, const char* key, float& target);
// Runs `toggle` once when the key holds an integer other than 0.
void IniReadOptionCall(const std::string& path, const char* key, void (*toggle)());
// The value text, or nullptr when it is empty. The text stays valid only until the next call.
const char* IniReadOptionString(const std::string& path, const char* section, const char* key);
void IniReadKeybind(const std::string& path, const char* key, int32_t& target);
// An integer from any section; a value with no leading number, or one beyond the int range, keeps the target.
void ReadIniIntIfPresent(const std::string& path, const char* key, int32_t& target, const char* section);
void IniReadTrainerInt(const std::string& path, const char* key, int32_t& target);
void IniReadTrainerBool(const std::string& path, const char* key, uint8_t& target);
void IniReadTrainerFloat(const std::string& path, const char* key, float& target);
void IniReadTrainerDouble(const std::string& path, const char* key, double& target);

// A menu height read from a hand-edited file, held where the menu's frame stays cheap and its sums in range.
int32_t BoundLoadedMenuHeight(int32_t height);

// NumberWeaponSelect.ini, section NumberWeaponSelect: weaponSlot1 to weaponSlot13.
void SaveNumberWeaponSelect();

// The texts the savers write: a decimal integer, and "1" or "0".
std::string IntText(int32_t value);
std::string BoolText(uint8_t value);

// One 16-bit unit per byte, each byte's own value (0 to 255).
std::u16string WidenText(const char* text);
// The low byte of every 16-bit unit up to the terminating zero.
std::string NarrowFromWide(const char16_t* text);
