// Tests on eight bytes at once, for the loops that look for a few byte values in text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "a loaded word's first byte is its lowest");

namespace byte_words {

constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighBits = kOnes << 7;

inline std::uint64_t Load(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The high bit of each byte of word below limit (at most 128). Exact for the
// first such byte; a byte after it may be marked as well, which is why these
// serve only to ask whether there is any.
inline std::uint64_t Below(std::uint64_t word, unsigned char limit) {
    return (word - kOnes * limit) & ~word & kHighBits;
}

// The high bit of exactly each byte of word equal to value.
inline std::uint64_t Matches(std::uint64_t word, unsigned char value) {
    std::uint64_t x = word ^ (kOnes * value);
    return ~(((x & ~kHighBits) + ~kHighBits) | x) & kHighBits;
}

// The high bits of the first count (0 to 8) bytes of a word.
inline std::uint64_t FirstBytes(std::size_t count) {
    return count >= 8 ? kHighBits : kHighBits & ((std::uint64_t{1} << (8 * count)) - 1);
}

}  // namespace byte_words
