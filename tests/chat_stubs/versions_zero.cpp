// A chat library of an unknown version (every version 0) and without `last_sub`: its `init` ends at once and
// `last_message` hands out two lines, noting the third argument it was given.
#include <cstdint>
#include <cstring>

extern "C" {
int g_nStubMessageCalls = 0;
const uint8_t* g_pStubLastRecord = reinterpret_cast<const uint8_t*>(1);

uint8_t init(const char*) { return 0; }
void last_message(char* user, char* text, uint8_t* record) {
  g_pStubLastRecord = record;
  const char* lines[][2] = {{"first_viewer", "1"}, {"second_viewer", "2"}};
  if (g_nStubMessageCalls < 2) {
    std::strcpy(user, lines[g_nStubMessageCalls][0]);
    std::strcpy(text, lines[g_nStubMessageCalls][1]);
  }
  ++g_nStubMessageCalls;
}
int major_version() { return 0; }
int minor_version() { return 0; }
int patch_version() { return 0; }
}
