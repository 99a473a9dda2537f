// The position texts flight plans take: degrees and decimal minutes, or degrees, minutes and seconds, to 2 decimals.
#include <cmath>

#include "coord_forms.h"
#include "coord_write.h"
#include "internal.h"

namespace {

using coord::TextWriter;

constexpr int kDecimals = 2;

// Plans write latitudes as N47 and longitudes as W122 (or E008): the
// degrees are zero-filled to the widest value each can take.
struct PlanStyle {
    char north;  // zero and positive values
    char south;
    size_t degreesWidth;
    double limit;
};

const PlanStyle kLatitude = {'N', 'S', 2, 90.0};
const PlanStyle kLongitude = {'E', 'W', 3, 180.0};

using Layout = bool (*)(double a, const coord::SexagesimalStyle& style, TextWriter& text);

constexpr size_t kAltitudeWholeWidth = 6;
constexpr uint64_t kAltitudeLimit = 999999;

const PlanStyle* FindStyle(int32_t style) {
    return style == Latitude ? &kLatitude : style == Longitude ? &kLongitude : nullptr;
}

// The plan text of one angle; false for a style other than Latitude or
// Longitude and for a value beyond its limit.
bool PutPlan(double x, int32_t style, Layout layout, std::string_view degreeMark, TextWriter& text) {
    const PlanStyle* plan = FindStyle(style);
    // The negated range test also refuses NaN.
    if (plan == nullptr || !(std::fabs(x) <= plan->limit)) return false;
    // Zero is north or east: plans write the equator as N00, never S00.
    text.Put(x < 0.0 ? plan->south : plan->north);
    return layout(std::fabs(x), {plan->degreesWidth, degreeMark, kDecimals}, text);
}

bool PutAltitude(double feet, TextWriter& text) {
    if (!(std::fabs(feet) < static_cast<double>(kAltitudeLimit + 1))) return false;
    coord::FixedValue rounded = coord::RoundFixed(std::fabs(feet), kDecimals);
    if (rounded.whole > kAltitudeLimit) return false;
    // A value that rounds to zero is written without a minus.
    text.Put(feet < 0.0 && (rounded.whole != 0 || rounded.decimals != 0) ? '-' : '+');
    text.PutFixed(rounded, kDecimals, kAltitudeWholeWidth);
    return true;
}

// A writer's end, or null with the reason for a value it does not take.
char* Written(bool written, const TextWriter& text) {
    if (written) return text.End();
    CoordSetLastError(COORD_ERROR_INVALID_PARAMETER);
    return nullptr;
}

// Older plans mark the degrees with an asterisk, newer ones with the degree
// sign in UTF-8.
constexpr char kMinutesMark[] = "*";
constexpr char kSecondsMark[] = "\xC2\xB0";

}  // namespace

char* CoordWritePlanDm(double x, int32_t style, char* out) {
    TextWriter text(out);
    return Written(PutPlan(x, style, coord::PutDm, kMinutesMark, text), text);
}

char* CoordWritePlanDms(double x, int32_t style, char* out) {
    TextWriter text(out);
    return Written(PutPlan(x, style, coord::PutDms, kSecondsMark, text), text);
}

char* CoordWriteAltitude(double feet, char* out) {
    TextWriter text(out);
    return Written(PutAltitude(feet, text), text);
}

char* CoordWritePlanPosition(double latitude, double longitude, double feet, int32_t kind, char* out) {
    bool seconds = kind == CoordPlanSeconds;
    Layout layout = seconds ? coord::PutDms : coord::PutDm;
    std::string_view mark = seconds ? kSecondsMark : kMinutesMark;
    std::string_view separator = seconds ? "," : ", ";
    TextWriter text(out);
    bool written = (kind == CoordPlanMinutes || seconds) && PutPlan(latitude, Latitude, layout, mark, text);
    if (written) text.Put(separator);
    written = written && PutPlan(longitude, Longitude, layout, mark, text);
    if (written) text.Put(separator);
    return Written(written && PutAltitude(feet, text), text);
}

char* CoordFormatPlanDm(double x, int32_t style, char* buffer, uint32_t length) {
    return coord::FormatInto([&](char* out) { return CoordWritePlanDm(x, style, out); }, buffer, length);
}

char* CoordFormatPlanDms(double x, int32_t style, char* buffer, uint32_t length) {
    return coord::FormatInto([&](char* out) { return CoordWritePlanDms(x, style, out); }, buffer, length);
}

char* CoordFormatAltitude(double feet, char* buffer, uint32_t length) {
    return coord::FormatInto([&](char* out) { return CoordWriteAltitude(feet, out); }, buffer, length);
}

char* CoordFormatPlanPosition(double latitude, double longitude, double feet, int32_t kind, char* buffer,
                              uint32_t length) {
    return coord::FormatInto([&](char* out) { return CoordWritePlanPosition(latitude, longitude, feet, kind, out); },
                      buffer, length);
}
