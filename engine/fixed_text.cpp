// The rounding of values below 2^-11, which the inline RoundFixed leaves to this general step.
#include "fixed_text.h"

namespace coord {

uint64_t RoundTinyFixed(double value, uint64_t scale) {
    uint64_t bits = BitsOf(value);
    auto exponent = static_cast<int>(bits >> kMantissaBits);
    uint64_t mantissa = bits & kMantissaMask;
    int shift = kExponentBias - 1;  // subnormal
    if (exponent != 0) {
        mantissa |= kImplicitBit;
        shift = kExponentBias - exponent;
    }
    // The product, exact in 128 bits, is below 2^110: from a shift of 128 on
    // it is below half a unit.
    if (shift >= 128) return 0;
    unsigned __int128 product = static_cast<unsigned __int128>(mantissa) * scale;
    auto quotient = static_cast<uint64_t>(product >> shift);
    unsigned __int128 rest = product - (static_cast<unsigned __int128>(quotient) << shift);
    unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    // The whole part is zero, so the quotient's last digit is the one a tie keeps even.
    if (rest > half || (rest == half && (quotient & 1) != 0)) ++quotient;
    return quotient;
}

}  // namespace coord
