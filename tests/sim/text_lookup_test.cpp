// The simulated host's text lookup: a key it holds gives its text, a missing key the game's own "KEY missing" text
// in one buffer every missing key shares, and a missing key too long for the game's stack buffer counts a fault.
#include <gtest/gtest.h>

#include <string>

#include "kit/host_memory.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "sim/sim.h"
#include "tests/support/sim_fixture.h"

namespace {

class TextLookupTest : public testing_support::SimTest {
 protected:
  // The host reads the key from its own memory.
  static HostAddr Lookup(const std::string& key) {
    static HostBuffer<char[64]> buffer;
    std::snprintf(*buffer, sizeof *buffer, "%s", key.c_str());
    return kTextLookup(kTheText.Addr(), buffer.Addr());
  }
  static std::u16string TextAt(HostAddr text) { return kit::HostPtr<const char16_t>(text); }
  static int Overflows() {
    for (const sim::FaultCount& f : sim::HostFaults())
      if (std::string(f.name) == "missing text keys of 17 characters or more") return f.count;
    return 0;
  }
};

TEST_F(TextLookupTest, AMissingKeyIsWrittenAsKeyMissingAndALongOneOverrunsTheStack) {
  RunFrames(1);
  const struct {
    const char* key;
    const char16_t* text;
    int overflows;  // counted so far
  } cases[] = {
      {"M_PASS", u"MISSION PASSED!", 0},
      {"NOPE", u"NOPE missing", 0},
      {"SIXTEEN_CHARS_OK", u"SIXTEEN_CHARS_OK missing", 0},      // 16 + " missing" fills the 25 bytes
      {"SEVENTEEN_CHARS_X", u"SEVENTEEN_CHARS_X missing", 1},    // one more overruns them
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(TextAt(Lookup(c.key)), c.text);
    EXPECT_EQ(Overflows(), c.overflows);
  }
  ExpectHostFaults();

  const HostAddr first = Lookup("ONE");
  const HostAddr second = Lookup("TWO");
  EXPECT_EQ(first, second) << "one buffer for every missing key";
  EXPECT_EQ(TextAt(first), u"TWO missing");
}

}  // namespace
