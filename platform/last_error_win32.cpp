// The engine's last-error code is the Windows thread's own.
#include <windows.h>

#include "coord.h"

uint32_t CoordGetLastError() { return GetLastError(); }
void CoordSetLastError(uint32_t code) { SetLastError(code); }
