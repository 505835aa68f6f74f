#pragma once
// "Options": the page's own values. Its options live with the features that read them.
#include <cstdint>

// "Add Money": the amount and its typed text (at most 8 characters, a minus allowed).
extern int32_t g_nMoneyAmount;
extern char g_szMoneyAmountText[9];
