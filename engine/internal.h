// Helpers shared by the engine's source files; not part of the public interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace coord {

// The fractional digits the formatters use: the current digits clamped to
// 0..17, which bounds every text the engine writes.
int FormatDigits();

// Reads the decimal number at the start of [begin, end) as "%lf" does, minus
// exponents, hexadecimal and inf/nan: optional sign, digits, optional point
// and fraction. The rest of the span is ignored. False when no number starts
// there.
bool ReadDecimal(const char* begin, const char* end, double* value);

// The bytes std::to_chars writes for value in fixed notation at digits
// decimals: the exact binary value correctly rounded, ties to even. Only for
// 0 <= value < 2^31 and digits 0..17, which bounds the length to 28.
struct FixedText {
    char chars[32];
    size_t length;
    size_t integerLength;  // the digits before the point
};
FixedText MakeFixedText(double value, int digits);

// Rounds a sexagesimal remainder (0 <= value < 60) at digits decimals. A
// result that reads 60 becomes zero and the function returns true: the caller
// carries one into the field before.
bool RoundRemainder(double value, int digits, FixedText* text);

// Collects a short text on the stack. Every text the engine builds is at most
// 38 characters; anything past the capacity is dropped, never written out of
// bounds. Defined here so that it inlines into each formatter: its calls are
// most of a formatter's work.
class TextBuilder {
public:
    void Put(char c) {
        if (length_ + 1 < sizeof chars_) chars_[length_++] = c;
    }
    void Put(const char* text) { Put(text, std::strlen(text)); }
    void Put(const char* text, size_t length) {
        size_t room = sizeof chars_ - 1 - length_;
        if (length > room) length = room;
        std::memcpy(chars_ + length_, text, length);
        length_ += length;
    }
    void PutZeroFilled(const char* digits, size_t length, size_t width) {
        for (size_t i = length; i < width; ++i) Put('0');
        Put(digits, length);
    }
    void PutUnsigned(uint64_t value, size_t width) {
        char digits[20];
        size_t n = 0;
        do {
            digits[sizeof digits - ++n] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        PutZeroFilled(digits + sizeof digits - n, n, width);
    }
    void PutHex(uint32_t value, size_t width) {
        static constexpr char kHexDigits[] = "0123456789ABCDEF";
        constexpr size_t kAll = 8;
        char digits[kAll];
        for (size_t i = kAll; i-- > 0; value >>= 4) digits[i] = kHexDigits[value & 0xF];
        size_t significant = kAll;
        while (significant > 1 && digits[kAll - significant] == '0') --significant;
        // The digits already hold the zeros of widths up to all eight.
        size_t shown = significant > width ? significant : width < kAll ? width : kAll;
        for (size_t i = shown; i < width; ++i) Put('0');
        Put(digits + kAll - shown, shown);
    }
    const char* Text() const { return chars_; }
    size_t Length() const { return length_; }

private:
    char chars_[64] = {};
    size_t length_ = 0;
};

// The angle formatters' buffer step: a null buffer selects the process-wide
// 260-byte fallback buffer and its length; a caller buffer below 16 bytes
// fails with ERROR_INSUFFICIENT_BUFFER.
bool SelectAngleOutput(char** buffer, uint32_t* length);

// Copies a finished text into buffer when it fits with its terminator;
// otherwise fails with ERROR_INSUFFICIENT_BUFFER and writes nothing.
char* CopyOut(const TextBuilder& text, char* buffer, uint32_t length);

}  // namespace coord
