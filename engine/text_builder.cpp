// A bounded stack text with the integer writers the engine's notations need.
#include <cstring>

#include "internal.h"

namespace coord {

// Appends text to a fixed array and silently drops what does not fit: the other writers all end in
// this one-character Put, whose test keeps the array's last byte unused. The number writers fill a
// local array from its end, lowest digit first, then pass it on for zero padding.
void TextBuilder::Put(char c) {
    if (length_ + 1 < sizeof chars_) chars_[length_++] = c;
}

void TextBuilder::Put(const char* text) { Put(text, std::strlen(text)); }

void TextBuilder::Put(const char* text, size_t length) {
    for (size_t i = 0; i < length; ++i) Put(text[i]);
}

void TextBuilder::PutZeroFilled(const char* digits, size_t length, size_t width) {
    for (size_t i = length; i < width; ++i) Put('0');
    Put(digits, length);
}

void TextBuilder::PutUnsigned(uint64_t value, size_t width) {
    // The largest uint64_t, 18446744073709551615, has exactly 20 digits.
    char digits[20];
    size_t n = 0;
    do {
        digits[sizeof digits - ++n] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    PutZeroFilled(digits + sizeof digits - n, n, width);
}

void TextBuilder::PutHex(uint32_t value, size_t width) {
    static const char kHexDigits[] = "0123456789ABCDEF";
    char digits[8];
    size_t n = 0;
    do {
        digits[sizeof digits - ++n] = kHexDigits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    PutZeroFilled(digits + sizeof digits - n, n, width);
}

}  // namespace coord
