// Reads one decimal number at the start of a field, as "%lf" does without its exponent, hex and inf/nan forms.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "internal.h"

namespace coord {
namespace {

// The nearest double to the digits and point in [begin, end).
bool ReadLongDecimal(const char* begin, const char* end, double* magnitude) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(begin, end, *magnitude, std::chars_format::fixed).ec == std::errc();
#else
    // Emscripten's libc++ has no floating-point from_chars; its strtod (musl's)
    // rounds correctly as well, and the text has no sign, exponent or locale
    // dependent character for it to read differently. Like from_chars, refuse
    // a value that overflows or underflows to zero. The limit is longer than
    // any text the console tool (1024 bytes) or the dialog (64) hands over.
    constexpr std::size_t kMaxLongDecimal = 4096;
    char text[kMaxLongDecimal + 1];
    auto size = static_cast<std::size_t>(end - begin);
    if (size > kMaxLongDecimal) return false;
    std::memcpy(text, begin, size);
    text[size] = '\0';
    *magnitude = std::strtod(text, nullptr);
    if (std::isinf(*magnitude)) return false;
    return *magnitude != 0.0 || std::strspn(text, "0.") == size;
#endif
}

}  // namespace

bool ReadDecimal(const char* begin, const char* end, double* value) {
    return ReadDecimalPrefix(begin, end, value) != nullptr;
}

const char* ReadDecimalPrefix(const char* begin, const char* end, double* value) {
    const char* p = begin;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const char* number = p;
    uint64_t mantissa = 0;
    ByteClass after;
    p = ReadDigits(p, end, &mantissa, &after);
    int wholeDigits = static_cast<int>(p - number);
    int fractionDigits = 0;
    if (after == ByteClass::Point) {
        const char* fraction = p + 1;
        p = ReadDigits(fraction, end, &mantissa, &after);
        fractionDigits = static_cast<int>(p - fraction);
    }
    int digits = wholeDigits + fractionDigits;
    if (digits == 0) return nullptr;

    // Where the digits make no exact double, from_chars finds the nearest
    // one; it takes no sign, and the span holds only digits and one point.
    double magnitude = 0.0;
    if (!ExactDecimal(mantissa, digits, fractionDigits, &magnitude) && !ReadLongDecimal(number, p, &magnitude)) {
        return nullptr;
    }
    *value = negative ? -magnitude : magnitude;
    return p;
}

}  // namespace coord
