#include "core/input.h"

void ProcessInputAndMenu() {}
