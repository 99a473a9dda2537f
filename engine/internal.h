// Helpers shared by the engine's source files; not part of the public interface.
#pragma once

#include <cstddef>
#include <cstdint>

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
// bounds.
class TextBuilder {
public:
    void Put(char c);
    void Put(const char* text);
    void Put(const char* text, size_t length);
    void PutZeroFilled(const char* digits, size_t length, size_t width);
    void PutUnsigned(uint64_t value, size_t width);
    void PutHex(uint32_t value, size_t width);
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
