// Degrees, minutes and seconds, or degrees and decimal minutes, of a magnitude: the one rounding and carry every sexagesimal text shares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "text_writer.h"

namespace coord {

// How a sexagesimal text looks: the degrees zero-filled to degreesWidth,
// then degreeMark (one or two bytes, from a literal) and a blank; the last
// field with digits decimals. With shortDegrees the caller has made sure
// that the degrees fit the width even after a carry (a below 99 or 999):
// they come from a table, and the writer makes no call.
struct SexagesimalStyle {
    size_t degreesWidth;
    std::string_view degreeMark;
    int digits;
    bool shortDegrees;
};

// A last field exactly as an integer, field * 2^54 (FixedMagnitude).
struct ExactField {
    uint64_t fixed;
};

inline FixedValue RoundField(double value, int digits) { return RoundFixed(value, digits); }

inline FixedValue RoundField(ExactField value, int digits) { return RoundFixed54(value.fixed, digits); }

namespace sexagesimal {

constexpr double kSixty = 60.0;
constexpr int kFieldLimit = 60;  // minutes in a degree, seconds in a minute

// The whole part of 0 <= v < 2^31, where truncation is the floor: one
// conversion, and the field's value as an integer for the text.
inline int64_t WholePart(double v) { return static_cast<int64_t>(v); }

// The fraction of v after its whole part, in the next unit: exact up to the
// one rounding of the product.
inline double NextUnit(double v, int64_t whole) { return (v - static_cast<double>(whole)) * kSixty; }

// A remainder (0 <= value < 60) rounded at digits decimals. One that reads
// 60 becomes zero and carries one into the field before.
struct Remainder {
    FixedValue value;
    bool carry;
};

template <typename Field>
inline Remainder RoundRemainder(Field value, int digits) {
    FixedValue rounded = RoundField(value, digits);
    // Below 60 before rounding, so only a carry makes it 60.
    if (rounded.whole != kFieldLimit) return {rounded, false};
    return {{0, 0}, true};
}

inline void PutDegrees(int64_t degrees, const SexagesimalStyle& style, TextWriter& text) {
    if (!style.shortDegrees) {
        text.PutUnsigned(static_cast<uint64_t>(degrees), style.degreesWidth);
    } else if (style.degreesWidth == 2) {
        text.PutTwoDigits(static_cast<uint32_t>(degrees));
    } else {
        text.PutThreeDigits(static_cast<uint32_t>(degrees));
    }
    text.PutMark(style.degreeMark);
    text.Put(' ');
}

// The last field (below 60) has two whole digits when it has decimals, no
// minimum width otherwise; the byte mark ends the text. Returns its end.
[[gnu::always_inline]] inline char* EndWithLastField(const FixedValue& field, int digits, char mark, TextWriter& text) {
    auto whole = static_cast<uint32_t>(field.whole);
    if (digits > 0) {
        text.PutTwoDigits(whole);
        return text.EndWithDecimals(field.decimals, digits, mark);
    }
    if (whole < 10) {
        text.Put(static_cast<char>('0' + whole));
    } else {
        text.PutTwoDigits(whole);
    }
    text.Put(mark);
    return text.End();
}

}  // namespace sexagesimal

// A magnitude split into whole degrees and minutes and the seconds not yet
// rounded, or whole degrees and the minutes not yet rounded: the last field
// as a double (any a below 2^31) or exactly as an integer (ExactField).
template <typename Field>
struct DmsSplitOf {
    int64_t degrees;
    int64_t minutes;
    Field seconds;
};

template <typename Field>
struct DmSplitOf {
    int64_t degrees;
    Field minutes;
};

using DmsSplit = DmsSplitOf<double>;
using DmSplit = DmSplitOf<double>;

inline DmsSplit SplitDms(double a) {
    using namespace sexagesimal;
    int64_t degrees = WholePart(a);
    double minutes = NextUnit(a, degrees);
    int64_t wholeMinutes = WholePart(minutes);
    return {degrees, wholeMinutes, NextUnit(minutes, wholeMinutes)};
}

inline DmSplit SplitDm(double a) {
    int64_t degrees = sexagesimal::WholePart(a);
    return {degrees, sexagesimal::NextUnit(a, degrees)};
}

// The same fields for kExactSplitFrom <= a < 1024, in integers. There each
// field's fraction times 60 is exact as a double: a is a multiple of 2^-49
// at least, so that its fraction in units of that has at most 49 bits, and
// times 15 at most 53; the next field's fraction has two bits fewer. So the
// doubles' steps lose nothing, and these fields are theirs exactly, without
// the conversions between integers and doubles that each step costs there.
// Below kExactSplitFrom, from kFixedFrom on, a product may need more bits:
// with kRounded it is rounded to a double's 53 as the product of doubles
// is. The conversion to a double rounds the integer product as that product
// rounds the same value times 2^-54, and the conversion back is exact; so
// the fields are the doubles' ones there too, at the cost of conversions.
constexpr double kExactSplitFrom = 8.0;

template <bool kRounded>
inline uint64_t NextUnitFixed(uint64_t fixed) {
    uint64_t product = (fixed & kFixedFractionMask) * sexagesimal::kFieldLimit;
    if constexpr (kRounded) {
        return static_cast<uint64_t>(static_cast<int64_t>(static_cast<double>(static_cast<int64_t>(product))));
    }
    return product;
}

inline int64_t WholeOfFixed(uint64_t fixed) { return static_cast<int64_t>(fixed >> kFixedFractionBits); }

// From the magnitude's fixed value (FixedMagnitude).
template <bool kRounded = false>
inline DmsSplitOf<ExactField> SplitDmsExact(uint64_t degrees) {
    uint64_t minutes = NextUnitFixed<kRounded>(degrees);
    return {WholeOfFixed(degrees), WholeOfFixed(minutes), {NextUnitFixed<kRounded>(minutes)}};
}

template <bool kRounded = false>
inline DmSplitOf<ExactField> SplitDmExact(uint64_t degrees) {
    return {WholeOfFixed(degrees), {NextUnitFixed<kRounded>(degrees)}};
}

// Write a split magnitude at out as degrees, minutes and seconds, or as
// degrees and decimal minutes, and return the text's end. The last field is
// rounded once, exactly, and a 60 that comes out of the rounding carries
// into the field before. Null when the whole degrees to print do not fit an
// int. Inline, so that each caller's style is folded in.
//
// A caller that writes carries on another path gives it as onCarry (null:
// carries are written here); a last field that rounds to 60 returns what it
// returns. The fields before the last are then written before it is
// rounded, which frees their registers for that.
template <typename Field, typename OnCarry>
[[gnu::always_inline]] inline char* PutSplitDms(DmsSplitOf<Field> split, SexagesimalStyle style, char* out,
                                                OnCarry onCarry) {
    using namespace sexagesimal;
    constexpr bool kCarryHere = std::is_same_v<OnCarry, std::nullptr_t>;
    TextWriter text(out);
    auto putHead = [&](int64_t degrees, int64_t minutes) {
        PutDegrees(degrees, style, text);
        text.PutTwoDigits(static_cast<uint32_t>(minutes));
        text.Put("' ");
    };
    if constexpr (!kCarryHere) putHead(split.degrees, split.minutes);
    Remainder seconds = RoundRemainder(split.seconds, style.digits);
    if constexpr (kCarryHere) {
        int64_t degrees = split.degrees;
        int64_t minutes = split.minutes;
        if (seconds.carry && ++minutes == kFieldLimit) {
            minutes = 0;
            ++degrees;
        }
        if (!style.shortDegrees && degrees > INT32_MAX) return nullptr;
        putHead(degrees, minutes);
    } else if (seconds.carry) {
        return onCarry();
    }
    return EndWithLastField(seconds.value, style.digits, '"', text);
}

template <typename Field, typename OnCarry>
[[gnu::always_inline]] inline char* PutSplitDm(DmSplitOf<Field> split, SexagesimalStyle style, char* out,
                                               OnCarry onCarry) {
    using namespace sexagesimal;
    constexpr bool kCarryHere = std::is_same_v<OnCarry, std::nullptr_t>;
    TextWriter text(out);
    if constexpr (!kCarryHere) PutDegrees(split.degrees, style, text);
    Remainder minutes = RoundRemainder(split.minutes, style.digits);
    if constexpr (kCarryHere) {
        int64_t degrees = split.degrees + (minutes.carry ? 1 : 0);
        if (!style.shortDegrees && degrees > INT32_MAX) return nullptr;
        PutDegrees(degrees, style, text);
    } else if (minutes.carry) {
        return onCarry();
    }
    return EndWithLastField(minutes.value, style.digits, '\'', text);
}

// The same for a magnitude (0 <= a < 2^31), split here.
inline char* PutDms(double a, SexagesimalStyle style, char* out) { return PutSplitDms(SplitDms(a), style, out, nullptr); }

inline char* PutDm(double a, SexagesimalStyle style, char* out) { return PutSplitDm(SplitDm(a), style, out, nullptr); }

}  // namespace coord
