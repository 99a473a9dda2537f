// Searches sixteen bytes at a time, for the loops that look for a few byte values in text.
#pragma once

#include <cstddef>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace byte_blocks {

using Block = unsigned char __attribute__((vector_size(16)));

// Sixteen copies of c.
inline Block Splat(unsigned char c) { return Block{} + c; }

// Bit k set where byte k of matches, a comparison's result, is true.
inline unsigned HighBits(Block matches) {
#if defined(__SSE2__)
    return static_cast<unsigned>(_mm_movemask_epi8(reinterpret_cast<__m128i>(matches)));
#else
    // Each half's high bits gathered into its top byte by one multiply.
    unsigned long long halves[2];
    std::memcpy(halves, &matches, sizeof halves);
    constexpr unsigned long long kHighBits = 0x8080808080808080, kGather = 0x0002040810204081;
    return static_cast<unsigned>(((halves[0] & kHighBits) * kGather) >> 56) |
           static_cast<unsigned>(((halves[1] & kHighBits) * kGather) >> 56) << 8;
#endif
}

inline Block Load(const char* p) {
    Block block;
    std::memcpy(&block, p, sizeof block);
    return block;
}

// Bit k set where byte k of the 16 at p equals one of values.
template <typename... Blocks>
inline unsigned Matches(const char* p, Block value, Blocks... values) {
    Block block = Load(p);
    return HighBits(reinterpret_cast<Block>(((block == value) | ... | (block == values))));
}

// The first of the bytes equal to one of values in data[i, end), or end.
// Up to 15 bytes after end are read, and a match there does not count.
template <typename... Blocks>
inline std::size_t FindAny(const char* data, std::size_t i, std::size_t end, Blocks... values) {
    for (; i < end; i += 16) {
        unsigned found = Matches(data + i, values...);
        if (found != 0) {
            std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(found));
            return at < end ? at : end;
        }
    }
    return end;
}

// The first of the bytes equal to one of values in data[i, end), or end.
// Nothing outside data[0, end) is read: the last block overlaps the one
// before it, and a text shorter than a block is read a byte at a time.
template <typename... Bytes>
inline std::size_t FindWithin(const char* data, std::size_t i, std::size_t end, Bytes... values) {
    for (; end - i >= 16; i += 16) {
        unsigned found = Matches(data + i, Splat(values)...);
        if (found != 0) return i + static_cast<std::size_t>(__builtin_ctz(found));
    }
    if (end >= 16) {
        unsigned found = Matches(data + end - 16, Splat(values)...) >> (16 - (end - i));
        return found != 0 ? i + static_cast<std::size_t>(__builtin_ctz(found)) : end;
    }
    for (; i != end; ++i) {
        if (((static_cast<unsigned char>(data[i]) == values) || ...)) return i;
    }
    return end;
}

// Bit k set where data[k] equals one of values, for a text of 16 to 32
// bytes: two blocks that overlap hold all of it, and nothing outside is read.
template <typename... Bytes>
inline unsigned MatchesInTwoBlocks(const char* data, std::size_t size, Bytes... values) {
    return Matches(data, Splat(values)...) | Matches(data + size - 16, Splat(values)...) << (size - 16);
}

}  // namespace byte_blocks
