// Installing a module routine at a site is checked by the compiler: each WRONG_* case must not compile, and
// with none of them defined the file compiles (so a failure is the case's own). Built by ctest, not linked.
#include "kit/code_writer.h"

constexpr HostSite<ThisCall<int16_t(HostAddr pad)>> kProbePadSite{0x400000, "ProbePadSite", kSimChoice};
constexpr HostSite<void(float x, float y)> kProbePrintSite{0x400010, "ProbePrintSite", kSimChoice};

int16_t KIT_THISCALL PadQuery(HostAddr) { return 0; }
int16_t PlainPadQuery(HostAddr) { return 0; }
void Print(float, float) {}
void PrintDouble(double, float) {}

void InstallAll() {
  kit::InstallCall(kProbePadSite, &PadQuery);
  kit::InstallCall(kProbePrintSite, &Print);
#if defined(WRONG_SIGNATURE)
  kit::InstallCall(kProbePrintSite, &PrintDouble);
#elif defined(WRONG_RESULT)
  kit::InstallCall(kProbePadSite, &Print);
#elif defined(WRONG_CONVENTION)  // only the 32-bit Windows build has conventions to tell apart
  kit::InstallCall(kProbePadSite, &PlainPadQuery);
#endif
}

// A jump site whose resume address is not right after its displaced bytes does not compile either.
#if defined(WRONG_RESUME)
constexpr HostJumpSite<void()> kBadJump{0x400020, "BadJump", kSimChoice, 0x400030, {0x90, 0x90, 0x90, 0x90, 0x90}, kSimChoice};
#endif
