// Strict reading of one angle: the fields and the hemisphere found in one pass, then checked and combined.
#include <array>
#include <cmath>
#include <cstring>

#include "coord_position.h"
#include "internal.h"

namespace {

using coord::ByteClass;
using coord::Class;
using coord::HemisphereSign;
using coord::IsHemisphere;
using coord::IsWhitespace;
using coord::MarkLength;
using coord::SeparatorLength;
using coord::ToUpper;

constexpr double kLatitudeLimit = 90.0;
constexpr double kLongitudeLimit = 180.0;
constexpr double kSexagesimal = 60.0;
constexpr int kCompactFromDigits = 4;  // fewer digits are plain degrees
// A field of up to 15 bytes has at most 15 digits, which are below 2^53:
// its number is an exact double. Or-ed lengths stay below 16 where every
// field's does, and kNotPlain marks a field that is not plain for another
// reason.
constexpr size_t kNotPlain = 16;

struct Span {
    const char* begin;
    const char* end;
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

// What the scan records of each field: its number, the digits and at most
// one point as one integer, where it begins, and where asked for its text
// without letters.
struct Fields {
    uint64_t mantissas[3];
    const char* begins[3];
    int fractionDigits[4] = {-1, -1, -1, -1};  // -1 without a point; [3] for a fourth field, which fails
    Span spans[3];
};

// An angle's text taken apart: the number of fields, at most one hemisphere
// letter (upper case, 0 for none) and a leading sign. lengths are the
// fields' lengths or-ed, with kNotPlain where a field is not plain: below
// kNotPlain every field is plain, so that the common angle needs no field's
// closer look, and a single plain field's length is lengths.
struct ScannedAngle {
    size_t count = 0;
    size_t lengths = 0;
    char letter = 0;
    char sign = 0;  // '-', '+' or 0
};

bool IsPlain(const ScannedAngle& angle) { return angle.lengths < kNotPlain; }

const char* SkipWhitespace(const char* p, const char* end) {
    while (p != end && IsWhitespace(*p)) ++p;
    return p;
}

// The first separator at or after p, or end; *length is its length.
const char* FindSeparator(const char* p, const char* end, size_t* length) {
    for (; p != end; ++p) {
        if ((*length = SeparatorLength(p, end)) != 0) return p;
    }
    *length = 0;
    return end;
}

// The class of the byte at p, or End there.
ByteClass ClassAt(const char* p, const char* end) { return p != end ? Class(*p) : ByteClass::End; }

// Takes c as the angle's hemisphere letter unless it has one.
bool TakeLetter(char c, char* letter) {
    if (*letter != 0) return Fail(COORD_ERROR_SECOND_HEMISPHERE);
    *letter = ToUpper(c);
    return true;
}

// Splits the text into fields at separators, reading each field's number on
// the way; a hemisphere letter at the start or end of a field stands apart
// from it, one inside it is text after its number. Each byte is looked at
// once, but for a field's last byte where text follows its number. With
// kSpans the fields' texts are recorded too, which only the rare angle
// needs; the common one is scanned without them.
template <bool kSpans>
bool Scan(const char* p, const char* end, ScannedAngle* angle, Fields* fields) {
    // Blanks and signs all lie at or below '-', digits and letters above it.
    if (p != end && static_cast<unsigned char>(*p) <= '-') {
        p = SkipWhitespace(p, end);
        if (p != end && (*p == '-' || *p == '+')) {
            angle->sign = *p++;
            p = SkipWhitespace(p, end);
        }
    }
    char letter = 0;
    size_t count = 0;
    size_t lengths = 0;
    while (p != end) {
        ByteClass byteClass = Class(*p);
        if (byteClass > ByteClass::Point) {
            if (byteClass == ByteClass::Separator) {
                ++p;
                continue;
            }
            if (byteClass == ByteClass::Hemisphere) {
                if (!TakeLetter(*p++, &letter)) return false;
                // A separator, a mark or the end: no field starts here. A
                // second letter starts one, of text ("NSX").
                if (ClassAt(p, end) > ByteClass::Hemisphere) continue;
            } else if (size_t mark = MarkLength(p, end)) {
                p += mark;
                continue;
            }
        }
        // The number: digits and at most one point; then what follows it.
        const char* begin = p;
        uint64_t mantissa = 0;
        ByteClass after;
        p = coord::ReadDigits(p, end, &mantissa, &after);
        if (after == ByteClass::Point) {
            const char* fraction = p + 1;
            p = coord::ReadDigits(fraction, end, &mantissa, &after);
            fields->fractionDigits[count] = static_cast<int>(p - fraction);
            if (p - begin == 1) lengths |= kNotPlain;  // a point without digits
        }
        // Plain: digits filling the field, few enough to make an exact double.
        const char* fieldEnd = p;
        lengths |= static_cast<size_t>(fieldEnd - begin);
        size_t separator = after == ByteClass::Separator ? 1 : after == ByteClass::MarkLead ? MarkLength(p, end) : 0;
        if (separator == 0 && after != ByteClass::End) {
            // Text after the number, up to the next separator: only it may end in a letter.
            p = FindSeparator(p + 1, end, &separator);
            const char* textEnd = p;
            if (IsHemisphere(p[-1]) && !TakeLetter(*--textEnd, &letter)) return false;
            if (textEnd != fieldEnd) lengths |= kNotPlain;
            fieldEnd = textEnd;
        }
        p += separator;
        // Every field has a byte: a letter's own field was passed over above.
        if (count == 3) return Fail(COORD_ERROR_FOURTH_FIELD);
        fields->mantissas[count] = mantissa;
        fields->begins[count] = begin;
        if (kSpans) fields->spans[count] = {begin, fieldEnd};
        ++count;
    }
    angle->count = count;
    angle->lengths = lengths;
    angle->letter = letter;
    if (letter != 0 && angle->sign == '-') return Fail(COORD_ERROR_HEMISPHERE_AND_MINUS);
    if (count == 0) return Fail(COORD_ERROR_INVALID_DATA);
    return true;
}

// Only the last field may have a fraction.
bool CheckPoints(const ScannedAngle& angle, const Fields& fields) {
    if (angle.count > 1 && fields.fractionDigits[0] >= 0) return Fail(COORD_ERROR_FRACTIONAL_DEGREES);
    if (angle.count > 2 && fields.fractionDigits[1] >= 0) return Fail(COORD_ERROR_FRACTIONAL_MINUTES);
    return true;
}

double Integer(uint64_t mantissa) { return coord::ExactQuotient(mantissa, 0); }

// Plain fields' values, which are exact: the fields before the last are
// their integers (they have no point), the last one takes one division.
void PlainValues(const ScannedAngle& angle, const Fields& fields, double (&values)[3]) {
    const uint64_t* mantissas = fields.mantissas;
    size_t count = angle.count;
    int fractionDigits = fields.fractionDigits[count - 1];
    double last = coord::ExactQuotient(mantissas[count - 1], fractionDigits < 0 ? 0 : fractionDigits);
    if (count == 3) {
        values[0] = Integer(mantissas[0]);
        values[1] = Integer(mantissas[1]);
        values[2] = last;
    } else if (count == 2) {
        values[0] = Integer(mantissas[0]);
        values[1] = last;
    } else {
        values[0] = last;
    }
}

// What the hemisphere letter means on the axis asked for, as bits of one
// table entry: the letter and the axis vary from line to line, and one
// lookup takes the place of tests that branches would guess wrong.
enum LetterMeaning : uint8_t {
    kLatitudeAngle = 1,  // an N or S letter, or the latitude axis
    kNegativeAngle = 2,  // an S or W letter
    kWrongAxis = 4,      // E or W on the latitude axis, N or S on the longitude axis
};

constexpr uint8_t MeaningOf(int32_t axis, char letter) {
    bool latitudeLetter = coord::IsLatitudeLetter(letter);
    bool longitudeLetter = letter == 'E' || letter == 'W';
    bool wrongAxis = (axis == CoordAxisLatitude && longitudeLetter) || (axis == CoordAxisLongitude && latitudeLetter);
    return static_cast<uint8_t>((axis == CoordAxisLatitude || latitudeLetter ? kLatitudeAngle : 0) |
                                (HemisphereSign(letter) < 0 ? kNegativeAngle : 0) | (wrongAxis ? kWrongAxis : 0));
}

// MeaningOf for each axis and each letter's low five bits (0 for no letter).
constexpr auto kLetterMeanings = [] {
    std::array<std::array<uint8_t, 32>, 3> table{};
    for (int32_t axis = CoordAxisAny; axis <= CoordAxisLongitude; ++axis) {
        for (int bits = 0; bits < 32; ++bits) {
            table[axis][bits] = MeaningOf(axis, bits == 0 ? '\0' : static_cast<char>('@' + bits));
        }
    }
    return table;
}();

// Any axis value other than latitude and longitude accepts either letter.
uint8_t LetterMeaningOn(int32_t axis, char letter) {
    size_t row = static_cast<uint32_t>(axis) <= CoordAxisLongitude ? static_cast<size_t>(axis) : size_t{CoordAxisAny};
    return kLetterMeanings[row][static_cast<size_t>(letter & 31)];
}

// The axis's limit, by whether the angle is a latitude.
constexpr double kLimits[2] = {kLongitudeLimit, kLatitudeLimit};

// Checks the fields against each other and the angle against its axis's
// limit, then combines them.
bool Finish(const double (&fields)[3], double sign, bool latitude, double* out) {
    if (fields[1] >= kSexagesimal || fields[2] >= kSexagesimal) return Fail(COORD_ERROR_SIXTY);
    double value = coord::CombineFields(fields[0], fields[1], fields[2], sign);
    // One test against the axis's limit: whether an angle is a latitude
    // varies from line to line, and a branch on it would guess wrong often.
    if (std::fabs(value) > kLimits[latitude]) {
        return Fail(latitude ? uint32_t{COORD_ERROR_BEYOND_LATITUDE} : uint32_t{COORD_ERROR_INVALID_PARAMETER});
    }
    *out = value;
    return true;
}

// One field with a letter and no sign: it may be in a compact layout.
bool IsCompactCandidate(const ScannedAngle& angle) { return angle.count == 1 && angle.letter != 0 && angle.sign == 0; }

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
    return Finish(fields, static_cast<double>(HemisphereSign(letter)), latitude, out);
}

// -1 for S, W or a minus sign (a letter and a minus are not both there).
double SignOf(uint8_t meaning, char sign) {
    constexpr double kSigns[2] = {1.0, -1.0};
    bool negative = ((meaning & kNegativeAngle) != 0) | (sign == '-');
    return kSigns[negative];
}

// The rare angle with a field that is not plain, which needs the fields'
// texts: the same scan again finds them. Every field is read from its text
// then: a plain one reads as the same exact value.
[[gnu::noinline]] bool ReadFromTexts(const char* text, const char* end, double sign, bool latitude, double* out) {
    ScannedAngle angle;
    Fields fields;
    Scan<true>(text, end, &angle, &fields);
    if (IsCompactCandidate(angle) && LeadingDigits(fields.spans[0]) >= kCompactFromDigits) {
        return ReadCompactField(fields.spans[0], angle.letter, out);
    }
    double values[3] = {0.0, 0.0, 0.0};
    for (size_t i = 0; i < angle.count; ++i) {
        if (!ReadField(fields.spans[i], &values[i])) return false;
    }
    if (!CheckPoints(angle, fields)) return false;
    return Finish(values, sign, latitude, out);
}

bool ReadAngle(const char* text, uint32_t length, int32_t axis, double* out) {
    const char* end = text + length;
    ScannedAngle angle;
    Fields fields;
    if (!Scan<false>(text, end, &angle, &fields)) return false;
    uint8_t meaning = LetterMeaningOn(axis, angle.letter);
    if ((meaning & kWrongAxis) != 0) {
        return Fail(axis == CoordAxisLatitude ? COORD_ERROR_LONGITUDE_LETTER : COORD_ERROR_LATITUDE_LETTER);
    }
    bool latitude = (meaning & kLatitudeAngle) != 0;
    double sign = SignOf(meaning, angle.sign);
    if (!IsPlain(angle)) return ReadFromTexts(text, end, sign, latitude, out);
    if (IsCompactCandidate(angle)) {
        Span field = {fields.begins[0], fields.begins[0] + angle.lengths};
        if (LeadingDigits(field) >= kCompactFromDigits) return ReadCompactField(field, angle.letter, out);
    }
    if (!CheckPoints(angle, fields)) return false;
    double values[3] = {0.0, 0.0, 0.0};
    PlainValues(angle, fields, values);
    return Finish(values, sign, latitude, out);
}

}  // namespace

bool coord::ReadStrictAngle(const char* text, uint32_t length, int32_t axis, double* out) {
    return ReadAngle(text, length, axis, out);
}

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
    Fields fields;
    if (!Scan<true>(text, text + length, &angle, &fields)) return 0;
    if (!IsCompactCandidate(angle)) {
        CoordSetLastError(COORD_ERROR_COMPACT_DIGITS);
        return 0;
    }
    if (ReadCompactField(fields.spans[0], angle.letter, out)) return 1;
    *out = 0.0;
    return 0;
}
