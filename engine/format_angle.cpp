// The three angle notations: degrees, minutes and seconds; degrees and decimal minutes; decimal degrees.
#include <charconv>
#include <cmath>
#include <system_error>

#include "coord.h"
#include "internal.h"

namespace {

using coord::FixedText;
using coord::TextBuilder;

// Whole degrees are printed as an int would be.
constexpr double kIntLimit = 2147483648.0;
constexpr double kSexagesimal = 60.0;
constexpr size_t kDegreesWidth = 3;
constexpr size_t kMinutesWidth = 2;

// Zero and negative values take the second prefix of their row.
const char kPrefixes[3][2] = {{'N', 'S'}, {'E', 'W'}, {'+', '-'}};

char Prefix(double x, int32_t style) {
    if (style < Latitude || style > Signed) style = Signed;
    return kPrefixes[style][x > 0.0 ? 0 : 1];
}

// The last field has two integer digits when it has decimals, no minimum width otherwise.
void PutLastField(const FixedText& field, int digits, TextBuilder& text) {
    text.PutZeroFilled(field.chars, field.length, digits > 0 ? static_cast<size_t>(digits) + 3 : 0);
}

// Each layout writes the notation of a = |x| that follows the prefix; it
// returns false when the whole degrees to print do not fit an int.
using Layout = bool (*)(double a, int digits, TextBuilder& text);

bool LayoutDms(double a, int digits, TextBuilder& text) {
    double degrees = std::floor(a);
    double minutes = (a - degrees) * kSexagesimal;
    double wholeMinutes = std::floor(minutes);
    double seconds = (minutes - wholeMinutes) * kSexagesimal;
    FixedText secondsText;
    if (coord::RoundRemainder(seconds, digits, &secondsText)) {
        wholeMinutes += 1.0;
        if (wholeMinutes == kSexagesimal) {
            wholeMinutes = 0.0;
            degrees += 1.0;
        }
    }
    if (degrees >= kIntLimit) return false;
    text.PutUnsigned(static_cast<uint64_t>(degrees), kDegreesWidth);
    text.Put("* ");
    text.PutUnsigned(static_cast<uint64_t>(wholeMinutes), kMinutesWidth);
    text.Put("' ");
    PutLastField(secondsText, digits, text);
    text.Put('"');
    return true;
}

bool LayoutDm(double a, int digits, TextBuilder& text) {
    double degrees = std::floor(a);
    double minutes = (a - degrees) * kSexagesimal;
    FixedText minutesText;
    if (coord::RoundRemainder(minutes, digits, &minutesText)) degrees += 1.0;
    if (degrees >= kIntLimit) return false;
    text.PutUnsigned(static_cast<uint64_t>(degrees), kDegreesWidth);
    text.Put("* ");
    PutLastField(minutesText, digits, text);
    text.Put('\'');
    return true;
}

bool FitsInt(const char* digits, size_t length) {
    int value;
    return std::from_chars(digits, digits + length, value).ec == std::errc();
}

// The rounded text of the whole value, so a carry into the degrees comes for free.
bool LayoutDeg(double a, int digits, TextBuilder& text) {
    FixedText degreesText = coord::MakeFixedText(a, digits);
    size_t whole = degreesText.integerLength;
    if (!FitsInt(degreesText.chars, whole)) return false;
    text.PutZeroFilled(degreesText.chars, whole, kDegreesWidth);
    text.Put(degreesText.chars + whole, degreesText.length - whole);
    text.Put('*');
    return true;
}

char* FormatAngle(double x, int32_t style, char* buffer, uint32_t length, Layout layout) {
    if (!coord::SelectAngleOutput(&buffer, &length)) return nullptr;
    double a = std::fabs(x);
    TextBuilder text;
    text.Put(Prefix(x, style));
    // The negated test also refuses NaN.
    if (!(a < kIntLimit) || !layout(a, coord::FormatDigits(), text)) {
        CoordSetLastError(COORD_ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return coord::CopyOut(text, buffer, length);
}

}  // namespace

char* CoordFormatDms(double x, int32_t style, char* buffer, uint32_t length) {
    return FormatAngle(x, style, buffer, length, LayoutDms);
}

char* CoordFormatDm(double x, int32_t style, char* buffer, uint32_t length) {
    return FormatAngle(x, style, buffer, length, LayoutDm);
}

char* CoordFormatDeg(double x, int32_t style, char* buffer, uint32_t length) {
    return FormatAngle(x, style, buffer, length, LayoutDeg);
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
