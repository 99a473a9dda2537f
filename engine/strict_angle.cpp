// Strict reading of one angle: the fields and the hemisphere found in one pass, then checked and combined.
#include <cmath>
#include <cstring>

#include "coord_position.h"
#include "internal.h"

namespace {

using coord::HemisphereSign;
using coord::IsHemisphere;
using coord::IsWhitespace;
using coord::SeparatorLength;
using coord::ToUpper;

constexpr double kLatitudeLimit = 90.0;
constexpr double kLongitudeLimit = 180.0;
constexpr double kSexagesimal = 60.0;
constexpr int kCompactFromDigits = 4;  // fewer digits are plain degrees

struct Span {
    const char* begin;
    const char* end;
};

// A field as the scan found it: its text without its letters, and its number
// read on the way where the common reading applies.
struct Field {
    Span span;
    double value;
    uint32_t failure;  // 0 when value holds the number; else why it is none, or kReadAgain
    bool point;
};

// A field the scan left to the general reader: a long number.
constexpr uint32_t kReadAgain = 1;

// An angle's text taken apart: up to three fields, at most one hemisphere
// letter (upper case, 0 for none) and a leading sign.
struct ScannedAngle {
    Field fields[3];
    int count = 0;
    char letter = 0;
    char sign = 0;  // '-', '+' or 0
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool Fail(uint32_t code) {
    CoordSetLastError(code);
    return false;
}

// An unsigned decimal number filling the whole span.
bool ReadField(const Span& span, double* value) {
    if (!IsDigit(*span.begin) && *span.begin != '.') return Fail(COORD_ERROR_INVALID_DATA);
    const char* end = coord::ReadDecimalPrefix(span.begin, span.end, value);
    if (end == nullptr) return Fail(COORD_ERROR_INVALID_DATA);
    if (end != span.end) return Fail(COORD_ERROR_TEXT_AFTER_NUMBER);
    return true;
}

// What ReadField makes of the field [begin, last), known from the digits and
// point at its start, which end at numberEnd: its value, or why it has none.
void Judge(const char* begin, const char* last, const char* numberEnd, uint64_t mantissa, const char* point,
           Field* field) {
    auto digits = static_cast<int>(numberEnd - begin) - (point != nullptr ? 1 : 0);
    int fractionDigits = point != nullptr ? static_cast<int>(numberEnd - point - 1) : 0;
    field->span = {begin, last};
    field->point = point != nullptr;
    if ((!IsDigit(*begin) && *begin != '.') || digits == 0) {
        field->failure = COORD_ERROR_INVALID_DATA;
    } else if (!coord::ExactDecimal(mantissa, digits, fractionDigits, &field->value)) {
        field->failure = kReadAgain;
    } else {
        field->failure = numberEnd == last ? 0u : static_cast<uint32_t>(COORD_ERROR_TEXT_AFTER_NUMBER);
    }
}

// Splits the text into fields at separators, reading each field's number on
// the way; a hemisphere letter at the start or end of a field stands apart
// from it, one inside it is text after its number.
bool Scan(const char* p, const char* end, ScannedAngle* angle) {
    while (p != end && IsWhitespace(*p)) ++p;
    if (p != end && (*p == '-' || *p == '+')) {
        angle->sign = *p++;
        while (p != end && IsWhitespace(*p)) ++p;
    }
    char letter = 0;
    int count = 0;
    size_t separator = 0;  // the separator at p, known where a field ended at it
    for (;;) {
        for (; p != end && (separator != 0 || (separator = SeparatorLength(p, end)) != 0); separator = 0) {
            p += separator;
        }
        if (p == end) break;
        if (IsHemisphere(*p)) {
            if (letter != 0) return Fail(COORD_ERROR_SECOND_HEMISPHERE);
            letter = ToUpper(*p++);
        }
        // The number at the field's start: digits and at most one point. The
        // mantissa wraps past 19 digits; such a field is read again.
        const char* begin = p;
        const char* point = nullptr;
        uint64_t mantissa = 0;
        for (; p != end; ++p) {
            auto digit = static_cast<unsigned>(static_cast<unsigned char>(*p) - '0');
            if (digit <= 9) {
                mantissa = mantissa * 10 + digit;
            } else if (*p == '.' && point == nullptr) {
                point = p;
            } else {
                break;
            }
        }
        const char* numberEnd = p;
        while (p != end && (separator = SeparatorLength(p, end)) == 0) ++p;
        const char* last = p;
        if (begin != last && IsHemisphere(last[-1])) {
            if (letter != 0) return Fail(COORD_ERROR_SECOND_HEMISPHERE);
            letter = ToUpper(*--last);
        }
        if (begin == last) continue;
        if (count == 3) return Fail(COORD_ERROR_FOURTH_FIELD);
        Judge(begin, last, numberEnd, mantissa, point, &angle->fields[count++]);
    }
    angle->letter = letter;
    angle->count = count;
    if (letter != 0 && angle->sign == '-') return Fail(COORD_ERROR_HEMISPHERE_AND_MINUS);
    if (count == 0) return Fail(COORD_ERROR_INVALID_DATA);
    return true;
}

// Checks the fields against each other and the angle against its axis's
// limit, then combines them.
bool Finish(const double (&fields)[3], int32_t sign, bool latitude, double* out) {
    if (fields[1] >= kSexagesimal || fields[2] >= kSexagesimal) return Fail(COORD_ERROR_SIXTY);
    double value = coord::CombineFields(fields[0], fields[1], fields[2], sign);
    if (latitude && std::fabs(value) > kLatitudeLimit) return Fail(COORD_ERROR_BEYOND_LATITUDE);
    if (std::fabs(value) > kLongitudeLimit) return Fail(COORD_ERROR_INVALID_PARAMETER);
    *out = value;
    return true;
}

// The letter against the axis asked for; whether the angle is a latitude.
bool CheckAxis(char letter, int32_t axis, bool* latitude) {
    bool latitudeLetter = letter != 0 && coord::IsLatitudeLetter(letter);
    bool longitudeLetter = letter != 0 && !latitudeLetter;
    if (axis == CoordAxisLatitude && longitudeLetter) return Fail(COORD_ERROR_LONGITUDE_LETTER);
    if (axis == CoordAxisLongitude && latitudeLetter) return Fail(COORD_ERROR_LATITUDE_LETTER);
    *latitude = axis == CoordAxisLatitude || latitudeLetter;
    return true;
}

size_t LeadingDigits(const Span& span) {
    const char* p = span.begin;
    while (p != span.end && IsDigit(*p)) ++p;
    return static_cast<size_t>(p - span.begin);
}

// The compact layouts: degrees in two digits for a latitude and three for a
// longitude, then two each for the minutes and the seconds; the fraction
// belongs to the last field.
bool ReadCompactField(const Span& digits, char letter, double* out) {
    bool latitude = coord::IsLatitudeLetter(letter);
    size_t degreesWidth = latitude ? 2 : 3;
    size_t whole = LeadingDigits(digits);
    size_t fieldCount = whole == degreesWidth ? 1 : whole == degreesWidth + 2 ? 2 : whole == degreesWidth + 4 ? 3 : 0;
    if (whole == 0) return ReadField(digits, out);  // no digits at all: the plain reader names the fault
    if (fieldCount == 0) return Fail(COORD_ERROR_COMPACT_DIGITS);
    double fields[3] = {0.0, 0.0, 0.0};
    const char* begin = digits.begin;
    for (size_t i = 0; i < fieldCount; ++i) {
        const char* end = i + 1 == fieldCount ? digits.end : begin + (i == 0 ? degreesWidth : 2);
        if (!ReadField({begin, end}, &fields[i])) return false;
        begin = end;
    }
    return Finish(fields, HemisphereSign(letter), latitude, out);
}

bool ReadAngle(const char* text, uint32_t length, int32_t axis, double* out) {
    ScannedAngle angle;
    if (!Scan(text, text + length, &angle)) return false;
    bool latitude;
    if (!CheckAxis(angle.letter, axis, &latitude)) return false;
    if (angle.count == 1 && angle.letter != 0 && angle.sign == 0 &&
        LeadingDigits(angle.fields[0].span) >= kCompactFromDigits) {
        return ReadCompactField(angle.fields[0].span, angle.letter, out);
    }
    double fields[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < angle.count; ++i) {
        const Field& field = angle.fields[i];
        if (field.failure == kReadAgain) {
            if (!ReadField(field.span, &fields[i])) return false;
        } else if (field.failure != 0) {
            return Fail(field.failure);
        } else {
            fields[i] = field.value;
        }
    }
    if (angle.count > 1 && angle.fields[0].point) return Fail(COORD_ERROR_FRACTIONAL_DEGREES);
    if (angle.count > 2 && angle.fields[1].point) return Fail(COORD_ERROR_FRACTIONAL_MINUTES);
    int32_t sign = angle.letter != 0 ? HemisphereSign(angle.letter) : angle.sign == '-' ? -1 : 1;
    return Finish(fields, sign, latitude, out);
}

}  // namespace

int CoordReadAngle(const char* text, uint32_t length, int32_t axis, double* out) {
    if (out == nullptr || (text == nullptr && length != 0)) {
        CoordSetLastError(COORD_ERROR_INVALID_PARAMETER);
        return 0;
    }
    *out = 0.0;
    if (ReadAngle(text, length, axis, out)) return 1;
    *out = 0.0;
    return 0;
}

int CoordReadCompact(const char* text, uint32_t length, double* out) {
    if (out == nullptr || (text == nullptr && length != 0)) {
        CoordSetLastError(COORD_ERROR_INVALID_PARAMETER);
        return 0;
    }
    *out = 0.0;
    ScannedAngle angle;
    if (!Scan(text, text + length, &angle)) return 0;
    if (angle.count != 1 || angle.letter == 0 || angle.sign != 0) {
        CoordSetLastError(COORD_ERROR_COMPACT_DIGITS);
        return 0;
    }
    if (ReadCompactField(angle.fields[0].span, angle.letter, out)) return 1;
    *out = 0.0;
    return 0;
}
