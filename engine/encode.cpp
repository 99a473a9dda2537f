// The simulator's 48-bit fixed-point encodings SIF48 and ANGL48 and their hexadecimal pair text.
#include <cmath>
#include <cstring>
#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "coord.h"
#include "coord_write.h"
#include "internal.h"
#include "scales.h"

namespace {

using coord::kAngl48Scale;
using coord::kSif48Scale;
using coord::kSif48Shift;

constexpr double kInt64Limit = 9223372036854775808.0;    // 2^63

// Truncation toward zero; anything outside the signed 64-bit range, NaN
// included, gives the lowest value. One test of the magnitude: -2^63, which
// it leaves out, is the lowest value too.
int64_t ToInt64(double z) {
    if (!(std::fabs(z) < kInt64Limit)) return INT64_MIN;
    return static_cast<int64_t>(z);
}

// "0%08Xh, 0%04Xh" of bits 63..32 and 31..16; bits 15..0 are not shown.
#if defined(__SSE2__) && defined(__x86_64__)
// The twelve digits and the "h, 0" between them as one block of sixteen
// bytes: each shown byte's two nibbles are spread into two bytes and made
// digits at once. The shown bytes are put most significant first, with two
// zero bytes after the first four; their nibbles fall where "h, 0" goes, and
// the bytes added there make those characters.
char* WritePair(int64_t value, char* out) {
    // Bytes 0 and 1 are zero, then the shown bytes from the least significant.
    uint64_t shown = __builtin_bswap64(static_cast<uint64_t>(value) >> 16);
    __m128i bytes = _mm_cvtsi64_si128(static_cast<int64_t>(shown));
    // Words 1, 2, 0, 3: the first four shown bytes, the zero word, the last two.
    bytes = _mm_shufflelo_epi16(bytes, _MM_SHUFFLE(3, 0, 2, 1));
    const __m128i low = _mm_set1_epi8(0x0F);
    __m128i nibbles = _mm_unpacklo_epi8(_mm_and_si128(_mm_srli_epi16(bytes, 4), low), _mm_and_si128(bytes, low));
    // '0' onwards, and 'A' onwards for 10 to 15 ('A' - '0' - 10 = 7).
    const __m128i base = _mm_setr_epi8('0', '0', '0', '0', '0', '0', '0', '0', 'h', ',', ' ', '0', '0', '0', '0', '0');
    __m128i letters = _mm_and_si128(_mm_cmpgt_epi8(nibbles, _mm_set1_epi8(9)), _mm_set1_epi8(7));
    __m128i text = _mm_add_epi8(_mm_add_epi8(nibbles, base), letters);
    out[0] = '0';
    std::memcpy(out + 1, &text, sizeof text);
    // The last 'h' as a word, with spare bytes after the text, which what
    // follows overwrites (TextWriter).
    constexpr uint32_t kLast = 'h';
    std::memcpy(out + 17, &kLast, sizeof kLast);
    return out + 18;
}
#else
char* WritePair(int64_t value, char* out) {
    uint64_t bits = static_cast<uint64_t>(value);
    coord::TextWriter text(out);
    text.Put('0');
    text.PutHex8(static_cast<uint32_t>(bits >> 32));
    text.Put("h, 0");
    text.PutHex4(static_cast<uint32_t>(bits >> 16));
    text.Put('h');
    return text.End();
}
#endif

char* FormatPair(int64_t value, char* buffer, uint32_t length) {
    return coord::FormatInto([value](char* out) { return WritePair(value, out); }, buffer, length);
}

}  // namespace

int64_t CoordSif48Value(double x) { return ToInt64(x * kSif48Scale * kSif48Shift); }

int64_t CoordAngl48Value(double x) { return ToInt64(x * kAngl48Scale); }

char* CoordFormatSif48(double x, char* buffer, uint32_t length) {
    return FormatPair(CoordSif48Value(x), buffer, length);
}

char* CoordFormatAngl48(double x, char* buffer, uint32_t length) {
    return FormatPair(CoordAngl48Value(x), buffer, length);
}

char* CoordWriteSif48(double x, char* out) { return WritePair(CoordSif48Value(x), out); }

char* CoordWriteAngl48(double x, char* out) { return WritePair(CoordAngl48Value(x), out); }
