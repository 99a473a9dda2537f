// Range checks shared by the simulator forms of a position.
#pragma once

#include <cmath>

#include "coord.h"

namespace coord {

constexpr double kLatitudeLimit = 90.0;
constexpr double kLongitudeLimit = 180.0;

// Clears *out and reports a value outside the form's range.
template <typename T>
int FailOutOfRange(T* out) {
    if (out != nullptr) *out = 0;
    CoordSetLastError(COORD_ERROR_INVALID_PARAMETER);
    return 0;
}

// The negated test also refuses NaN.
inline bool Within(double x, double limit) { return std::fabs(x) <= limit; }

}  // namespace coord
