// The three angle notations: degrees, minutes and seconds; degrees and decimal minutes; decimal degrees.
#include <cmath>

#include "coord.h"
#include "coord_write.h"
#include "internal.h"
#include "sexagesimal.h"

namespace {

using coord::FixedValue;
using coord::TextWriter;

// Whole degrees are printed as an int would be.
constexpr double kIntLimit = 2147483648.0;
constexpr size_t kDegreesWidth = 3;
// Below it the whole degrees keep three digits even when rounding carries
// into them.
constexpr double kShortDegreesLimit = 999.0;

// Zero and negative values take the second prefix of their row.
const char kPrefixes[3][2] = {{'N', 'S'}, {'E', 'W'}, {'+', '-'}};

char Prefix(double x, int32_t style) {
    if (style < Latitude || style > Signed) style = Signed;
    return x > 0.0 ? kPrefixes[style][0] : kPrefixes[style][1];
}

// Each layout writes the notation of a = |x| that follows the prefix at out
// and returns its end; null when the whole degrees to print do not fit an
// int. With shortDegrees, a is below kShortDegreesLimit.
using Layout = char* (*)(double a, int digits, bool shortDegrees, char* out);

// Some texts are written out of line, by a jump, so that the common path
// saves no registers and decides less: those with a last field below 2^-11
// (IsTinyFixed), which is rounded on RoundFixed's rare path, those without
// decimals or with more than four, and those whose last field rounds to 60
// and carries. Each layout tests for them as it goes; its rare instance
// writes every text. Always inline, as the layouts are by their size: each
// caller folds in shortDegrees.
char* LayoutDmsRare(double a, int digits, bool shortDegrees, char* out);
char* LayoutDmRare(double a, int digits, bool shortDegrees, char* out);
char* LayoutDegRare(double a, int digits, bool shortDegrees, char* out);

template <bool kRare = false>
[[gnu::always_inline]] inline bool IsRareText(double lastField, int digits) {
    constexpr int kShortDecimals = 4;
    return !kRare && (digits < 1 || digits > kShortDecimals || coord::IsTinyFixed(lastField));
}

template <bool kRare = false>
[[gnu::always_inline]] inline char* LayoutDms(double a, int digits, bool shortDegrees, char* out) {
    auto rare = [=] { return LayoutDmsRare(a, digits, shortDegrees, out); };
    coord::DmsSplit split = coord::SplitDms(a);
    if (IsRareText<kRare>(split.seconds, digits)) return rare();
    coord::SexagesimalStyle style{kDegreesWidth, "*", digits, shortDegrees};
    if constexpr (kRare) {
        return coord::PutSplitDms(split, style, out, nullptr);
    } else {
        return coord::PutSplitDms(split, style, out, rare);
    }
}

template <bool kRare = false>
[[gnu::always_inline]] inline char* LayoutDm(double a, int digits, bool shortDegrees, char* out) {
    auto rare = [=] { return LayoutDmRare(a, digits, shortDegrees, out); };
    coord::DmSplit split = coord::SplitDm(a);
    if (IsRareText<kRare>(split.minutes, digits)) return rare();
    coord::SexagesimalStyle style{kDegreesWidth, "*", digits, shortDegrees};
    if constexpr (kRare) {
        return coord::PutSplitDm(split, style, out, nullptr);
    } else {
        return coord::PutSplitDm(split, style, out, rare);
    }
}

// The rounded value as a whole, so a carry into the degrees comes for free.
template <bool kRare = false>
[[gnu::always_inline]] inline char* LayoutDeg(double a, int digits, bool shortDegrees, char* out) {
    if (IsRareText<kRare>(a, digits)) return LayoutDegRare(a, digits, shortDegrees, out);
    FixedValue degrees = coord::RoundFixed(a, digits);
    if (!shortDegrees && degrees.whole > static_cast<uint64_t>(INT32_MAX)) return nullptr;
    TextWriter text(out);
    if (shortDegrees) {
        text.PutThreeDigits(static_cast<uint32_t>(degrees.whole));
    } else {
        text.PutUnsigned(degrees.whole, kDegreesWidth);
    }
    return text.EndWithDecimals(degrees.decimals, digits, '*');
}

[[gnu::noinline]] char* LayoutDmsRare(double a, int digits, bool shortDegrees, char* out) {
    return LayoutDms<true>(a, digits, shortDegrees, out);
}

[[gnu::noinline]] char* LayoutDmRare(double a, int digits, bool shortDegrees, char* out) {
    return LayoutDm<true>(a, digits, shortDegrees, out);
}

[[gnu::noinline]] char* LayoutDegRare(double a, int digits, bool shortDegrees, char* out) {
    return LayoutDeg<true>(a, digits, shortDegrees, out);
}

// A layout for angles of 999 degrees and more, out of line: its general
// digit step is a call, which would make the common path save registers.
// Null, with the reason, for NaN and for whole degrees that do not fit an
// int; the caller returns what it returns, so it is reached by a jump.
template <Layout layout>
[[gnu::noinline]] char* WriteWide(double a, int digits, char* out) {
    char* end = nullptr;
    if (a < kIntLimit) end = layout(a, digits, false, out);  // NaN fails the range test
    if (end == nullptr) CoordSetLastError(COORD_ERROR_INVALID_PARAMETER);
    return end;
}

// Below kShortDegreesLimit the degrees fit three digits: the text cannot fail.
template <Layout layout>
char* WriteAngle(double x, int32_t style, char* out) {
    double a = std::fabs(x);
    *out = Prefix(x, style);
    if (a < kShortDegreesLimit) return layout(a, coord::FormatDigits(), true, out + 1);
    return WriteWide<layout>(a, coord::FormatDigits(), out + 1);
}

using Writer = char* (*)(double x, int32_t style, char* out);

char* FormatAngle(double x, int32_t style, char* buffer, uint32_t length, Writer write) {
    if (!coord::SelectAngleOutput(&buffer, &length)) return nullptr;
    char text[kCoordMaxText];
    return coord::CopyOut(text, write(x, style, text), buffer, length);
}

}  // namespace

char* CoordWriteDms(double x, int32_t style, char* out) { return WriteAngle<LayoutDms<>>(x, style, out); }

char* CoordWriteDm(double x, int32_t style, char* out) { return WriteAngle<LayoutDm<>>(x, style, out); }

char* CoordWriteDeg(double x, int32_t style, char* out) { return WriteAngle<LayoutDeg<>>(x, style, out); }

char* CoordFormatDms(double x, int32_t style, char* buffer, uint32_t length) {
    return FormatAngle(x, style, buffer, length, CoordWriteDms);
}

char* CoordFormatDm(double x, int32_t style, char* buffer, uint32_t length) {
    return FormatAngle(x, style, buffer, length, CoordWriteDm);
}

char* CoordFormatDeg(double x, int32_t style, char* buffer, uint32_t length) {
    return FormatAngle(x, style, buffer, length, CoordWriteDeg);
}

char* CoordFormat(double x, int32_t kind, char* buffer, uint32_t length) {
    switch (kind) {
    case CoordKindDms:
        return CoordFormatDms(x, Signed, buffer, length);
    case CoordKindDm:
        return CoordFormatDm(x, Signed, buffer, length);
    case CoordKindDeg:
        return CoordFormatDeg(x, Signed, buffer, length);
    default:
        return nullptr;
    }
}
