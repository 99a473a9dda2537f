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

// 10^n for n from 0 to 19: the scales of up to 17 decimals, and the limits
// of the digit counts of 64-bit values.
inline constexpr uint64_t kPowersOfTen[] = {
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
    1000000000000000000ULL,
    10000000000000000000ULL,
};

// A double's bits as an integer.
inline uint64_t BitsOf(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// RoundFixed's decimals of a value below 2^-11, whose whole part is zero and
// which never carries into it. The value is mantissa * 2^-shift with a shift
// of 64 or more; zero and subnormals have a shift beyond any product. The
// product with the scale is exact in 128 bits and below 2^110, so that from a
// shift of 111 on it is below half a unit. Inline: a call on this rare path
// would cost each writer's common path the saving of registers around it;
// so it works on 64-bit halves, which keeps it to the scratch registers.
inline uint64_t RoundTinyFixed(double value, uint64_t scale) {
    constexpr int kMantissaBits = 52;
    constexpr uint64_t kImplicitBit = uint64_t{1} << kMantissaBits;
    constexpr int kExponentBias = 1075;  // the bias plus the mantissa bits
    constexpr int kLastShift = 110;
    constexpr int kHalfBits = 64;
    constexpr uint64_t kHalf = uint64_t{1} << 63;
    uint64_t bits = BitsOf(value);
    int shift = kExponentBias - static_cast<int>(bits >> kMantissaBits);
    if (shift > kLastShift) return 0;
    uint64_t mantissa = (bits & (kImplicitBit - 1)) | kImplicitBit;
    unsigned __int128 product = static_cast<unsigned __int128>(mantissa) * scale;
    auto high = static_cast<uint64_t>(product >> kHalfBits);
    auto low = static_cast<uint64_t>(product);
    // The result is the high half shifted by the rest of the shift (0 to
    // 46). The bits below it, aligned to the top of 64, decide the rounding;
    // any set bit that falls off their end only tells above half from half,
    // so it is kept as their lowest bit.
    int rest = shift - kHalfBits;
    uint64_t result = high >> rest;
    uint64_t below = low;
    if (rest != 0) {
        int up = kHalfBits - rest;
        below = high << up | low >> rest | ((low << up) != 0 ? 1 : 0);
    }
    // Half to even, as RoundFixed decides it.
    return result + ((below | (result & 1)) > kHalf ? 1 : 0);
}

// From 2^-11 on, a value's last bit is worth at least 2^-63: its fraction
// times 2^63 is an integer, which a signed conversion takes exactly.
constexpr double kExactFraction = 0x1p-11;

// Whether RoundFixed takes its rare path for value: below 2^-11, or NaN.
// Writers test it first and take that path out of line.
inline bool IsTinyFixed(double value) { return !(value >= kExactFraction); }

// A value whose whole part is whole and whose fraction is fraction64 / 2^64,
// both exact, at digits decimals (0..17), rounded with ties to even. The
// fraction's product with the scale is exact in 128 bits: the rounding is
// decided on the exact remainder, which gives the same digits printf and
// std::to_chars give, without their general-purpose cost.
[[gnu::always_inline]] inline FixedValue RoundFraction(uint64_t whole, uint64_t fraction64, int digits) {
    constexpr uint64_t kHalf = uint64_t{1} << 63;
    uint64_t scale = kPowersOfTen[digits];
    // The product's high half is the scaled fraction, its low half the rest.
    unsigned __int128 product = static_cast<unsigned __int128>(fraction64) * scale;
    auto decimals = static_cast<uint64_t>(product >> 64);
    auto rest = static_cast<uint64_t>(product);
    // Half to even: the decimals round up when the rest is above half a
    // unit, or exactly half with an odd last digit. Half has no bit below
    // its top one, so the last digit's lowest bit put into the rest's makes
    // it above half just then. Without decimals that digit is the last
    // whole digit.
    uint64_t last = digits == 0 ? whole : decimals;
    decimals += (rest | (last & 1)) > kHalf ? 1 : 0;
    // Decimals that round up to the scale carry into the whole part. Chosen
    // without a jump, by a mask of all ones when they do not: a value that
    // was read from whole seconds is often just below them, and carries.
    // The decimals are at most the scale, so their difference is negative
    // just when they do not, and its sign bit spread makes the mask.
    auto kept = static_cast<uint64_t>(static_cast<int64_t>(decimals - scale) >> 63);
    return {whole + 1 + kept, decimals & kept};
}

// value (0 <= value < 2^31) at digits decimals (0..17), rounded from the
// exact binary value with ties to even. Printed, the two parts read as
// std::to_chars's fixed text. Inline: every notation rounds once.
[[gnu::always_inline]] inline FixedValue RoundFixed(double value, int digits) {
    constexpr double kFractionScale = 0x1p63;
    if (IsTinyFixed(value)) return {0, RoundTinyFixed(value, kPowersOfTen[digits])};
    // Below 2^31 truncation is the floor, and the difference is exact. The
    // fraction of a double is exact as 64 fixed-point bits.
    auto whole = static_cast<int64_t>(value);
    double fraction = value - static_cast<double>(whole);
    uint64_t fraction64 = static_cast<uint64_t>(static_cast<int64_t>(fraction * kFractionScale)) << 1;
    return RoundFraction(static_cast<uint64_t>(whole), fraction64, digits);
}

// Magnitudes from kFixedFrom to 1024 exactly as integers: a * 2^54, with
// ten whole bits and kFixedFractionBits below them. From 0.25 on a double's
// last bit is worth at least 2^-54, so no bit is lost.
constexpr int kFixedFractionBits = 54;
constexpr uint64_t kFixedFractionMask = (uint64_t{1} << kFixedFractionBits) - 1;
constexpr double kFixedFrom = 0.25;

// a * 2^54 for kFixedFrom <= a < 1024, from its bits: its mantissa with the
// implicit bit, shifted by its exponent (0 to 11 places).
inline uint64_t FixedMagnitude(double a) {
    constexpr int kMantissaBits = 52;
    constexpr uint64_t kImplicitBit = uint64_t{1} << kMantissaBits;
    constexpr int kShiftBias = 1023 + kMantissaBits - kFixedFractionBits;
    uint64_t bits = BitsOf(a);
    uint64_t mantissa = (bits & (kImplicitBit - 1)) | kImplicitBit;
    return mantissa << (static_cast<int>(bits >> kMantissaBits) - kShiftBias);
}

// A fixed value (value * 2^54, below 2^64) rounded as RoundFixed rounds it.
[[gnu::always_inline]] inline FixedValue RoundFixed54(uint64_t fixed, int digits) {
    return RoundFraction(fixed >> kFixedFractionBits, fixed << (64 - kFixedFractionBits), digits);
}

}  // namespace coord
