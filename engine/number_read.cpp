// Reads one decimal number at the start of a field, as "%lf" does without its exponent, hex and inf/nan forms.
#include <charconv>
#include <system_error>

#include "internal.h"

namespace coord {
namespace {

const char* SkipDigits(const char* p, const char* end) {
    while (p != end && *p >= '0' && *p <= '9') ++p;
    return p;
}

}  // namespace

bool ReadDecimal(const char* begin, const char* end, double* value) {
    const char* p = begin;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const char* number = p;
    p = SkipDigits(p, end);
    bool hasDigits = p != number;
    if (p != end && *p == '.') {
        const char* fraction = p + 1;
        p = SkipDigits(fraction, end);
        hasDigits = hasDigits || p != fraction;
    }
    if (!hasDigits) return false;

    // from_chars takes no sign; the span holds only digits and one point,
    // and at most 259 of them, so the value is always in range.
    double magnitude = 0.0;
    if (std::from_chars(number, p, magnitude, std::chars_format::fixed).ec != std::errc()) return false;
    *value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace coord
