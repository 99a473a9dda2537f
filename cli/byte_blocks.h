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

// The first of the bytes equal to a or b among the 16 at p, or 16.
inline unsigned FirstOf(const char* p, Block a, Block b) {
    Block block;
    std::memcpy(&block, p, sizeof block);
    Block matches = reinterpret_cast<Block>((block == a) | (block == b));
#if defined(__SSE2__)
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(reinterpret_cast<__m128i>(matches)));
    return mask != 0 ? static_cast<unsigned>(__builtin_ctz(mask)) : 16;
#else
    unsigned long long halves[2];
    std::memcpy(halves, &matches, sizeof halves);
    if (halves[0] != 0) return static_cast<unsigned>(__builtin_ctzll(halves[0])) / 8;
    if (halves[1] != 0) return 8 + static_cast<unsigned>(__builtin_ctzll(halves[1])) / 8;
    return 16;
#endif
}

// The first of the bytes equal to a or b in data[i, end), or end. Up to 15
// bytes after end are read, and a match there does not count.
inline std::size_t FindEither(const char* data, std::size_t i, std::size_t end, Block a, Block b) {
    for (; i < end; i += 16) {
        unsigned at = FirstOf(data + i, a, b);
        if (at != 16) return i + at < end ? i + at : end;
    }
    return end;
}

}  // namespace byte_blocks
