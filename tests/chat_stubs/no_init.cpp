// A chat library that lacks `init`: the module must refuse it.
#include <cstdint>

extern "C" void last_message(char* user, char* text, uint8_t*) { user[0] = text[0] = '\0'; }
extern "C" int major_version() { return 2; }
