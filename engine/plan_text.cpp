// The position texts flight plans take: degrees and decimal minutes, or degrees, minutes and seconds, to 2 decimals.
#include <cmath>

#include "coord_forms.h"
#include "internal.h"

namespace {

using coord::TextBuilder;

constexpr int kDecimals = 2;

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

using Layout = bool (*)(double a, const coord::SexagesimalStyle& style, TextBuilder& text);

constexpr size_t kAltitudeWholeWidth = 6;
constexpr uint64_t kAltitudeLimit = 999999;

const PlanStyle* FindStyle(int32_t style) {
    return style == Latitude ? &kLatitude : style == Longitude ? &kLongitude : nullptr;
}

// The plan text of one angle; false for a style other than Latitude or
// Longitude and for a value beyond its limit.
bool PutPlan(double x, int32_t style, Layout layout, const char* degreeMark, TextBuilder& text) {
    const PlanStyle* plan = FindStyle(style);
    // The negated range test also refuses NaN.
    if (plan == nullptr || !(std::fabs(x) <= plan->limit)) return false;
    // Zero is north or east: plans write the equator as N00, never S00.
    text.Put(x < 0.0 ? plan->south : plan->north);
    return layout(std::fabs(x), {plan->degreesWidth, degreeMark, kDecimals}, text);
}

bool PutAltitude(double feet, TextBuilder& text) {
    if (!(std::fabs(feet) < static_cast<double>(kAltitudeLimit + 1))) return false;
    coord::FixedValue rounded = coord::RoundFixed(std::fabs(feet), kDecimals);
    if (rounded.whole > kAltitudeLimit) return false;
    // A value that rounds to zero is written without a minus.
    text.Put(feet < 0.0 && (rounded.whole != 0 || rounded.decimals != 0) ? '-' : '+');
    text.PutFixed(rounded, kDecimals, kAltitudeWholeWidth);
    return true;
}

char* Finish(bool written, const TextBuilder& text, char* buffer, uint32_t length) {
    if (!written || buffer == nullptr) {
        CoordSetLastError(COORD_ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return coord::CopyOut(text, buffer, length);
}

// Older plans mark the degrees with an asterisk, newer ones with the degree
// sign in UTF-8.
constexpr char kMinutesMark[] = "*";
constexpr char kSecondsMark[] = "\xC2\xB0";

}  // namespace

char* CoordFormatPlanDm(double x, int32_t style, char* buffer, uint32_t length) {
    TextBuilder text;
    return Finish(PutPlan(x, style, coord::PutDm, kMinutesMark, text), text, buffer, length);
}

char* CoordFormatPlanDms(double x, int32_t style, char* buffer, uint32_t length) {
    TextBuilder text;
    return Finish(PutPlan(x, style, coord::PutDms, kSecondsMark, text), text, buffer, length);
}

char* CoordFormatAltitude(double feet, char* buffer, uint32_t length) {
    TextBuilder text;
    return Finish(PutAltitude(feet, text), text, buffer, length);
}

char* CoordFormatPlanPosition(double latitude, double longitude, double feet, int32_t kind, char* buffer,
                              uint32_t length) {
    bool seconds = kind == CoordPlanSeconds;
    Layout layout = seconds ? coord::PutDms : coord::PutDm;
    const char* mark = seconds ? kSecondsMark : kMinutesMark;
    const char* separator = seconds ? "," : ", ";
    TextBuilder text;
    bool written = (kind == CoordPlanMinutes || seconds) && PutPlan(latitude, Latitude, layout, mark, text);
    if (written) text.Put(separator);
    written = written && PutPlan(longitude, Longitude, layout, mark, text);
    if (written) text.Put(separator);
    return Finish(written && PutAltitude(feet, text), text, buffer, length);
}
