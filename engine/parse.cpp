// Second parsing stage: splits the normalized text, reads the fields, checks their ranges and combines them.
#include "coord.h"
#include "internal.h"

namespace {

constexpr uint32_t kWorkBufferLength = 260;
constexpr double kMinutesLimit = 60.0;
constexpr double kSecondsLimit = 60.0;
constexpr double kInputDegreesLimit = 180.0;

struct Span {
    const char* begin;
    const char* end;
};

// Degrees, then minutes and seconds, which are 0 when the text omits them.
struct Fields {
    double degrees = 0.0;
    double minutes = 0.0;
    double seconds = 0.0;
};

// Finds up to three blank-separated fields; any after the third are ignored.
size_t SplitFields(const char* text, Span (&fields)[3]) {
    size_t count = 0;
    const char* p = text;
    while (count < 3) {
        while (*p == ' ') ++p;
        if (*p == '\0') break;
        const char* begin = p;
        while (*p != ' ' && *p != '\0') ++p;
        fields[count++] = {begin, p};
    }
    return count;
}

bool ReadFields(const Span (&spans)[3], size_t count, Fields* fields) {
    double* const targets[3] = {&fields->degrees, &fields->minutes, &fields->seconds};
    if (count == 0) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!coord::ReadDecimal(spans[i].begin, spans[i].end, targets[i])) return false;
    }
    return true;
}

// Every bound is inclusive.
bool InRange(const Fields& fields, double maxDegrees) {
    return !(fields.degrees < 0.0 || fields.degrees > maxDegrees || fields.minutes < 0.0 ||
             fields.minutes > kMinutesLimit || fields.seconds < 0.0 || fields.seconds > kSecondsLimit);
}

}  // namespace

int CoordParse(const char* text, double maxDegrees, double* out) {
    if (out == nullptr) {
        CoordSetLastError(COORD_ERROR_INVALID_PARAMETER);
        return 0;
    }
    *out = 0.0;
    if (text == nullptr || *text == '\0') return 1;

    char work[kWorkBufferLength];
    int32_t sign = CoordNormalizeText(text, work, kWorkBufferLength);
    if (sign == 0) return 0;

    Span spans[3];
    size_t count = SplitFields(work, spans);
    Fields fields;
    if (!ReadFields(spans, count, &fields)) {
        CoordSetLastError(COORD_ERROR_INVALID_DATA);
        return 0;
    }
    if (!InRange(fields, maxDegrees)) {
        CoordSetLastError(COORD_ERROR_INVALID_PARAMETER);
        return 0;
    }
    *out = coord::CombineFields(fields.degrees, fields.minutes, fields.seconds, static_cast<double>(sign));
    return 1;
}

int CoordParseInput(const char* text, double* out) { return CoordParse(text, kInputDegreesLimit, out); }

namespace coord {

double CombineFields(double degrees, double minutes, double seconds, double sign) {
    constexpr double kMinutesFactor = 0.016666666666666666;   // nearest double to 1/60
    constexpr double kSecondsFactor = 0.0002777777777777778;  // nearest double to 1/3600
    double fraction = seconds * kSecondsFactor + minutes * kMinutesFactor;
    return (fraction + degrees) * sign;
}

}  // namespace coord
