// The simulator's 48-bit fixed-point encodings SIF48 and ANGL48 and their hexadecimal pair text.
#include <cmath>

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
