// Hexadecimal and decimal texts of the simulator's integer forms.
#include "coord_forms.h"
#include "internal.h"

namespace {

constexpr int32_t kMaxHexDigits = 16;

}  // namespace

char* CoordFormatHex(uint64_t value, int32_t digits, char* buffer, uint32_t length) {
    if (buffer == nullptr || digits < 1 || digits > kMaxHexDigits) {
        CoordSetLastError(COORD_ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    static const char kHexDigits[] = "0123456789ABCDEF";
    char all[kMaxHexDigits];
    for (int i = kMaxHexDigits - 1; i >= 0; --i) {
        all[i] = kHexDigits[value & 0xF];
        value >>= 4;
    }
    // Leading zeros beyond the width asked for go.
    int first = 0;
    while (first < kMaxHexDigits - digits && all[first] == '0') ++first;
    coord::TextBuilder text;
    text.Put("0x");
    text.Put(all + first, static_cast<size_t>(kMaxHexDigits - first));
    return coord::CopyOut(text, buffer, length);
}

char* CoordFormatInt64(int64_t value, char* buffer, uint32_t length) {
    if (buffer == nullptr) {
        CoordSetLastError(COORD_ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    coord::TextBuilder text;
    uint64_t magnitude = static_cast<uint64_t>(value);
    if (value < 0) {
        text.Put('-');
        // Unsigned negation, defined for INT64_MIN too.
        magnitude = 0 - magnitude;
    }
    text.PutUnsigned(magnitude, 1);
    return coord::CopyOut(text, buffer, length);
}
