// Helpers shared by the engine's source files; not part of the public interface.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "coord_position.h"
#include "coord_write.h"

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

// What the strict readers need to know of a byte, one lookup each.
enum class ByteClass : uint8_t {
    Text,        // any other byte: part of a field
    Separator,   // IsSeparator
    MarkLead,    // may start a UTF-8 mark (MarkLength)
    Hemisphere,  // N, E, S or W in either case
};

constexpr ByteClass ClassOf(char c) {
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
// 0..17, which bounds every text the engine writes.
inline int FormatDigits() {
    constexpr int kMaxFormatDigits = 17;
    if (currentDigits < 0) return 0;
    return currentDigits > kMaxFormatDigits ? kMaxFormatDigits : currentDigits;
}

// Reads the decimal number at the start of [begin, end) as "%lf" does, minus
// exponents, hexadecimal and inf/nan: optional sign, digits, optional point
// and fraction. The rest of the span is ignored. False when no number starts
// there.
bool ReadDecimal(const char* begin, const char* end, double* value);

inline constexpr double kDecimalScales[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                          1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};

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

// Degrees, minutes and seconds into signed degrees, in the one order of
// operations every reader shares: it decides the last bit of the result.
double CombineFields(double degrees, double minutes, double seconds, int32_t sign);

// value (0 <= value < 2^31) at digits decimals (0..17): its whole part and
// its decimals as one integer below 10^digits, rounded from the exact binary
// value with ties to even. Printed, they read as std::to_chars's fixed text.
struct FixedValue {
    uint64_t whole;
    uint64_t decimals;
};
FixedValue RoundFixed(double value, int digits);

// Rounds a sexagesimal remainder (0 <= value < 60) at digits decimals. A
// result that reads 60 becomes zero and the function returns true: the caller
// carries one into the field before.
bool RoundRemainder(double value, int digits, FixedValue* rounded);

// Writes a short text at a pointer, with no bounds check in any step: the
// caller gives room for the longest text the engine writes (kCoordMaxText,
// coord_write.h), which every text stays within because the digits are at
// most 17 and the whole degrees below 2^31. Defined here so that it inlines
// into each writer: its calls are most of a writer's work.
class TextWriter {
public:
    explicit TextWriter(char* out) : end_(out) {}

    void Put(char c) { *end_++ = c; }
    void Put(std::string_view text) {
        std::memcpy(end_, text.data(), text.size());
        end_ += text.size();
    }
    // A mark of one or two bytes from a literal, which has a second byte to
    // copy either way: a fixed copy instead of a call.
    void PutMark(std::string_view mark) {
        std::memcpy(end_, mark.data(), 2);
        end_ += mark.size();
    }
    // Zero-filled to at least width digits.
    void PutUnsigned(uint64_t value, size_t width) {
        // Degrees and minutes fit their widths of three and two: written in
        // place, in the same steps whatever their digits are.
        if (width == 2 && value < 100) {
            PutTwoDigits(value);
            return;
        }
        if (width == 3 && value < 1000) {
            Put(static_cast<char>('0' + value / 100));
            PutTwoDigits(value % 100);
            return;
        }
        char digits[20];
        size_t n = 0;
        do {
            digits[sizeof digits - ++n] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        for (size_t i = n; i < width; ++i) Put('0');
        Put({digits + sizeof digits - n, n});
    }
    // Upper-case hexadecimal, zero-filled to at least width (1 to 8) digits.
    void PutHex(uint32_t value, size_t width) {
        size_t shown = width;
        while (shown < 8 && value >> (4 * shown) != 0) ++shown;
        if (shown % 2 != 0) Put(kHexPairs[2 * ((value >> (4 * (shown - 1))) & 0xF) + 1]);
        PutHexExactly(value, shown - shown % 2);
    }
    // The last digits (an even count) hexadecimal digits of value, written
    // backwards a byte's two digits at a time; a constant count unrolls.
    void PutHexExactly(uint32_t value, size_t digits) {
        for (size_t i = digits; i >= 2; i -= 2, value >>= 8) std::memcpy(end_ + i - 2, kHexPairs + 2 * (value & 0xFF), 2);
        end_ += digits;
    }
    // The whole part zero-filled to wholeWidth, then the point and exactly
    // digits decimals when digits > 0.
    void PutFixed(const FixedValue& value, int digits, size_t wholeWidth) {
        PutUnsigned(value.whole, wholeWidth);
        if (digits <= 0) return;
        Put('.');
        // Written backwards from the last decimal, two at a time; up to nine
        // decimals fit 32 bits, where dividing is cheaper.
        char* p = end_ + digits;
        end_ = p;
        if (digits <= 9) {
            PutDecimalsBackwards(static_cast<uint32_t>(value.decimals), digits, p);
        } else {
            PutDecimalsBackwards(value.decimals, digits, p);
        }
    }
    // The end of the text written so far; nothing terminates it.
    char* End() const { return end_; }

private:
    // The last digits decimal digits of rest, ending at p.
    template <typename Unsigned>
    static void PutDecimalsBackwards(Unsigned rest, int digits, char* p) {
        for (; digits >= 2; digits -= 2) {
            Unsigned quotient = rest / 100;
            std::memcpy(p -= 2, kDigitPairs + 2 * (rest - quotient * 100), 2);
            rest = quotient;
        }
        if (digits == 1) p[-1] = static_cast<char>('0' + rest);
    }

    static constexpr char kDigitPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    static constexpr char kHexPairs[] =
        "000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F"
        "202122232425262728292A2B2C2D2E2F303132333435363738393A3B3C3D3E3F"
        "404142434445464748494A4B4C4D4E4F505152535455565758595A5B5C5D5E5F"
        "606162636465666768696A6B6C6D6E6F707172737475767778797A7B7C7D7E7F"
        "808182838485868788898A8B8C8D8E8F909192939495969798999A9B9C9D9E9F"
        "A0A1A2A3A4A5A6A7A8A9AAABACADAEAFB0B1B2B3B4B5B6B7B8B9BABBBCBDBEBF"
        "C0C1C2C3C4C5C6C7C8C9CACBCCCDCECFD0D1D2D3D4D5D6D7D8D9DADBDCDDDEDF"
        "E0E1E2E3E4E5E6E7E8E9EAEBECEDEEEFF0F1F2F3F4F5F6F7F8F9FAFBFCFDFEFF";

    void PutTwoDigits(uint64_t value) {
        std::memcpy(end_, kDigitPairs + 2 * value, 2);
        end_ += 2;
    }

    char* end_;
};

// How a sexagesimal text looks: the degrees zero-filled to degreesWidth,
// then degreeMark (one or two bytes, from a literal) and a blank; the last
// field with digits decimals.
struct SexagesimalStyle {
    size_t degreesWidth;
    std::string_view degreeMark;
    int digits;
};

// Write a magnitude (0 <= a < 2^31) as degrees, minutes and seconds, or as
// degrees and decimal minutes. The last field is rounded once, exactly, and
// a 60 that comes out of the rounding carries into the field before. False
// when the whole degrees to print do not fit an int.
bool PutDms(double a, const SexagesimalStyle& style, TextWriter& text);
bool PutDm(double a, const SexagesimalStyle& style, TextWriter& text);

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
