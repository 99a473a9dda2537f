// The 64-bit FSUIPC forms of a position: the SIF48 and ANGL48 values in full, both ways.
#include "coord_forms.h"
#include "form_limits.h"
#include "scales.h"

using coord::FailOutOfRange;
using coord::kLatitudeLimit;
using coord::kLongitudeLimit;
using coord::Within;

// value = x x (10001750 / 90) x 2^32, truncated: metres north in 32.32 fixed
// point. One unit is 2^-32 m, about 2.1e-15 degrees.
int CoordFsuipcLatValue(double x, int64_t* out) {
    if (out == nullptr || !Within(x, kLatitudeLimit)) return FailOutOfRange(out);
    *out = CoordSif48Value(x);
    return 1;
}

// value = x x 2^64 / 360, truncated. One unit is 360 / 2^64, about 2.0e-17
// degrees. +180 is 2^63, which wraps to INT64_MIN like -180.
int CoordFsuipcLonValue(double x, int64_t* out) {
    if (out == nullptr || !Within(x, kLongitudeLimit)) return FailOutOfRange(out);
    *out = CoordAngl48Value(x);
    return 1;
}

// degrees = value / 2^32 / (10001750 / 90). The value has 64 bits and a
// double 53, so converting it rounds once and the division once more: the
// result is within a unit in the last place of the exact inverse (above 16
// degrees a double is coarser than one unit of the value). The range is
// tested on the integer, and the values of exactly +-90 decode to +-90.
int CoordDecodeFsuipcLat(int64_t value, double* out) {
    int64_t limit = CoordSif48Value(kLatitudeLimit);
    if (out == nullptr || value > limit || value < -limit) return FailOutOfRange(out);
    *out = static_cast<double>(value) / coord::kSif48Shift / coord::kSif48Scale;
    return 1;
}

// degrees = value / (2^64 / 360): every value is a longitude, INT64_MIN is
// -180 and INT64_MAX rounds to +180.
int CoordDecodeFsuipcLon(int64_t value, double* out) {
    if (out == nullptr) return FailOutOfRange(out);
    *out = static_cast<double>(value) / coord::kAngl48Scale;
    return 1;
}
