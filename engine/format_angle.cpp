// The three angle notations: degrees, minutes and seconds; degrees and decimal minutes; decimal degrees.
#include <cmath>
#include <cstring>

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
// int. With shortDegrees, a is below kShortDegreesLimit. These take the
// split in doubles, which every magnitude has; out of line, as the common
// texts reach them only by a jump.
using Layout = char* (*)(double a, int digits, bool shortDegrees, char* out);

coord::SexagesimalStyle StyleOf(int digits, bool shortDegrees) { return {kDegreesWidth, "*", digits, shortDegrees}; }

// The rounded value as a whole, so a carry into the degrees comes for free.
[[gnu::always_inline]] inline char* PutDegrees(FixedValue degrees, int digits, bool shortDegrees, char* out) {
    if (!shortDegrees && degrees.whole > static_cast<uint64_t>(INT32_MAX)) return nullptr;
    TextWriter text(out);
    if (shortDegrees) {
        text.PutThreeDigits(static_cast<uint32_t>(degrees.whole));
    } else {
        text.PutUnsigned(degrees.whole, kDegreesWidth);
    }
    return text.EndWithDecimals(degrees.decimals, digits, '*');
}

[[gnu::noinline]] char* LayoutDms(double a, int digits, bool shortDegrees, char* out) {
    return coord::PutDms(a, StyleOf(digits, shortDegrees), out);
}

[[gnu::noinline]] char* LayoutDm(double a, int digits, bool shortDegrees, char* out) {
    return coord::PutDm(a, StyleOf(digits, shortDegrees), out);
}

[[gnu::noinline]] char* LayoutDeg(double a, int digits, bool shortDegrees, char* out) {
    return PutDegrees(coord::RoundFixed(a, digits), digits, shortDegrees, out);
}

// The common texts: magnitudes up to kShortDegreesLimit, from where their
// fields are exact in integers (kExactFrom), with one to four decimals.
// Each is written inline with no call, so that it saves no registers. A
// last field that rounds to 60 and carries is written by its layout,
// reached by a jump.
//
// A non-negative double's bits order as its values do, and NaN's lie above
// every value's: one unsigned comparison tells the range.
bool IsCommonText(double a, int digits, double from) {
    constexpr int kShortDecimals = 4;
    const uint64_t first = coord::BitsOf(from), limit = coord::BitsOf(kShortDegreesLimit);
    return coord::BitsOf(a) - first < limit - first && static_cast<unsigned>(digits - 1) < kShortDecimals;
}

// Each notation: its common text (Exact), from a's fixed value, and its
// layout for every other. kRounded where a is below kExactSplitFrom
// (SplitDmsExact).
struct Dms {
    static constexpr double kExactFrom = coord::kExactSplitFrom;
    static constexpr Layout layout = LayoutDms;
    template <bool kRounded = false>
    [[gnu::always_inline]] static char* Exact(double a, uint64_t fixed, int digits, char* out) {
        auto carry = [=] { return LayoutDms(a, digits, true, out); };
        return coord::PutSplitDms(coord::SplitDmsExact<kRounded>(fixed), StyleOf(digits, true), out, carry);
    }
};

struct Dm {
    static constexpr double kExactFrom = coord::kExactSplitFrom;
    static constexpr Layout layout = LayoutDm;
    template <bool kRounded = false>
    [[gnu::always_inline]] static char* Exact(double a, uint64_t fixed, int digits, char* out) {
        auto carry = [=] { return LayoutDm(a, digits, true, out); };
        return coord::PutSplitDm(coord::SplitDmExact<kRounded>(fixed), StyleOf(digits, true), out, carry);
    }
};

struct Deg {
    static constexpr double kExactFrom = coord::kFixedFrom;
    static constexpr Layout layout = LayoutDeg;
    template <bool kRounded = false>
    [[gnu::always_inline]] static char* Exact(double, uint64_t fixed, int digits, char* out) {
        return PutDegrees(coord::RoundFixed54(fixed, digits), digits, true, out);
    }
};

// Every other text, out of line. From kShortDegreesLimit on the degrees take
// the general digit step; null, with the reason, for NaN and for whole
// degrees that do not fit an int. The caller returns what it returns, so it
// is reached by a jump.
template <Layout layout>
[[gnu::noinline]] char* WriteOther(double a, int digits, char* out) {
    if (a < kShortDegreesLimit) return layout(a, digits, true, out);
    char* end = nullptr;
    if (a < kIntLimit) end = layout(a, digits, false, out);  // NaN fails the range test
    if (end == nullptr) CoordSetLastError(COORD_ERROR_INVALID_PARAMETER);
    return end;
}

template <typename Notation>
char* WriteAngle(double x, int32_t style, char* out) {
    double a = std::fabs(x);
    *out = Prefix(x, style);
    int digits = coord::FormatDigits();
    if (IsCommonText(a, digits, Notation::kExactFrom)) {
        return Notation::Exact(a, coord::FixedMagnitude(a), digits, out + 1);
    }
    return WriteOther<Notation::layout>(a, digits, out + 1);
}

using Writer = char* (*)(double x, int32_t style, char* out);

char* FormatAngle(double x, int32_t style, char* buffer, uint32_t length, Writer write) {
    if (!coord::SelectAngleOutput(&buffer, &length)) return nullptr;
    char text[kCoordMaxText];
    return coord::CopyOut(text, write(x, style, text), buffer, length);
}

}  // namespace

char* CoordWriteDms(double x, int32_t style, char* out) { return WriteAngle<Dms>(x, style, out); }

char* CoordWriteDm(double x, int32_t style, char* out) { return WriteAngle<Dm>(x, style, out); }

char* CoordWriteDeg(double x, int32_t style, char* out) { return WriteAngle<Deg>(x, style, out); }

namespace {

// Each notation by its own writer, for the magnitudes without the common
// texts of all three.
[[gnu::noinline]] char* WriteEachNotation(double x, int32_t style, char lead, char* out) {
    for (Writer write : {CoordWriteDms, CoordWriteDm, CoordWriteDeg}) {
        *out++ = lead;
        if (char* end = write(x, style, out)) out = end;
    }
    return out;
}

template <bool kRounded>
[[gnu::always_inline]] inline char* WriteCommonNotations(double a, uint64_t fixed, int digits, const char (&head)[2],
                                                         char* out) {
    std::memcpy(out, head, 2);
    out = Dms::Exact<kRounded>(a, fixed, digits, out + 2);
    std::memcpy(out, head, 2);
    out = Dm::Exact<kRounded>(a, fixed, digits, out + 2);
    std::memcpy(out, head, 2);
    return Deg::Exact<kRounded>(a, fixed, digits, out + 2);
}

}  // namespace

// Every magnitude from kFixedFrom on has the common texts here, the small
// ones with the conversions that round their fields.
char* CoordWriteNotations(double x, int32_t style, char lead, char* out) {
    double a = std::fabs(x);
    const char head[2] = {lead, Prefix(x, style)};
    const int digits = coord::FormatDigits();
    if (!IsCommonText(a, digits, coord::kFixedFrom)) return WriteEachNotation(x, style, lead, out);
    const uint64_t fixed = coord::FixedMagnitude(a);
    if (a >= coord::kExactSplitFrom) return WriteCommonNotations<false>(a, fixed, digits, head, out);
    return WriteCommonNotations<true>(a, fixed, digits, head, out);
}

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
