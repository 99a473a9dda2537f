// Fuzz target: the angle formatters and the simulator encodings on any double, digits, style, kind and buffer length.
// Input: x and y as 8 raw bytes each (any bit pattern, NaN and infinities
// included), then digits, style and kind as 4 bytes each, the buffer length
// as 2 bytes and a flags byte (bit 0: also try the fallback buffer; bit 1:
// read x's bytes as a signed 32.32 fixed-point number instead, which keeps
// it in the range the notations print; the other bits: the lead byte of the
// three notations side by side). Missing bytes read as zero.
#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <string>
#include <utility>

#include "coord.h"
#include "coord_write.h"
#include "fuzz_support.h"

namespace {

constexpr uint32_t kUntouched = 0xC0FFEE;
constexpr char kFill = '\xA5';
constexpr uint32_t kLargeBuffer = 256;
// Whole degrees go into the texts as an int.
constexpr double kIntMax = 2147483647.0;

using Formatter = char* (*)(double, int32_t, char*, uint32_t);
enum class Layout { Dms, Dm, Deg };

struct Notation {
    const char* name;
    Formatter format;
    Layout layout;
    double unit;  // degrees in one unit of the last field
};

const Notation kNotations[] = {
    {"dms", CoordFormatDms, Layout::Dms, 1.0 / 3600.0},
    {"dm", CoordFormatDm, Layout::Dm, 1.0 / 60.0},
    {"deg", CoordFormatDeg, Layout::Deg, 1.0},
};

// Digits outside 0..17 format as the nearer end.
int FormatDigits(int32_t digits) { return digits < 0 ? 0 : digits > 17 ? 17 : digits; }

// Walks a text against the layout of one notation.
class Cursor {
public:
    explicit Cursor(const char* text) : p_(text) {}

    bool Char(char c) {
        if (*p_ != c) return false;
        ++p_;
        return true;
    }
    bool Text(const char* s) {
        while (*s) {
            if (!Char(*s++)) return false;
        }
        return true;
    }
    // A run of digits: its length, and its value in *value (saturating).
    std::size_t Digits(uint64_t* value) {
        std::size_t n = 0;
        *value = 0;
        for (; *p_ >= '0' && *p_ <= '9'; ++p_, ++n) {
            if (*value < UINT64_MAX / 100) *value = *value * 10 + static_cast<uint64_t>(*p_ - '0');
        }
        return n;
    }
    // Whole degrees: at least three digits, zero-filled only to three, an int.
    bool Degrees() {
        const char* start = p_;
        uint64_t value;
        std::size_t n = Digits(&value);
        return n >= 3 && (n == 3 || *start != '0') && value <= static_cast<uint64_t>(kIntMax);
    }
    // Whole minutes in the degrees-minutes-seconds notation: two digits, below 60.
    bool Minutes() {
        uint64_t value;
        return Digits(&value) == 2 && value < 60;
    }
    // The sexagesimal last field: below 60; two integer digits and exactly
    // digits decimals, or with 0 digits one or two digits and no point.
    bool Remainder(int digits) {
        const char* start = p_;
        uint64_t value;
        std::size_t n = Digits(&value);
        if (value >= 60) return false;
        if (digits == 0) return n == 1 || (n == 2 && *start != '0');
        return n == 2 && Decimals(digits);
    }
    bool Decimals(int digits) {
        uint64_t value;
        return Char('.') && Digits(&value) == static_cast<std::size_t>(digits);
    }
    bool AtEnd() const { return *p_ == '\0'; }

private:
    const char* p_;
};

bool HasLayout(const char* text, Layout layout, int digits) {
    Cursor c(text + 1);  // the prefix is checked on its own
    switch (layout) {
        case Layout::Dms:
            return c.Degrees() && c.Text("* ") && c.Minutes() && c.Text("' ") && c.Remainder(digits) && c.Char('"') &&
                   c.AtEnd();
        case Layout::Dm:
            return c.Degrees() && c.Text("* ") && c.Remainder(digits) && c.Char('\'') && c.AtEnd();
        case Layout::Deg:
            return c.Degrees() && (digits == 0 || c.Decimals(digits)) && c.Char('*') && c.AtEnd();
    }
    return false;
}

// The prefix of a style's row: the first for x > 0, the second otherwise.
// The rows for styles outside 0..2 are left open, but must still tell the
// sign.
bool HasPrefix(char prefix, double x, int32_t style) {
    static const char kRows[3][2] = {{'N', 'S'}, {'E', 'W'}, {'+', '-'}};
    const int column = x > 0.0 ? 0 : 1;
    if (style >= Latitude && style <= Signed) return prefix == kRows[style][column];
    for (const auto& row : kRows) {
        if (prefix == row[column]) return true;
    }
    return false;
}

// The text reads back, through the parser, as x to within half a unit of
// its last digit. On top of that comes the double arithmetic of the
// formatter and the parser: a few rounding steps on values below 61
// (minutes and seconds turned into degrees, about 2^-52 each) and one on
// the result (half its ulp). A carry does not widen the bound: a remainder
// printed as the next whole unit was within half a unit of it.
void CheckParsesBack(const Notation& n, const char* text, double x, int digits) {
    double back = 99.0;
    FUZZ_CHECK(CoordParse(text, INFINITY, &back) == 1, "%s text \"%s\" of %a does not parse", n.name, text, x);
    const double half = 0.5 * std::pow(10.0, -digits) * n.unit;
    const double bound = half * (1.0 + 1e-9) + (std::fabs(x) + 8.0) * 0x1p-52;
    FUZZ_CHECK(std::fabs(back - x) <= bound, "%s text \"%s\" of %a (%.17g) reads %.17g, off by %g > %g", n.name,
               text, x, x, back, std::fabs(back - x), bound);
    FUZZ_CHECK(std::signbit(back) == !(x > 0.0), "%s text \"%s\" of %a reads %.17g", n.name, text, x, back);
}

// Decimal degrees are std::to_chars's fixed text of |x|, zero-filled to
// three whole digits: an exact reference for the rounding.
void CheckDegreesText(const char* text, double x, int digits) {
    char fixed[400];
    const auto result = std::to_chars(fixed, fixed + sizeof fixed, std::fabs(x), std::chars_format::fixed, digits);
    std::string expected(fixed, result.ptr);
    const std::size_t whole = std::min(expected.find('.'), expected.size());
    if (whole < 3) expected.insert(0, 3 - whole, '0');
    expected += '*';
    FUZZ_CHECK(expected == text + 1, "deg of %a (%.17g) at %d digits: \"%s\", to_chars gives \"%s\"", x, x, digits, text,
               expected.c_str());
}

void CheckNotation(const Notation& n, double x, int32_t style, int digits, uint32_t length, bool fallback) {
    auto large = ExactBlock(kLargeBuffer, kFill);
    CoordSetLastError(kUntouched);
    const char* text = n.format(x, style, large.get(), kLargeBuffer);
    const uint32_t error = CoordGetLastError();
    if (text == nullptr) {
        FUZZ_CHECK(error == COORD_ERROR_INVALID_PARAMETER, "%s refused %a with last error %u", n.name, x, error);
        FUZZ_CHECK(!(std::fabs(x) < kIntMax), "%s refused %a (%.17g) at %d digits", n.name, x, x, digits);
    } else {
        FUZZ_CHECK(text == large.get(), "%s did not return the caller's buffer", n.name);
        FUZZ_CHECK(error == kUntouched, "%s success set the last error to %u", n.name, error);
        FUZZ_CHECK(strnlen(text, kLargeBuffer) < 64, "%s text not terminated within 64 bytes", n.name);
        FUZZ_CHECK(HasPrefix(text[0], x, style) && HasLayout(text, n.layout, digits),
                   "%s of %a (%.17g) style %d digits %d: \"%s\"", n.name, x, x, style, digits, text);
        CheckParsesBack(n, text, x, digits);
        if (n.layout == Layout::Deg) CheckDegreesText(text, x, digits);
        auto again = ExactBlock(kLargeBuffer, kFill);
        FUZZ_CHECK(n.format(x, style, again.get(), kLargeBuffer) != nullptr &&
                       std::memcmp(again.get(), large.get(), kLargeBuffer) == 0,
                   "%s of %a: second call differs", n.name, x);
    }

    // The fuzzed length, in a block of exactly that size.
    auto small = ExactBlock(length, kFill);
    CoordSetLastError(kUntouched);
    const char* cut = n.format(x, style, small.get(), length);
    const uint32_t cutError = CoordGetLastError();
    if (length < 16) {
        FUZZ_CHECK(cut == nullptr && cutError == COORD_ERROR_INSUFFICIENT_BUFFER, "%s accepted %u bytes", n.name,
                   length);
        for (uint32_t i = 0; i < length; ++i) FUZZ_CHECK(small[i] == kFill, "%s refusal wrote byte %u", n.name, i);
    } else if (text == nullptr) {
        FUZZ_CHECK(cut == nullptr && cutError == COORD_ERROR_INVALID_PARAMETER,
                   "%s of %a into %u bytes: a refused value", n.name, x, length);
    } else if (cut != nullptr) {
        // A text may be cut to fit, but a complete text may not be cut.
        const std::size_t size = strnlen(cut, length);
        FUZZ_CHECK(cut == small.get() && size < length, "%s into %u bytes: not terminated", n.name, length);
        FUZZ_CHECK(std::strncmp(cut, text, size) == 0 && (size == std::strlen(text) || size + 1 == length),
                   "%s into %u bytes: \"%s\" instead of \"%s\"", n.name, length, cut, text);
    } else {
        FUZZ_CHECK(cutError == COORD_ERROR_INSUFFICIENT_BUFFER && std::strlen(text) + 1 > length,
                   "%s refused %u bytes for \"%s\" with last error %u", n.name, length, text, cutError);
    }

    if (fallback) {
        const char* first = n.format(x, style, nullptr, length);
        const char* second = n.format(x, style, nullptr, 0);
        FUZZ_CHECK(first == second, "%s: the fallback buffer moved", n.name);
        FUZZ_CHECK(text == nullptr ? first == nullptr : first != nullptr && std::strcmp(first, text) == 0,
                   "%s: the fallback text differs", n.name);
    }
}

void CheckKind(double x, int32_t kind, uint32_t length) {
    auto buffer = ExactBlock(length, kFill);
    CoordSetLastError(kUntouched);
    const char* text = CoordFormat(x, kind, buffer.get(), length);
    const uint32_t error = CoordGetLastError();
    if (kind < CoordKindDms || kind > CoordKindDeg) {
        FUZZ_CHECK(text == nullptr && error == kUntouched, "kind %d gave a text or an error", kind);
        return;
    }
    auto direct = ExactBlock(length, kFill);
    CoordSetLastError(kUntouched);
    const char* expected = kNotations[kind - 1].format(x, Signed, direct.get(), length);
    FUZZ_CHECK((text == nullptr) == (expected == nullptr) && error == CoordGetLastError() &&
                   std::memcmp(buffer.get(), direct.get(), length) == 0,
               "kind %d differs from its formatter", kind);
}

struct Encoding {
    const char* name;
    int64_t (*value)(double);
    char* (*format)(double, char*, uint32_t);
    long double scale;  // the exact scale, not the double the engine uses
};

const Encoding kEncodings[] = {
    {"sif48", CoordSif48Value, CoordFormatSif48, 10001750.0L / 90.0L * 4294967296.0L},
    {"angl48", CoordAngl48Value, CoordFormatAngl48, 18446744073709551616.0L / 360.0L},
};

constexpr long double kTwo63 = 9223372036854775808.0L;

// |z| is safely inside the signed 64-bit range, whatever the engine's
// double rounding; beyond the second limit it is safely outside.
bool SafelyInside(long double z) { return std::fabs(z) < kTwo63 / 2; }
bool SafelyOutside(long double z) { return !(std::fabs(z) < kTwo63 * (1.0L + 0x1p-40L)); }

void CheckEncodingValue(const Encoding& e, double x) {
    const long double z = x * e.scale;
    const int64_t v = e.value(x);
    if (SafelyOutside(z)) {
        FUZZ_CHECK(v == INT64_MIN, "%s of %a: %" PRId64 " for a value outside 64 bits", e.name, x, v);
    } else if (SafelyInside(z)) {
        // Two roundings of the double product plus the truncation.
        const long double off = std::fabs(static_cast<long double>(v) - z);
        FUZZ_CHECK(off <= 1.0L + std::fabs(z) * 0x1p-50L, "%s of %a: %" PRId64 ", %Lg from %Lg", e.name, x, v, off,
                   z);
        FUZZ_CHECK(v == 0 || (v < 0) == (x < 0), "%s of %a: %" PRId64 " has the wrong sign", e.name, x, v);
    }
}

void CheckEncodingText(const Encoding& e, double x, uint32_t length) {
    const uint64_t bits = static_cast<uint64_t>(e.value(x));
    char expected[32];
    std::snprintf(expected, sizeof expected, "0%08Xh, 0%04Xh", static_cast<unsigned>(bits >> 32),
                  static_cast<unsigned>((bits >> 16) & 0xFFFF));

    auto buffer = ExactBlock(kCoordPairTextSize, kFill);
    CoordSetLastError(kUntouched);
    const char* text = e.format(x, buffer.get(), kCoordPairTextSize);
    FUZZ_CHECK(text == buffer.get() && std::strcmp(text, expected) == 0 && CoordGetLastError() == kUntouched,
               "%s of %a: \"%s\", expected \"%s\"", e.name, x, text ? text : "(null)", expected);

    auto small = ExactBlock(length, kFill);
    CoordSetLastError(kUntouched);
    text = e.format(x, small.get(), length);
    if (length < kCoordPairTextSize) {
        FUZZ_CHECK(text == nullptr && CoordGetLastError() == COORD_ERROR_INSUFFICIENT_BUFFER,
                   "%s accepted %u bytes", e.name, length);
    } else {
        FUZZ_CHECK(text == small.get() && std::strcmp(text, expected) == 0, "%s into %u bytes", e.name, length);
    }
    CoordSetLastError(kUntouched);
    FUZZ_CHECK(e.format(x, nullptr, length) == nullptr && CoordGetLastError() == COORD_ERROR_INVALID_PARAMETER,
               "%s accepted a null buffer", e.name);
}

// Scaling by a positive constant and truncating keep the order.
void CheckEncodingOrder(const Encoding& e, double x, double y) {
    if (!(SafelyInside(x * e.scale) && SafelyInside(y * e.scale))) return;
    if (y < x) std::swap(x, y);
    FUZZ_CHECK(e.value(x) <= e.value(y), "%s: %a < %a but %" PRId64 " > %" PRId64, e.name, x, y, e.value(x),
               e.value(y));
}

}  // namespace

// The three notations side by side are the three texts, each after its lead;
// one that cannot show x keeps its lead alone.
void CheckSideBySide(double x, int32_t style, char lead) {
    std::string expected;
    for (const Notation& n : kNotations) {
        char buffer[kLargeBuffer];
        const char* text = n.format(x, style, buffer, sizeof buffer);
        expected += lead;
        if (text != nullptr) expected += text;
    }
    char out[3 * kCoordMaxText];
    const char* end = CoordWriteNotations(x, style, lead, out);
    FUZZ_CHECK(std::string(out, static_cast<std::size_t>(end - out)) == expected,
               "side by side, x %a style %d: not the three texts", x, style);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const uint64_t xBits = in.Take<uint64_t>();
    const double y = in.Take<double>();
    const int32_t digits = in.Take<int32_t>();
    const int32_t style = in.Take<int32_t>();
    const int32_t kind = in.Take<int32_t>();
    const uint32_t length = in.Take<uint16_t>();
    const uint8_t flags = in.Take<uint8_t>();
    const bool fallback = (flags & 1) != 0;
    double x;
    if (flags & 2) {
        x = std::ldexp(static_cast<double>(static_cast<int64_t>(xBits)), -32);
    } else {
        std::memcpy(&x, &xBits, sizeof x);
    }

    CoordSetDigits(digits);
    FUZZ_CHECK(CoordSetDigits(digits) == digits, "the digits did not stay %d", digits);
    for (const Notation& n : kNotations) CheckNotation(n, x, style, FormatDigits(digits), length, fallback);
    CheckKind(x, kind, length);
    CheckSideBySide(x, style, static_cast<char>(flags >> 2));
    for (const Encoding& e : kEncodings) {
        CheckEncodingValue(e, x);
        CheckEncodingText(e, x, length);
        CheckEncodingOrder(e, x, y);
    }
    return 0;
}
