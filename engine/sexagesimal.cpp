// Degrees, minutes and seconds, or degrees and decimal minutes, of a magnitude: the one rounding and carry every sexagesimal text shares.
#include "internal.h"

namespace coord {
namespace {

// Whole degrees are printed as an int would be.
constexpr double kIntLimit = 2147483648.0;
constexpr double kSexagesimal = 60.0;
constexpr size_t kMinutesWidth = 2;

// The floor of 0 <= v < 2^31, where truncation is the floor: two conversions
// instead of the general floor's rounding steps.
double FloorOf(double v) { return static_cast<double>(static_cast<int64_t>(v)); }

void PutDegrees(double degrees, const SexagesimalStyle& style, TextWriter& text) {
    text.PutUnsigned(static_cast<uint64_t>(degrees), style.degreesWidth);
    text.PutMark(style.degreeMark);
    text.Put(' ');
}

// The last field has two whole digits when it has decimals, no minimum width otherwise.
void PutLastField(const FixedValue& field, int digits, TextWriter& text) {
    text.PutFixed(field, digits, digits > 0 ? 2 : 1);
}

}  // namespace

bool PutDms(double a, const SexagesimalStyle& style, TextWriter& text) {
    double degrees = FloorOf(a);
    double minutes = (a - degrees) * kSexagesimal;
    double wholeMinutes = FloorOf(minutes);
    double seconds = (minutes - wholeMinutes) * kSexagesimal;
    FixedValue secondsValue;
    if (RoundRemainder(seconds, style.digits, &secondsValue)) {
        wholeMinutes += 1.0;
        if (wholeMinutes == kSexagesimal) {
            wholeMinutes = 0.0;
            degrees += 1.0;
        }
    }
    if (degrees >= kIntLimit) return false;
    PutDegrees(degrees, style, text);
    text.PutUnsigned(static_cast<uint64_t>(wholeMinutes), kMinutesWidth);
    text.Put("' ");
    PutLastField(secondsValue, style.digits, text);
    text.Put('"');
    return true;
}

bool PutDm(double a, const SexagesimalStyle& style, TextWriter& text) {
    double degrees = FloorOf(a);
    double minutes = (a - degrees) * kSexagesimal;
    FixedValue minutesValue;
    if (RoundRemainder(minutes, style.digits, &minutesValue)) degrees += 1.0;
    if (degrees >= kIntLimit) return false;
    PutDegrees(degrees, style, text);
    PutLastField(minutesValue, style.digits, text);
    text.Put('\'');
    return true;
}

}  // namespace coord
