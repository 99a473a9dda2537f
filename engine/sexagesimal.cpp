// Degrees, minutes and seconds, or degrees and decimal minutes, of a magnitude: the one rounding and carry every sexagesimal text shares.
#include "internal.h"

namespace coord {
namespace {

constexpr double kSexagesimal = 60.0;
constexpr int kFieldLimit = 60;  // minutes in a degree, seconds in a minute

// The whole part of 0 <= v < 2^31, where truncation is the floor: one
// conversion, and the field's value as an integer for the text.
int64_t WholePart(double v) { return static_cast<int64_t>(v); }

// The fraction of v after its whole part, in the next unit: exact up to the
// one rounding of the product.
double NextUnit(double v, int64_t whole) { return (v - static_cast<double>(whole)) * kSexagesimal; }

void PutDegrees(int64_t degrees, const SexagesimalStyle& style, TextWriter& text) {
    text.PutUnsigned(static_cast<uint64_t>(degrees), style.degreesWidth);
    text.PutMark(style.degreeMark);
    text.Put(' ');
}

// A remainder (0 <= value < 60) rounded at digits decimals. One that reads
// 60 becomes zero and carries one into the field before.
struct Remainder {
    FixedValue value;
    bool carry;
};

Remainder RoundRemainder(double value, int digits) {
    FixedValue rounded = RoundFixed(value, digits);
    // Below 60 before rounding, so only a carry makes it 60.
    if (rounded.whole != kFieldLimit) return {rounded, false};
    return {{0, 0}, true};
}

// The last field (below 60) has two whole digits when it has decimals, no
// minimum width otherwise.
void PutLastField(const FixedValue& field, int digits, TextWriter& text) {
    auto whole = static_cast<uint32_t>(field.whole);
    if (digits > 0) {
        text.PutTwoDigits(whole);
        text.PutDecimals(field.decimals, digits);
    } else if (whole < 10) {
        text.Put(static_cast<char>('0' + whole));
    } else {
        text.PutTwoDigits(whole);
    }
}

}  // namespace

char* PutDms(double a, SexagesimalStyle style, char* out) {
    int64_t degrees = WholePart(a);
    double minutes = NextUnit(a, degrees);
    int64_t wholeMinutes = WholePart(minutes);
    Remainder seconds = RoundRemainder(NextUnit(minutes, wholeMinutes), style.digits);
    if (seconds.carry && ++wholeMinutes == kFieldLimit) {
        wholeMinutes = 0;
        ++degrees;
    }
    if (degrees > INT32_MAX) return nullptr;
    TextWriter text(out);
    PutDegrees(degrees, style, text);
    text.PutTwoDigits(static_cast<uint32_t>(wholeMinutes));
    text.Put("' ");
    PutLastField(seconds.value, style.digits, text);
    text.Put('"');
    return text.End();
}

char* PutDm(double a, SexagesimalStyle style, char* out) {
    int64_t degrees = WholePart(a);
    Remainder minutes = RoundRemainder(NextUnit(a, degrees), style.digits);
    if (minutes.carry) ++degrees;
    if (degrees > INT32_MAX) return nullptr;
    TextWriter text(out);
    PutDegrees(degrees, style, text);
    PutLastField(minutes.value, style.digits, text);
    text.Put('\'');
    return text.End();
}

}  // namespace coord
