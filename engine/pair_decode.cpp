// The inverses of the SIF48 and ANGL48 pair texts: from the two words back to signed degrees.
#include <cmath>

#include "coord_forms.h"
#include "scales.h"

namespace {

constexpr double kLatitudeLimit = 90.0;

using Encoder = int64_t (*)(double);

int Fail(double* out) {
    if (out != nullptr) *out = 0.0;
    CoordSetLastError(COORD_ERROR_INVALID_PARAMETER);
    return 0;
}

// The 64-bit value behind a pair, its low 16 bits taken as zero.
int64_t PairValue(uint32_t high, uint32_t low) {
    return static_cast<int64_t>((uint64_t{high} << 32) | (uint64_t{low} << 16));
}

// The pair text shows the value floored to a multiple of 2^16, so it covers
// [value, value + 2^16). A quotient that falls a rounding short of value
// would print the pair below: step up to the first double that encodes into
// the pair again. Encoding rounds once and truncates, so this is a step or
// two, and a pair spans many doubles (at least 45 at 180 degrees).
double EncodeBack(double x, int64_t value, Encoder encode) {
    while (encode(x) < value) x = std::nextafter(x, INFINITY);
    return x;
}

}  // namespace

// degrees = value / 2^32 / (10001750 / 90): metres in 32.32 fixed point back
// to degrees, with the encoder's own scale. The value has at most 48
// significant bits, so it and its quotient by 2^32 are exact; only the
// division by the scale rounds.
int CoordDecodeSif48(uint32_t high, uint32_t low, double* out) {
    if (out == nullptr || low > 0xFFFF) return Fail(out);
    int64_t value = PairValue(high, low);
    double x = static_cast<double>(value) / coord::kSif48Shift / coord::kSif48Scale;
    // Checked before stepping: the pairs of exactly +-90 decode to +-90.
    if (!(std::fabs(x) <= kLatitudeLimit)) return Fail(out);
    *out = EncodeBack(x, value, CoordSif48Value);
    return 1;
}

// degrees = value / (2^64 / 360); every pair is a longitude in [-180, 180).
int CoordDecodeAngl48(uint32_t high, uint32_t low, double* out) {
    if (out == nullptr || low > 0xFFFF) return Fail(out);
    int64_t value = PairValue(high, low);
    *out = EncodeBack(static_cast<double>(value) / coord::kAngl48Scale, value, CoordAngl48Value);
    return 1;
}
