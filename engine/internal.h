// Helpers shared by the engine's source files; not part of the public interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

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

// The fractional digits the formatters use: the current digits clamped to
// 0..17, which bounds every text the engine writes.
int FormatDigits();

// Reads the decimal number at the start of [begin, end) as "%lf" does, minus
// exponents, hexadecimal and inf/nan: optional sign, digits, optional point
// and fraction. The rest of the span is ignored. False when no number starts
// there.
bool ReadDecimal(const char* begin, const char* end, double* value);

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

// Collects a short text on the stack. Every text the engine builds is at most
// 38 characters; anything past the capacity is dropped, never written out of
// bounds. Defined here so that it inlines into each formatter: its calls are
// most of a formatter's work.
class TextBuilder {
public:
    void Put(char c) {
        if (length_ < kCapacity) chars_[length_++] = c;
    }
    void Put(const char* text) { Put(text, std::strlen(text)); }
    void Put(const char* text, size_t length) {
        size_t room = kCapacity - length_;
        if (length > room) length = room;
        std::memcpy(chars_ + length_, text, length);
        length_ += length;
    }
    void PutZeroFilled(const char* digits, size_t length, size_t width) {
        for (size_t i = length; i < width; ++i) Put('0');
        Put(digits, length);
    }
    // Zero-filled to at least width digits.
    void PutUnsigned(uint64_t value, size_t width) {
        // Degrees and minutes fit their widths of three and two: written in
        // place, in the same steps whatever their digits are.
        if ((width == 2 && value < 100) || (width == 3 && value < 1000)) {
            if (length_ + width <= kCapacity) {
                if (width == 3) {
                    chars_[length_++] = static_cast<char>('0' + value / 100);
                    value %= 100;
                }
                chars_[length_++] = static_cast<char>('0' + value / 10);
                chars_[length_++] = static_cast<char>('0' + value % 10);
                return;
            }
        }
        char digits[20];
        size_t n = 0;
        do {
            digits[sizeof digits - ++n] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        PutZeroFilled(digits + sizeof digits - n, n, width);
    }
    // Upper-case hexadecimal, zero-filled to at least width digits.
    void PutHex(uint32_t value, size_t width) {
        static constexpr char kHexDigits[] = "0123456789ABCDEF";
        constexpr size_t kAll = 8;
        // A value that fits its width shows exactly width digits; only a wider
        // one needs its digits counted.
        size_t shown = width < kAll ? width : kAll;
        if (shown == 0 || (shown < kAll && value >> (4 * shown) != 0)) {
            shown = 1;
            while (shown < kAll && value >> (4 * shown) != 0) ++shown;
        }
        for (size_t i = shown; i < width; ++i) Put('0');
        // A cut text keeps its first digits.
        size_t fit = shown < kCapacity - length_ ? shown : kCapacity - length_;
        if (fit == 0) return;
        value >>= 4 * (shown - fit);
        for (size_t i = length_ + fit; i > length_; value >>= 4) chars_[--i] = kHexDigits[value & 0xF];
        length_ += fit;
    }
    // The whole part zero-filled to wholeWidth, then the point and exactly
    // digits decimals when digits > 0.
    void PutFixed(const FixedValue& value, int digits, size_t wholeWidth) {
        PutUnsigned(value.whole, wholeWidth);
        if (digits <= 0) return;
        Put('.');
        // Written backwards from the last decimal; a cut text keeps its first ones.
        auto count = static_cast<size_t>(digits);
        uint64_t rest = value.decimals;
        for (; count > kCapacity - length_; --count) rest /= 10;
        for (size_t i = length_ + count; i > length_; rest /= 10) chars_[--i] = static_cast<char>('0' + rest % 10);
        length_ += count;
    }
    // The text without a terminator: CopyOut adds one.
    const char* Chars() const { return chars_; }
    size_t Length() const { return length_; }

private:
    static constexpr size_t kCapacity = 63;

    char chars_[kCapacity];
    size_t length_ = 0;
};

// How a sexagesimal text looks: the degrees zero-filled to degreesWidth,
// then degreeMark and a blank; the last field with digits decimals.
struct SexagesimalStyle {
    size_t degreesWidth;
    const char* degreeMark;
    int digits;
};

// Write a magnitude (0 <= a < 2^31) as degrees, minutes and seconds, or as
// degrees and decimal minutes. The last field is rounded once, exactly, and
// a 60 that comes out of the rounding carries into the field before. False
// when the whole degrees to print do not fit an int.
bool PutDms(double a, const SexagesimalStyle& style, TextBuilder& text);
bool PutDm(double a, const SexagesimalStyle& style, TextBuilder& text);

// The angle formatters' buffer step: a null buffer selects the process-wide
// 260-byte fallback buffer and its length; a caller buffer below 16 bytes
// fails with ERROR_INSUFFICIENT_BUFFER.
bool SelectAngleOutput(char** buffer, uint32_t* length);

// Copies a finished text into buffer when it fits with its terminator;
// otherwise fails with ERROR_INSUFFICIENT_BUFFER and writes nothing.
char* CopyOut(const TextBuilder& text, char* buffer, uint32_t length);

}  // namespace coord
