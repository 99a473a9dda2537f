// The position texts flight plans take: degrees and decimal minutes, or degrees, minutes and seconds, to 2 decimals.
#include <cmath>

#include "coord_forms.h"
#include "internal.h"

namespace {

using coord::FixedValue;
using coord::TextBuilder;

constexpr int kDecimals = 2;
constexpr double kSexagesimal = 60.0;
constexpr size_t kMinutesWidth = 2;
constexpr size_t kLastFieldWholeWidth = 2;  // "05.50"

// Plans write latitudes as N47 and longitudes as W122 (or E008): the
// degrees are zero-filled to the widest value each can take.
struct PlanStyle {
    const char* north;  // zero and positive values
    const char* south;
    size_t degreesWidth;
    double limit;
};

const PlanStyle kLatitude = {"N", "S", 2, 90.0};
const PlanStyle kLongitude = {"E", "W", 3, 180.0};

using Layout = void (*)(double a, size_t degreesWidth, TextBuilder& text);

// The steps and rounding of the angle formatters at 2 decimals, so a plan
// text shows the same minutes and seconds as the other notations: the last
// field is rounded once, exactly, and a 60 that comes out of the rounding
// carries into the field before.
void LayoutDm(double a, size_t degreesWidth, TextBuilder& text) {
    double degrees = std::floor(a);
    double minutes = (a - degrees) * kSexagesimal;
    FixedValue minutesValue;
    if (coord::RoundRemainder(minutes, kDecimals, &minutesValue)) degrees += 1.0;
    text.PutUnsigned(static_cast<uint64_t>(degrees), degreesWidth);
    text.Put("* ");
    text.PutFixed(minutesValue, kDecimals, kLastFieldWholeWidth);
    text.Put('\'');
}

void LayoutDms(double a, size_t degreesWidth, TextBuilder& text) {
    double degrees = std::floor(a);
    double minutes = (a - degrees) * kSexagesimal;
    double wholeMinutes = std::floor(minutes);
    double seconds = (minutes - wholeMinutes) * kSexagesimal;
    FixedValue secondsValue;
    if (coord::RoundRemainder(seconds, kDecimals, &secondsValue)) {
        wholeMinutes += 1.0;
        if (wholeMinutes == kSexagesimal) {
            wholeMinutes = 0.0;
            degrees += 1.0;
        }
    }
    text.PutUnsigned(static_cast<uint64_t>(degrees), degreesWidth);
    text.Put("\xC2\xB0 ");  // the degree sign in UTF-8
    text.PutUnsigned(static_cast<uint64_t>(wholeMinutes), kMinutesWidth);
    text.Put("' ");
    text.PutFixed(secondsValue, kDecimals, kLastFieldWholeWidth);
    text.Put('"');
}

char* FormatPlan(double x, int32_t style, char* buffer, uint32_t length, Layout layout) {
    const PlanStyle* plan = style == Latitude ? &kLatitude : style == Longitude ? &kLongitude : nullptr;
    // The negated range test also refuses NaN.
    if (buffer == nullptr || plan == nullptr || !(std::fabs(x) <= plan->limit)) {
        CoordSetLastError(COORD_ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    TextBuilder text;
    // Zero is north or east: plans write the equator as N00, never S00.
    text.Put(x < 0.0 ? plan->south : plan->north);
    layout(std::fabs(x), plan->degreesWidth, text);
    return coord::CopyOut(text, buffer, length);
}

}  // namespace

char* CoordFormatPlanDm(double x, int32_t style, char* buffer, uint32_t length) {
    return FormatPlan(x, style, buffer, length, LayoutDm);
}

char* CoordFormatPlanDms(double x, int32_t style, char* buffer, uint32_t length) {
    return FormatPlan(x, style, buffer, length, LayoutDms);
}
