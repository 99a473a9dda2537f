// Per-thread last-error code for platforms without one of their own.
#include "coord.h"

namespace {
thread_local uint32_t lastError = 0;
}

uint32_t CoordGetLastError() { return lastError; }
void CoordSetLastError(uint32_t code) { lastError = code; }
