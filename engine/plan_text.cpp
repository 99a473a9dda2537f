// The position texts flight plans take: degrees and decimal minutes, or degrees, minutes and seconds, to 2 decimals.
#include <cmath>

#include "coord_forms.h"
#include "coord_write.h"
#include "internal.h"
#include "sexagesimal.h"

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

using Layout = char* (*)(double a, coord::SexagesimalStyle style, char* out);

constexpr size_t kAltitudeWholeWidth = 6;
constexpr uint64_t kAltitudeLimit = 999999;

const PlanStyle* FindStyle(int32_t style) {
    return style == Latitude ? &kLatitude : style == Longitude ? &kLongitude : nullptr;
}

// The plan text of one angle at out, and its end; null for a style other
// than Latitude or Longitude and for a value beyond its limit.
char* PutPlan(double x, int32_t style, Layout layout, std::string_view degreeMark, char* out) {
    const PlanStyle* plan = FindStyle(style);
    // The negated range test also refuses NaN.
    if (plan == nullptr || !(std::fabs(x) <= plan->limit)) return nullptr;
    // Zero is north or east: plans write the equator as N00, never S00.
    *out = x < 0.0 ? plan->south : plan->north;
    // Up to 90 and 180 the degrees fit the widths of two and three.
    return layout(std::fabs(x), {plan->degreesWidth, degreeMark, kDecimals, true}, out + 1);
}

char* PutAltitude(double feet, char* out) {
    if (!(std::fabs(feet) < static_cast<double>(kAltitudeLimit + 1))) return nullptr;
    coord::FixedValue rounded = coord::RoundFixed(std::fabs(feet), kDecimals);
    if (rounded.whole > kAltitudeLimit) return nullptr;
    TextWriter text(out);
    // A value that rounds to zero is written without a minus.
    text.Put(feet < 0.0 && (rounded.whole != 0 || rounded.decimals != 0) ? '-' : '+');
    text.PutUnsigned(rounded.whole, kAltitudeWholeWidth);
    text.PutDecimals(rounded.decimals, kDecimals);
    return text.End();
}

// A part's text followed by a separator, or null when the part has none.
char* PutWithSeparator(char* end, std::string_view separator) {
    if (end == nullptr) return nullptr;
    TextWriter text(end);
    text.Put(separator);
    return text.End();
}

// A writer's end, or null with the reason for a value it does not take.
char* Written(char* end) {
    if (end == nullptr) CoordSetLastError(COORD_ERROR_INVALID_PARAMETER);
    return end;
}

// Older plans mark the degrees with an asterisk, newer ones with the degree
// sign in UTF-8.
constexpr char kMinutesMark[] = "*";
constexpr char kSecondsMark[] = "\xC2\xB0";

}  // namespace

char* CoordWritePlanDm(double x, int32_t style, char* out) {
    return Written(PutPlan(x, style, coord::PutDm, kMinutesMark, out));
}

char* CoordWritePlanDms(double x, int32_t style, char* out) {
    return Written(PutPlan(x, style, coord::PutDms, kSecondsMark, out));
}

char* CoordWriteAltitude(double feet, char* out) { return Written(PutAltitude(feet, out)); }

char* CoordWritePlanPosition(double latitude, double longitude, double feet, int32_t kind, char* out) {
    bool seconds = kind == CoordPlanSeconds;
    Layout layout = seconds ? coord::PutDms : coord::PutDm;
    std::string_view mark = seconds ? kSecondsMark : kMinutesMark;
    std::string_view separator = seconds ? "," : ", ";
    char* end = kind == CoordPlanMinutes || seconds ? out : nullptr;
    if (end != nullptr) end = PutWithSeparator(PutPlan(latitude, Latitude, layout, mark, end), separator);
    if (end != nullptr) end = PutWithSeparator(PutPlan(longitude, Longitude, layout, mark, end), separator);
    if (end != nullptr) end = PutAltitude(feet, end);
    return Written(end);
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
