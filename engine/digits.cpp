// The process-wide fractional digits of the formatters.
#include "coord.h"
#include "internal.h"

namespace coord {

int32_t currentDigits = 4;
int formatDigits = 4;

}  // namespace coord

int32_t CoordSetDigits(int32_t digits) {
    int32_t previous = coord::currentDigits;
    coord::currentDigits = digits;
    constexpr int32_t kMaxFormatDigits = 17;
    coord::formatDigits = digits < 0 ? 0 : digits > kMaxFormatDigits ? kMaxFormatDigits : digits;
    return previous;
}
