// A double rounded exactly at 0 to 17 decimals: its whole part and its decimals as two integers.
#pragma once

#include <cstdint>
#include <cstring>

namespace coord {

// A rounded value: whole, and decimals as one integer below 10^digits.
struct FixedValue {
    uint64_t whole;
    uint64_t decimals;
};

// 10^digits for the digits a text may have.
inline constexpr uint64_t kDecimalScales[] = {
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

// A double's bits: value = mantissa * 2^(exponent - kExponentBias), with the
// implicit bit in the mantissa unless the exponent is zero (subnormal).
constexpr int kMantissaBits = 52;
constexpr uint64_t kMantissaMask = (uint64_t{1} << kMantissaBits) - 1;
constexpr uint64_t kImplicitBit = uint64_t{1} << kMantissaBits;
constexpr int kExponentBias = 1075;  // the bias plus the mantissa bits

inline uint64_t BitsOf(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// RoundFixed's decimals of a value below 2^-11 (zero and subnormals
// included), whose whole part is zero and which never carries into it.
uint64_t RoundTinyFixed(double value, uint64_t scale);

// value (0 <= value < 2^31) at digits decimals (0..17), rounded from the
// exact binary value with ties to even. Printed, the two parts read as
// std::to_chars's fixed text. Inline: every notation rounds once.
//
// The double is an integer mantissa over a power of two, so its fraction and
// the fraction times the scale are exact in 64 and 128 bits, and the rounding
// is decided on the exact remainder: the same digits printf and
// std::to_chars give, without their general-purpose cost.
inline FixedValue RoundFixed(double value, int digits) {
    constexpr uint64_t kHalf = uint64_t{1} << 63;
    uint64_t scale = kDecimalScales[digits];
    uint64_t bits = BitsOf(value);
    // The value is mantissa * 2^-shift; below 2^31 the shift is at least 22.
    int shift = kExponentBias - static_cast<int>(bits >> kMantissaBits);
    if (shift >= 64) return {0, RoundTinyFixed(value, scale)};
    uint64_t mantissa = (bits & kMantissaMask) | kImplicitBit;
    uint64_t whole = mantissa >> shift;
    // The fraction as 64 fixed-point bits: the whole part's bits shift out.
    uint64_t fraction = mantissa << (64 - shift);
    // The product's high half is the scaled fraction, its low half the remainder.
    unsigned __int128 product = static_cast<unsigned __int128>(fraction) * scale;
    auto decimals = static_cast<uint64_t>(product >> 64);
    auto rest = static_cast<uint64_t>(product);
    // Half to even: up above half, and at half when the last digit is odd;
    // without decimals that digit is the last whole digit.
    uint64_t last = digits == 0 ? whole : decimals;
    if (rest > kHalf - (last & 1)) ++decimals;
    if (decimals == scale) return {whole + 1, 0};
    return {whole, decimals};
}

}  // namespace coord
