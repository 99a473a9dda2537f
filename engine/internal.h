// Helpers shared by the engine's source files; not part of the public interface.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "coord_position.h"
#include "coord_write.h"
#include "text_writer.h"

namespace coord {

// Fixed character classes of coordinate text: no locale, bytes above 127
// are ordinary text.
constexpr bool IsWhitespace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

constexpr char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// 0xB0 is the degree sign of the Windows ANSI code page, which edit fields
// hand over as typed.
constexpr bool IsSeparator(char c) {
    return c == ':' || c == '*' || c == '\'' || c == '"' || static_cast<unsigned char>(c) == 0xB0 ||
           IsWhitespace(c);
}

// +1 for N and E, -1 for S and W, 0 for anything else (c upper-cased).
constexpr int32_t HemisphereSign(char c) {
    if (c == 'N' || c == 'E') return 1;
    if (c == 'S' || c == 'W') return -1;
    return 0;
}

constexpr bool IsLatitudeLetter(char c) { return c == 'N' || c == 'S'; }

// What the strict readers need to know of a byte, one lookup each. The
// classes that part fields (separators, marks, the end) come last, so that
// one comparison tells them.
enum class ByteClass : uint8_t {
    Text,        // any other byte: part of a field
    Point,       // the decimal point
    Hemisphere,  // N, E, S or W in either case
    Separator,   // IsSeparator
    MarkLead,    // may start a UTF-8 mark (MarkLength)
    End,         // no byte's class: where a reader stands at the text's end
};

constexpr ByteClass ClassOf(char c) {
    if (c == '.') return ByteClass::Point;
    if (IsSeparator(c)) return ByteClass::Separator;
    if (c == '\xC2' || c == '\xE2') return ByteClass::MarkLead;
    if (HemisphereSign(ToUpper(c)) != 0) return ByteClass::Hemisphere;
    return ByteClass::Text;
}

// f(c) for every byte c, made at compile time: one lookup a byte.
template <typename T, typename F>
constexpr std::array<T, 256> ByteTable(F f) {
    std::array<T, 256> table{};
    for (int i = 0; i < 256; ++i) table[static_cast<size_t>(i)] = f(static_cast<char>(i));
    return table;
}

inline constexpr std::array<ByteClass, 256> kByteClasses = ByteTable<ByteClass>(ClassOf);

inline ByteClass Class(char c) { return kByteClasses[static_cast<unsigned char>(c)]; }

inline bool IsHemisphere(char c) { return Class(c) == ByteClass::Hemisphere; }

// The length of the UTF-8 mark at p (before end, p != end): 2 for the degree
// sign and the masculine ordinal, 3 for the prime, the double prime and the
// right quotation marks; 0 for any other text.
inline size_t MarkLength(const char* p, const char* end) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(p);
    auto room = end - p;
    if (bytes[0] == 0xC2) return room >= 2 && (bytes[1] == 0xB0 || bytes[1] == 0xBA) ? 2 : 0;
    if (bytes[0] != 0xE2 || room < 3 || bytes[1] != 0x80) return 0;
    switch (bytes[2]) {
        case 0xB2: case 0x99: case 0xB3: case 0x9D: return 3;
        default: return 0;
    }
}

// The length of the separator at p (before end, p != end): 1 for a separator
// byte, 2 or 3 for a UTF-8 mark, 0 for any other text.
inline size_t SeparatorLength(const char* p, const char* end) {
    ByteClass byteClass = Class(*p);
    if (byteClass == ByteClass::Separator) return 1;
    if (byteClass != ByteClass::MarkLead) return 0;
    return MarkLength(p, end);
}

// The digits CoordSetDigits set last.
extern int32_t currentDigits;

// The fractional digits the formatters use: the current digits clamped to
// 0..17, which bounds every text the engine writes. Clamped once, when set.
extern int formatDigits;

inline int FormatDigits() { return formatDigits; }

// Skips the digits at p, accumulating them into *mantissa; *after is the
// class of the byte that ends them, End at end. Past 19 digits the mantissa
// wraps around, harmlessly: it is not used then.
inline const char* ReadDigits(const char* p, const char* end, uint64_t* mantissa, ByteClass* after) {
    uint64_t value = *mantissa;
    // An index that counts up to 0 at end: its step also tests for the end.
    for (ptrdiff_t i = p - end; i != 0; ++i) {
        uint64_t digit = static_cast<unsigned char>(end[i]) - uint64_t{'0'};
        if (digit > 9) {
            *mantissa = value;
            *after = Class(end[i]);
            return end + i;
        }
        value = value * 10 + digit;
    }
    *mantissa = value;
    *after = ByteClass::End;
    return end;
}

// Reads the decimal number at the start of [begin, end) as "%lf" does, minus
// exponents, hexadecimal and inf/nan: optional sign, digits, optional point
// and fraction. The rest of the span is ignored. False when no number starts
// there.
bool ReadDecimal(const char* begin, const char* end, double* value);

// kPowersOfTen as doubles, each exact: the divisors of the exact readings.
inline constexpr auto kDecimalScales = [] {
    std::array<double, std::size(kPowersOfTen)> scales{};
    for (std::size_t i = 0; i < scales.size(); ++i) scales[i] = static_cast<double>(kPowersOfTen[i]);
    return scales;
}();

// The nearest double to mantissa / 10^fractionDigits for a mantissa of at
// most 2^53 and at most 19 fractionDigits: both are exact doubles, so one
// correctly rounded division gives it.
inline double ExactQuotient(uint64_t mantissa, int fractionDigits) {
    // Below 2^63 the signed conversion is the same and needs no test.
    return static_cast<double>(static_cast<int64_t>(mantissa)) / kDecimalScales[fractionDigits];
}

// The nearest double to mantissa / 10^fractionDigits where the digits
// (digits of them, fractionDigits after the point) make an exact double.
// False for more than 19 digits or a mantissa above 2^53, which take the
// general reading.
inline bool ExactDecimal(uint64_t mantissa, int digits, int fractionDigits, double* value) {
    constexpr int kMaxDigits = 19;
    if (digits > kMaxDigits || mantissa > uint64_t{1} << 53) return false;
    *value = ExactQuotient(mantissa, fractionDigits);
    return true;
}

// The same number, returning where it ends: null when no number starts at
// begin.
const char* ReadDecimalPrefix(const char* begin, const char* end, double* value);

// CoordReadAngle for callers whose arguments are sound and that clear *out
// themselves after a failure.
bool ReadStrictAngle(const char* text, uint32_t length, int32_t axis, double* out);

// Degrees, minutes and seconds into signed degrees (sign 1 or -1), in the
// one order of operations every reader shares: it decides the last bit of
// the result.
double CombineFields(double degrees, double minutes, double seconds, double sign);

// The angle formatters' buffer step: a null buffer selects the process-wide
// 260-byte fallback buffer and its length; a caller buffer below 16 bytes
// fails with ERROR_INSUFFICIENT_BUFFER.
bool SelectAngleOutput(char** buffer, uint32_t* length);

// Copies the text [text, end) into buffer when it fits with its terminator;
// otherwise fails with ERROR_INSUFFICIENT_BUFFER and writes nothing. A null
// end passes on a writer's failure: it returns null and leaves the code.
char* CopyOut(const char* text, const char* end, char* buffer, uint32_t length);

// A writer's text (write(out) returns its end, or null) copied into a
// caller's buffer; a null buffer fails with ERROR_INVALID_PARAMETER.
template <typename Write>
char* FormatInto(Write write, char* buffer, uint32_t length) {
    if (buffer == nullptr) {
        CoordSetLastError(COORD_ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    char text[kCoordMaxText];
    return CopyOut(text, write(text), buffer, length);
}

}  // namespace coord
