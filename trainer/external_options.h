#pragma once
// Options that other plug-ins in the game process add to the trainer menu through the module's exports.
// The record's address is handed to those plug-ins, so its field order is part of the module's interface:
// 32 bytes on the game's 32-bit platform; on a 64-bit build the five pointers take 8 bytes each and the
// record 56 (40 + 12, rounded up to pointer alignment). Fields and order are the same on both.
#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>

struct CExternalOption {
  const char* name;         // row text, owned by the caller
  const char* description;  // row hint, or null
  bool* toggle;             // the caller's on/off byte, or null
  void (*callback)();       // run when the row acts, or null
  int* number;              // the caller's number, or null
  uint8_t hasMin;
  uint8_t hasMax;
  uint8_t padding[2];
  int32_t min;              // -1 when not given
  int32_t max;              // exclusive; -1 when not given
};
static_assert(offsetof(CExternalOption, hasMin) == 5 * sizeof(void*));
static_assert(offsetof(CExternalOption, min) == 5 * sizeof(void*) + 4);
static_assert(sizeof(void*) != 4 || sizeof(CExternalOption) == 32);
static_assert(sizeof(void*) != 8 || sizeof(CExternalOption) == 56);

// In the order added; a record keeps its address until it is removed. Every access holds the lock, which
// is recursive so that a callback run from the menu while it holds the lock may call the exports itself.
extern std::list<CExternalOption> g_ExternalOptions;
extern std::recursive_mutex g_ExternalOptionsMutex;

#if defined(_WIN32)
#define TRENNIC_EXPORT extern "C" __declspec(dllexport)
#define TRENNIC_CDECL __cdecl
#else
#define TRENNIC_EXPORT extern "C" __attribute__((visibility("default")))
#define TRENNIC_CDECL
#endif

// Ordinals 1 to 4 on the platform that has them (plugin/Trennic.def).
TRENNIC_EXPORT CExternalOption* TRENNIC_CDECL AddMenuOption(const char* name, const void* unused, bool* toggle,
                                                             void (*callback)());
TRENNIC_EXPORT CExternalOption* TRENNIC_CDECL AddMenuOptionNew(const char* name, const char* description, bool* toggle,
                                                                void (*callback)(), int* number, uint8_t hasMin,
                                                                uint8_t hasMax, int min, int max);
// Writes 230810 and 1 where the pointers point (each only when not null) and returns `version`.
TRENNIC_EXPORT int* TRENNIC_CDECL GetVelmoraVersion(int* version, int* second);
// True when a record at that address was in the list and is removed.
TRENNIC_EXPORT bool TRENNIC_CDECL RemoveMenuOption(CExternalOption* option);
