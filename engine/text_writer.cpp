// The text writer's rare steps, kept out of the writers' hot paths.
#include "internal.h"

namespace coord {

char* TextWriter::PutAnyUnsigned(uint64_t value, size_t width, char* out) {
    char digits[20];
    size_t n = 0;
    do {
        digits[sizeof digits - ++n] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (size_t i = n; i < width; ++i) *out++ = '0';
    std::memcpy(out, digits + sizeof digits - n, n);
    return out + n;
}

}  // namespace coord
