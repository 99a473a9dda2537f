// TextWriter: short texts written at a pointer, digits from tables and a few bytes at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "fixed_text.h"

// A group of digits is built in an integer and stored at once, its first
// digit in the lowest byte: that is the order in memory on a little-endian
// machine, which every target of the engine is.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "digit groups are stored as little-endian words");

namespace coord {

// The three-digit texts of 0 to 999 as words: the digits in the low three
// bytes, a spare byte above them.
struct DigitTriples {
    uint32_t text[1000];
};

constexpr DigitTriples MakeDigitTriples() {
    DigitTriples table{};
    for (uint32_t i = 0; i < 1000; ++i) {
        table.text[i] = ('0' + i / 100) | ('0' + i / 10 % 10) << 8 | ('0' + i % 10) << 16;
    }
    return table;
}

inline constexpr DigitTriples kDigitTriples = MakeDigitTriples();

inline constexpr char kHexPairs[] =
    "000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F"
    "202122232425262728292A2B2C2D2E2F303132333435363738393A3B3C3D3E3F"
    "404142434445464748494A4B4C4D4E4F505152535455565758595A5B5C5D5E5F"
    "606162636465666768696A6B6C6D6E6F707172737475767778797A7B7C7D7E7F"
    "808182838485868788898A8B8C8D8E8F909192939495969798999A9B9C9D9E9F"
    "A0A1A2A3A4A5A6A7A8A9AAABACADAEAFB0B1B2B3B4B5B6B7B8B9BABBBCBDBEBF"
    "C0C1C2C3C4C5C6C7C8C9CACBCCCDCECFD0D1D2D3D4D5D6D7D8D9DADBDCDDDEDF"
    "E0E1E2E3E4E5E6E7E8E9EAEBECEDEEEFF0F1F2F3F4F5F6F7F8F9FAFBFCFDFEFF";

// The four digits of value (below 10^4), zero-filled, as a word: the first
// digit, then the last three from the table of triples.
inline uint32_t FourDigits(uint32_t value) {
    uint32_t first = value / 1000;
    return ('0' + first) | kDigitTriples.text[value - 1000 * first] << 8;
}

// The eight digits of value (below 10^8), zero-filled, as a word.
inline uint64_t EightDigits(uint32_t value) {
    uint32_t high = value / 10000;
    return FourDigits(high) | uint64_t{FourDigits(value - 10000 * high)} << 32;
}

// Writes exactly count (1 to 20) digits of value, which is below 10^count,
// at out and returns their end. Out of line: only long numbers take it.
char* PutDigits(uint64_t value, int count, char* out);

// Writes the point, exactly digits (5 to 17) decimals of value, which is
// below 10^digits, and then the byte mark at out, and returns their end.
// Out of line, and the end of a text: a writer jumps here, keeping nothing.
[[gnu::noinline]] char* PutLongDecimalsAndMark(uint64_t value, int digits, char mark, char* out);

// Writes a short text at a pointer, with no bounds check in any step: the
// caller gives room for the longest text the engine writes (kCoordMaxText,
// coord_write.h), which every text stays within because the digits are at
// most 17 and the whole degrees below 2^31. Some steps store a whole word
// and so up to seven bytes beyond the text's end, well within that room;
// what follows overwrites them, and they are no part of the text.
//
// Defined here so that it inlines into each writer: its calls are most of a
// writer's work. A writer keeps its TextWriter local and passes pointers
// between steps: a TextWriter reached through a reference would be reloaded
// after every byte stored, as any char store may alias it. The common steps
// make no call, so that a writer's common path saves no registers.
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
    // Two digits of value (below 100), such as minutes: the last two of its
    // triple, so that every digit comes from one table.
    void PutTwoDigits(uint32_t value) {
        std::memcpy(end_, reinterpret_cast<const char*>(&kDigitTriples.text[value]) + 1, 2);
        end_ += 2;
    }
    // Three digits of value (below 1000), such as degrees: one load from the
    // table and one store, whose spare byte what follows overwrites.
    void PutThreeDigits(uint32_t value) {
        std::memcpy(end_, &kDigitTriples.text[value], 4);
        end_ += 3;
    }
    // Zero-filled to at least width (1 to 20) digits.
    void PutUnsigned(uint64_t value, size_t width) {
        auto count = static_cast<int>(width);
        while (count < 20 && value >= kPowersOfTen[count]) ++count;
        end_ = PutDigits(value, count, end_);
    }
    // Upper-case hexadecimal, zero-filled to at least width (1 to 8) digits.
    void PutHex(uint32_t value, size_t width) {
        size_t shown = width;
        while (shown < 8 && value >> (4 * shown) != 0) ++shown;
        if (shown % 2 != 0) Put(kHexPairs[2 * ((value >> (4 * (shown - 1))) & 0xF) + 1]);
        for (size_t i = shown - shown % 2; i >= 2; i -= 2) PutHexByte(value >> (4 * i - 8));
    }
    // The last eight or four hexadecimal digits of value, a byte's two
    // digits at a time: four or two fixed steps.
    void PutHex8(uint32_t value) {
        PutHexByte(value >> 24);
        PutHexByte(value >> 16);
        PutHexByte(value >> 8);
        PutHexByte(value);
    }
    void PutHex4(uint32_t value) {
        PutHexByte(value >> 8);
        PutHexByte(value);
    }
    // The point and exactly digits (1 to 17) decimals of value, which is
    // below 10^digits.
    [[gnu::always_inline]] void PutDecimals(uint64_t value, int digits) {
        Put('.');
        if (digits > 4) {
            end_ = PutDigits(value, digits, end_);
            return;
        }
        // Four decimals or fewer, as usual: padded with zeros after them to
        // four, which what follows overwrites, and stored as one word.
        static constexpr uint32_t kPadding[] = {0, 1000, 100, 10, 1};
        uint32_t padded = FourDigits(static_cast<uint32_t>(value) * kPadding[digits]);
        std::memcpy(end_, &padded, 4);
        end_ += digits;
    }
    // The text's last steps: the point, exactly digits (0 to 17) decimals
    // (none and no point for 0), and the byte mark; returns the text's end.
    // Long decimals are written out of line, by a jump that leaves the
    // caller no value to keep, so that its common path saves no registers.
    [[gnu::always_inline]] char* EndWithDecimals(uint64_t value, int digits, char mark) {
        if (digits > 4) return PutLongDecimalsAndMark(value, digits, mark, end_);
        if (digits > 0) PutDecimals(value, digits);
        Put(mark);
        return end_;
    }
    // The end of the text written so far; nothing terminates it.
    char* End() const { return end_; }

private:
    // The two digits of the low eight bits of value.
    void PutHexByte(uint32_t value) {
        std::memcpy(end_, kHexPairs + 2 * (value & 0xFF), 2);
        end_ += 2;
    }

    char* end_;
};

}  // namespace coord
