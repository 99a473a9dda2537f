// A double rounded exactly at the chosen decimals, and the carry of a remainder that rounds to 60.
#include <cstring>

#include "internal.h"

namespace coord {
namespace {

constexpr uint64_t kPowersOfTen[] = {
    1ULL,
    10ULL,
    100ULL,
    1000ULL,
    10000ULL,
    100000ULL,
    1000000ULL,
    10000000ULL,
    100000000ULL,
    1000000000ULL,
    10000000000ULL,
    100000000000ULL,
    1000000000000ULL,
    10000000000000ULL,
    100000000000000ULL,
    1000000000000000ULL,
    10000000000000000ULL,
    100000000000000000ULL,
};

constexpr int kMantissaBits = 52;
constexpr int kExponentBias = 1075;  // the bias plus the mantissa bits: value = mantissa * 2^(exponent - 1075)
constexpr uint64_t kHalf64 = uint64_t{1} << 63;

// The fraction of whole + fraction (0 <= fraction < 1) times scale (at most
// 10^17), rounded to an integer half to even. The double is an integer
// mantissa over a power of two, so the product is exact in 128 bits and the
// rounding is decided on the exact remainder: the same digits printf and
// std::to_chars give, without their general-purpose cost.
uint64_t ScaleFraction(uint64_t whole, double fraction, uint64_t scale) {
    if (fraction == 0.0) return 0;
    uint64_t bits;
    std::memcpy(&bits, &fraction, sizeof bits);
    uint64_t mantissa = bits & ((uint64_t{1} << kMantissaBits) - 1);
    int exponent = static_cast<int>(bits >> kMantissaBits);
    int shift = kExponentBias - 1;  // subnormal
    if (exponent != 0) {
        mantissa |= uint64_t{1} << kMantissaBits;
        shift = kExponentBias - exponent;
    }
    uint64_t quotient;
    bool above, tie;
    if (shift <= 64) {
        // Most fractions hold 64 fractional bits exactly: the product's high
        // half is the quotient and its low half the remainder.
        unsigned __int128 product = static_cast<unsigned __int128>(mantissa << (64 - shift)) * scale;
        quotient = static_cast<uint64_t>(product >> 64);
        auto rest = static_cast<uint64_t>(product);
        above = rest > kHalf64;
        tie = rest == kHalf64;
    } else {
        // The product is below 2^110, so from here on it is below half a unit.
        if (shift >= 128) return 0;
        unsigned __int128 product = static_cast<unsigned __int128>(mantissa) * scale;
        quotient = static_cast<uint64_t>(product >> shift);
        unsigned __int128 rest = product - (static_cast<unsigned __int128>(quotient) << shift);
        unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
        above = rest > half;
        tie = rest == half;
    }
    // Without decimals the digit a tie keeps even is the last whole digit.
    uint64_t last = scale == 1 ? whole + quotient : quotient;
    if (above || (tie && (last & 1) != 0)) ++quotient;
    return quotient;
}

}  // namespace

FixedValue RoundFixed(double value, int digits) {
    // Below 2^31 and not negative: truncation is the floor, and the
    // difference is exact.
    uint64_t whole = static_cast<uint64_t>(value);
    uint64_t scale = kPowersOfTen[digits];
    uint64_t decimals = ScaleFraction(whole, value - static_cast<double>(whole), scale);
    if (decimals == scale) return {whole + 1, 0};
    return {whole, decimals};
}

bool RoundRemainder(double value, int digits, FixedValue* rounded) {
    *rounded = RoundFixed(value, digits);
    // Below 60 before rounding, so only a carry makes it 60.
    if (rounded->whole != 60) return false;
    *rounded = {0, 0};
    return true;
}

}  // namespace coord
