// Installing a module routine at a site is checked by the compiler: each WRONG_* case must not compile, and
// with none of them defined the file compiles (so a failure is the case's own). Built by ctest, not linked.
#include "kit/code_writer.h"

constexpr HostSite<ThisCall<bool(HostAddr pad)>> kProbePadSite{0x400000, "ProbePadSite", kSimChoice};
constexpr HostSite<void(float x, float y)> kProbePrintSite{0x400010, "ProbePrintSite", kSimChoice};

bool KIT_THISCALL PadQuery(HostAddr) { return false; }
bool PlainPadQuery(HostAddr) { return false; }
int16_t KIT_THISCALL WordPadQuery(HostAddr) { return 0; }
void Print(float, float) {}
void PrintDouble(double, float) {}

void InstallAll() {
  kit::InstallCall(kProbePadSite, &PadQuery);
  kit::InstallCall(kProbePrintSite, &Print);
#if defined(WRONG_SIGNATURE)
  kit::InstallCall(kProbePrintSite, &PrintDouble);
#elif defined(WRONG_RESULT)
  kit::InstallCall(kProbePadSite, &Print);
#elif defined(WRONG_WIDTH)  // a 16-bit answer where the game's callers read AL alone
  kit::InstallCall(kProbePadSite, &WordPadQuery);
#elif defined(WRONG_CONVENTION)  // only the 32-bit Windows build has conventions to tell apart
  kit::InstallCall(kProbePadSite, &PlainPadQuery);
#endif
}

// A jump site whose resume address is not right after its displaced bytes does not compile either.
#if defined(WRONG_RESUME)
constexpr HostJumpSite<void()> kBadJump{0x400020, "BadJump", kSimChoice, 0x400030, {0x90, 0x90, 0x90, 0x90, 0x90}, kSimChoice};
#endif
