// Hexadecimal and decimal texts of the simulator's integer forms.
#include "coord_forms.h"
#include "coord_write.h"
#include "internal.h"

namespace {

constexpr int32_t kMaxHexDigits = 16;

}  // namespace

char* CoordWriteHex(uint64_t value, int32_t digits, char* out) {
    if (digits < 1 || digits > kMaxHexDigits) {
        CoordSetLastError(COORD_ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    coord::TextWriter text(out);
    text.Put("0x");
    // The high half only when it has digits to show or the width asks for it.
    auto high = static_cast<uint32_t>(value >> 32);
    if (high != 0 || digits > 8) {
        text.PutHex(high, digits > 8 ? static_cast<size_t>(digits - 8) : 1);
        text.PutHex(static_cast<uint32_t>(value), 8);
    } else {
        text.PutHex(static_cast<uint32_t>(value), static_cast<size_t>(digits));
    }
    return text.End();
}

char* CoordWriteInt64(int64_t value, char* out) {
    coord::TextWriter text(out);
    uint64_t magnitude = static_cast<uint64_t>(value);
    if (value < 0) {
        text.Put('-');
        // Unsigned negation, defined for INT64_MIN too.
        magnitude = 0 - magnitude;
    }
    text.PutUnsigned(magnitude, 1);
    return text.End();
}

char* CoordFormatHex(uint64_t value, int32_t digits, char* buffer, uint32_t length) {
    return coord::FormatInto([&](char* out) { return CoordWriteHex(value, digits, out); }, buffer, length);
}

char* CoordFormatInt64(int64_t value, char* buffer, uint32_t length) {
    return coord::FormatInto([value](char* out) { return CoordWriteInt64(value, out); }, buffer, length);
}
