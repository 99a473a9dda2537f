// The 32-bit BGL forms of a position, as newer scenery files store them, both ways.
#include <cmath>

#include "coord_forms.h"
#include "form_limits.h"

using coord::FailOutOfRange;
using coord::kLatitudeLimit;
using coord::kLongitudeLimit;
using coord::Within;

namespace {

constexpr double kLatitudeUnits = 536870912.0;   // 2^29 to 180 degrees
constexpr double kLongitudeUnits = 805306368.0;  // 3 x 2^28 to 360 degrees
constexpr uint32_t kSouthPole = 1u << 29;        // (90 + 90) x 2^29 / 180
constexpr uint32_t kEastLimit = 3u << 28;        // (180 + 180) x 3 x 2^28 / 360

}  // namespace

// value = (90 - x) x 2^29 / 180, rounded to nearest (halves up): one unit is
// 180 / 2^29 = 3.35e-7 degrees, 3.7 cm. The subtraction rounds, the scaling
// by 2^29 is exact, the division rounds; all far below half a unit.
int CoordBglLatValue(double x, uint32_t* out) {
    if (out == nullptr || !Within(x, kLatitudeLimit)) return FailOutOfRange(out);
    *out = static_cast<uint32_t>(std::round((kLatitudeLimit - x) * kLatitudeUnits / 180.0));
    return 1;
}

// value = (x + 180) x 3 x 2^28 / 360, rounded to nearest (halves up): one
// unit is 360 / (3 x 2^28) = 4.47e-7 degrees, 5 cm at the equator.
int CoordBglLonValue(double x, uint32_t* out) {
    if (out == nullptr || !Within(x, kLongitudeLimit)) return FailOutOfRange(out);
    *out = static_cast<uint32_t>(std::round((x + kLongitudeLimit) * kLongitudeUnits / 360.0));
    return 1;
}

// degrees = 90 - value x 180 / 2^29; the product and the scaling are exact,
// only the subtraction rounds. Values past 2^29 would lie beyond the south
// pole.
int CoordDecodeBglLat(uint32_t value, double* out) {
    if (out == nullptr || value > kSouthPole) return FailOutOfRange(out);
    *out = kLatitudeLimit - value * 180.0 / kLatitudeUnits;
    return 1;
}

// degrees = value x 360 / (3 x 2^28) - 180. Values past 3 x 2^28 would lie
// east of 180.
int CoordDecodeBglLon(uint32_t value, double* out) {
    if (out == nullptr || value > kEastLimit) return FailOutOfRange(out);
    *out = value * 360.0 / kLongitudeUnits - kLongitudeLimit;
    return 1;
}
