// Whole positions: split into latitude, longitude and altitude, and each part read.
#include <cmath>
#include <cstring>

#include "byte_blocks.h"
#include "coord_position.h"
#include "internal.h"

namespace {

using coord::IsHemisphere;
using coord::IsWhitespace;
using coord::SeparatorLength;

constexpr uint32_t kMaxParts = 3;
// Two halves of at most three fields and a letter each.
constexpr int kMaxItems = 8;
constexpr int kMaxHalfFields = 3;
constexpr double kFeetPerMetre = 1.0 / 0.3048;
constexpr double kAltitudeLimit = 999999.995;  // below this it prints in six whole digits
constexpr uint32_t kLenientBuffer = 260;

bool Fail(uint32_t code) {
    CoordSetLastError(code);
    return false;
}

bool IsBlankSpan(const char* begin, const char* end) {
    for (; begin != end; ++begin) {
        if (!IsWhitespace(*begin)) return false;
    }
    return true;
}

// Where the first of delimiters in text[from, length) is, or length.
template <typename... Delimiters>
uint32_t FindDelimiter(const char* text, uint32_t from, uint32_t length, Delimiters... delimiters) {
    return static_cast<uint32_t>(byte_blocks::FindWithin(text, from, length, static_cast<unsigned char>(delimiters)...));
}

// Splits at every occurrence of the delimiter at first: two or three values,
// none blank.
bool SplitAtDelimiter(const char* text, uint32_t length, uint32_t first, CoordPositionParts* parts) {
    char delimiter = text[first];
    uint32_t begin = 0;
    parts->count = 0;
    for (uint32_t at = first;;) {
        if (parts->count == kMaxParts || IsBlankSpan(text + begin, text + at)) return Fail(COORD_ERROR_NOT_A_POSITION);
        parts->begin[parts->count] = begin;
        parts->end[parts->count] = at;
        ++parts->count;
        if (at == length) return true;
        begin = at + 1;
        at = FindDelimiter(text, begin, length, delimiter);
    }
}

// A field or a hemisphere letter of a position written with blanks only.
struct Item {
    uint32_t begin;
    uint32_t end;
    bool letter;
};

// The items in order; a hemisphere letter stands apart wherever it is, so
// that a compact pair ("4728N12218W") falls into its halves.
bool ScanItems(const char* text, uint32_t length, Item (&items)[kMaxItems], int* count) {
    *count = 0;
    const char* end = text + length;
    const char* p = text;
    while (p != end) {
        if (size_t separator = SeparatorLength(p, end)) {
            p += separator;
            continue;
        }
        if (*count == kMaxItems) return Fail(COORD_ERROR_UNCLEAR_SPLIT);
        bool letter = IsHemisphere(*p);
        const char* begin = p++;
        if (!letter) {
            while (p != end && SeparatorLength(p, end) == 0 && !IsHemisphere(*p)) ++p;
        }
        items[(*count)++] = {static_cast<uint32_t>(begin - text), static_cast<uint32_t>(p - text), letter};
    }
    return true;
}

// items[from, to) as one half: one to three fields, at most one letter, and
// that at its start or end.
bool IsHalf(const Item* items, int from, int to) {
    int fields = 0, letters = 0;
    for (int i = from; i < to; ++i) {
        if (!items[i].letter) {
            ++fields;
        } else if (++letters > 1 || (i != from && i != to - 1)) {
            return false;
        }
    }
    return fields >= 1 && fields <= kMaxHalfFields;
}

// Rarer than a delimiter, and kept apart so that the delimiter's split stays small.
[[gnu::noinline]] bool SplitAtBlanks(const char* text, uint32_t length, CoordPositionParts* parts) {
    Item items[kMaxItems];
    int count;
    if (!ScanItems(text, length, items, &count)) return false;
    int letters = 0;
    for (int i = 0; i < count; ++i) letters += items[i].letter ? 1 : 0;
    int fields = count - letters;
    if (fields < 2) return Fail(COORD_ERROR_NOT_A_POSITION);
    // Blanks alone tell the halves apart only when each half has a letter
    // of its own or each is a single number, and then only at one place.
    if (letters != 2 && fields != 2) return Fail(COORD_ERROR_UNCLEAR_SPLIT);
    int split = 0;
    for (int k = 1; k < count; ++k) {
        if (!IsHalf(items, 0, k) || !IsHalf(items, k, count)) continue;
        if (split != 0) return Fail(COORD_ERROR_UNCLEAR_SPLIT);
        split = k;
    }
    if (split == 0) return Fail(COORD_ERROR_UNCLEAR_SPLIT);
    *parts = {{items[0].begin, items[split].begin, 0}, {items[split - 1].end, items[count - 1].end, 0}, 2};
    return true;
}

[[gnu::always_inline]] inline bool SplitPosition(const char* text, uint32_t length, CoordPositionParts* parts) {
    uint32_t delimiter = FindDelimiter(text, 0, length, ',', ';', '\t');
    return delimiter != length ? SplitAtDelimiter(text, length, delimiter, parts) : SplitAtBlanks(text, length, parts);
}

bool ReadHalf(const char* text, uint32_t length, int32_t axis, bool lenient, double* out) {
    if (!lenient) return CoordReadAngle(text, length, axis, out) != 0;
    // As the converter window reads an angle; a latitude then keeps its limit.
    char terminated[kLenientBuffer];
    if (length >= kLenientBuffer) return Fail(COORD_ERROR_NOT_ENOUGH_MEMORY);
    std::memcpy(terminated, text, length);
    terminated[length] = '\0';
    if (std::memchr(terminated, '\0', length) != nullptr) return Fail(COORD_ERROR_INVALID_DATA);
    if (!CoordParseInput(terminated, out)) return false;
    // The window takes each field up to its limit, so 180 degrees and some
    // minutes pass its reading; a half of a position keeps its axis's limit.
    if (axis == CoordAxisLatitude && std::fabs(*out) > 90.0) return Fail(COORD_ERROR_BEYOND_LATITUDE);
    if (std::fabs(*out) > 180.0) return Fail(COORD_ERROR_INVALID_PARAMETER);
    return true;
}

// A signed decimal number and nothing else, blanks around it aside.
bool ReadAltitude(const char* begin, const char* end, bool metres, double* feet) {
    while (begin != end && IsWhitespace(*begin)) ++begin;
    while (end != begin && IsWhitespace(end[-1])) --end;
    double value;
    if (begin == end || coord::ReadDecimalPrefix(begin, end, &value) != end) return Fail(COORD_ERROR_ALTITUDE);
    if (metres) value *= kFeetPerMetre;
    if (!(std::fabs(value) < kAltitudeLimit)) return Fail(COORD_ERROR_ALTITUDE);
    *feet = value;
    return true;
}

bool ReadHalves(const char* latitude, uint32_t latitudeLength, const char* longitude, uint32_t longitudeLength,
                uint32_t flags, CoordPosition* out) {
    bool lenient = (flags & CoordLenient) != 0;
    out->failedPart = CoordPartLatitude;
    if (!ReadHalf(latitude, latitudeLength, CoordAxisLatitude, lenient, &out->latitude)) return false;
    out->failedPart = CoordPartLongitude;
    if (!ReadHalf(longitude, longitudeLength, CoordAxisLongitude, lenient, &out->longitude)) return false;
    out->failedPart = CoordPartWhole;
    return true;
}

bool ReadPosition(const char* text, uint32_t length, uint32_t flags, CoordPosition* out) {
    CoordPositionParts parts;
    if (!SplitPosition(text, length, &parts)) return false;
    bool lonFirst = (flags & CoordLongitudeFirst) != 0;
    int latitude = lonFirst ? 1 : 0;
    int longitude = 1 - latitude;
    if (!ReadHalves(text + parts.begin[latitude], parts.end[latitude] - parts.begin[latitude],
                    text + parts.begin[longitude], parts.end[longitude] - parts.begin[longitude], flags, out)) {
        return false;
    }
    if (parts.count == 3) {
        out->failedPart = CoordPartAltitude;
        if (!ReadAltitude(text + parts.begin[2], text + parts.end[2], lonFirst, &out->altitudeFeet)) return false;
        out->hasAltitude = 1;
        out->failedPart = CoordPartWhole;
    }
    return true;
}

// Runs a reading on a cleared position and clears it again after a failure,
// keeping only where the failure lies.
template <typename Reading>
int ReadCleared(CoordPosition* out, Reading reading) {
    if (out == nullptr) {
        CoordSetLastError(COORD_ERROR_INVALID_PARAMETER);
        return 0;
    }
    *out = CoordPosition{0.0, 0.0, 0.0, 0, CoordPartWhole};
    if (reading()) return 1;
    int32_t failedPart = out->failedPart;
    *out = CoordPosition{0.0, 0.0, 0.0, 0, failedPart};
    return 0;
}

}  // namespace

int CoordSplitPosition(const char* text, uint32_t length, CoordPositionParts* parts) {
    if (parts == nullptr || (text == nullptr && length != 0)) {
        CoordSetLastError(COORD_ERROR_INVALID_PARAMETER);
        return 0;
    }
    return SplitPosition(text, length, parts) ? 1 : 0;
}

int CoordReadPosition(const char* text, uint32_t length, uint32_t flags, CoordPosition* out) {
    return ReadCleared(out, [&] {
        if (text == nullptr && length != 0) return Fail(COORD_ERROR_INVALID_PARAMETER);
        return ReadPosition(text, length, flags, out);
    });
}

int CoordReadHalves(const char* latitude, uint32_t latitudeLength, const char* longitude, uint32_t longitudeLength,
                    uint32_t flags, CoordPosition* out) {
    return ReadCleared(out, [&] {
        if ((latitude == nullptr && latitudeLength != 0) || (longitude == nullptr && longitudeLength != 0)) {
            return Fail(COORD_ERROR_INVALID_PARAMETER);
        }
        return ReadHalves(latitude, latitudeLength, longitude, longitudeLength, flags, out);
    });
}
