#pragma once
// TRENNIC_ASAN is 1 in a build under AddressSanitizer, by either compiler (gcc says so with __SANITIZE_ADDRESS__,
// clang through __has_feature), with LeakSanitizer's interface at hand.
#if defined(__SANITIZE_ADDRESS__)
#define TRENNIC_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRENNIC_ASAN 1
#endif
#endif

#ifdef TRENNIC_ASAN
#include <sanitizer/lsan_interface.h>
#endif
