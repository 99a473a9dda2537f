// Where formatted text goes: the caller's buffer or the process-wide fallback buffer.
#include <cstring>

#include "coord.h"
#include "internal.h"

namespace coord {
namespace {

constexpr uint32_t kFallbackLength = 260;
constexpr uint32_t kSmallestAngleBuffer = 16;

// Valid until the next formatter call with a null buffer.
char fallbackBuffer[kFallbackLength];

}  // namespace

bool SelectAngleOutput(char** buffer, uint32_t* length) {
    if (*buffer == nullptr) {
        *buffer = fallbackBuffer;
        *length = kFallbackLength;
        return true;
    }
    if (*length < kSmallestAngleBuffer) {
        CoordSetLastError(COORD_ERROR_INSUFFICIENT_BUFFER);
        return false;
    }
    return true;
}

char* CopyOut(const char* text, const char* end, char* buffer, uint32_t length) {
    if (end == nullptr) return nullptr;
    auto size = static_cast<uint32_t>(end - text);
    if (size + 1 > length) {
        CoordSetLastError(COORD_ERROR_INSUFFICIENT_BUFFER);
        return nullptr;
    }
    std::memcpy(buffer, text, size);
    buffer[size] = '\0';
    return buffer;
}

}  // namespace coord
