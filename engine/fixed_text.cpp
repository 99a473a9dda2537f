// The rounding of values below 2^-11, which the inline RoundFixed leaves to this general step.
#include "fixed_text.h"

#include <cstring>

namespace coord {
namespace {

// A double's bits: value = mantissa * 2^(exponent - kExponentBias), with the
// implicit bit in the mantissa unless the exponent is zero (subnormal).
constexpr int kMantissaBits = 52;
constexpr uint64_t kMantissaMask = (uint64_t{1} << kMantissaBits) - 1;
constexpr uint64_t kImplicitBit = uint64_t{1} << kMantissaBits;
constexpr int kExponentBias = 1075;  // the bias plus the mantissa bits

}  // namespace

uint64_t RoundTinyFixed(double value, uint64_t scale) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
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
