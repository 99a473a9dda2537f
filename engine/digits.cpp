// The process-wide fractional digits of the formatters.
#include "coord.h"
#include "internal.h"

namespace {

constexpr int kMaxFormatDigits = 17;

int32_t currentDigits = 4;

}  // namespace

int32_t CoordSetDigits(int32_t digits) {
    int32_t previous = currentDigits;
    currentDigits = digits;
    return previous;
}

namespace coord {

int FormatDigits() {
    if (currentDigits < 0) return 0;
    return currentDigits > kMaxFormatDigits ? kMaxFormatDigits : currentDigits;
}

}  // namespace coord
