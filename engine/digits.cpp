// The process-wide fractional digits of the formatters.
#include "coord.h"
#include "internal.h"

namespace coord {

int32_t currentDigits = 4;

}  // namespace coord

int32_t CoordSetDigits(int32_t digits) {
    int32_t previous = coord::currentDigits;
    coord::currentDigits = digits;
    return previous;
}
