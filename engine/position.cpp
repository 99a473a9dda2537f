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

// Where a position written with delimiters is cut: at the first comma,
// semicolon or tab, and at the next of the same byte (or length); more when
// a third follows. first is length where there is none.
struct Cuts {
    uint32_t first;
    uint32_t second;
    bool more;
};

// Any text, a block at a time; kept apart so that the usual line's search stays small.
[[gnu::noinline]] Cuts FindCutsInBlocks(const char* text, uint32_t length) {
    uint32_t first = FindDelimiter(text, 0, length, ',', ';', '\t');
    if (first == length) return {length, length, false};
    uint32_t second = FindDelimiter(text, first + 1, length, text[first]);
    return {first, second, second != length && FindDelimiter(text, second + 1, length, text[first]) != length};
}

[[gnu::always_inline]] inline Cuts FindCuts(const char* text, uint32_t length) {
    if (length - 16 > 16) return FindCutsInBlocks(text, length);
    // The usual line, 16 to 32 bytes: every delimiter found at once.
    unsigned any = byte_blocks::MatchesInTwoBlocks(text, length, ',', ';', '\t');
    if (any == 0) return {length, length, false};
    uint32_t first = static_cast<uint32_t>(__builtin_ctz(any));
    unsigned later = any & (any - 1);
    // Only the first's byte cuts; the usual line has no other delimiter.
    if (later != 0) later &= byte_blocks::MatchesInTwoBlocks(text, length, static_cast<unsigned char>(text[first]));
    uint32_t second = later != 0 ? static_cast<uint32_t>(__builtin_ctz(later)) : length;
    return {first, second, (later & (later - 1)) != 0};
}

// The values between the cuts: two, or three where the second cut is within the text.
CoordPositionParts PartsBetween(Cuts cuts, uint32_t length) {
    return {{0, cuts.first + 1, cuts.second + 1}, {cuts.first, cuts.second, length}, cuts.second != length ? 3u : 2u};
}

bool HasBlankPart(const char* text, uint32_t length, Cuts cuts) {
    CoordPositionParts parts = PartsBetween(cuts, length);
    for (uint32_t i = 0; i < parts.count; ++i) {
        if (IsBlankSpan(text + parts.begin[i], text + parts.end[i])) return true;
    }
    return false;
}

// Splits at every occurrence of the delimiter cut first: two or three
// values, none blank.
bool SplitAtDelimiter(const char* text, uint32_t length, Cuts cuts, CoordPositionParts* parts) {
    if (cuts.more || HasBlankPart(text, length, cuts)) return Fail(COORD_ERROR_NOT_A_POSITION);
    *parts = PartsBetween(cuts, length);
    return true;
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

bool SplitPosition(const char* text, uint32_t length, CoordPositionParts* parts) {
    Cuts cuts = FindCuts(text, length);
    return cuts.first != length ? SplitAtDelimiter(text, length, cuts, parts) : SplitAtBlanks(text, length, parts);
}

// As the converter window reads an angle; a latitude then keeps its limit.
[[gnu::noinline]] bool ReadLenientHalf(const char* text, uint32_t length, int32_t axis, double* out) {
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

bool ReadHalf(const char* text, uint32_t length, int32_t axis, bool lenient, double* out) {
    return lenient ? ReadLenientHalf(text, length, axis, out) : coord::ReadStrictAngle(text, length, axis, out);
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

// Notes where a reading failed: a failure of the part.
bool FailedIn(CoordPositionPart part, CoordPosition* out) {
    out->failedPart = part;
    return false;
}

// failedPart stays as it is unless a half fails.
[[gnu::always_inline]] inline bool ReadHalves(const char* latitude, uint32_t latitudeLength, const char* longitude,
                                              uint32_t longitudeLength, uint32_t flags, CoordPosition* out) {
    bool lenient = (flags & CoordLenient) != 0;
    if (!ReadHalf(latitude, latitudeLength, CoordAxisLatitude, lenient, &out->latitude)) {
        return FailedIn(CoordPartLatitude, out);
    }
    if (!ReadHalf(longitude, longitudeLength, CoordAxisLongitude, lenient, &out->longitude)) {
        return FailedIn(CoordPartLongitude, out);
    }
    return true;
}

// Reads the halves a split found, in the order the flags give.
[[gnu::always_inline]] inline bool ReadHalvesAt(const char* text, const CoordPositionParts& parts, uint32_t flags,
                                                CoordPosition* out) {
    bool lonFirst = (flags & CoordLongitudeFirst) != 0;
    uint32_t latitudeBegin = lonFirst ? parts.begin[1] : parts.begin[0];
    uint32_t latitudeEnd = lonFirst ? parts.end[1] : parts.end[0];
    uint32_t longitudeBegin = lonFirst ? parts.begin[0] : parts.begin[1];
    uint32_t longitudeEnd = lonFirst ? parts.end[0] : parts.end[1];
    return ReadHalves(text + latitudeBegin, latitudeEnd - latitudeBegin, text + longitudeBegin,
                      longitudeEnd - longitudeBegin, flags, out);
}

// The third part, in feet, or in metres where the longitude comes first.
bool ReadAltitudeAt(const char* text, const CoordPositionParts& parts, uint32_t flags, CoordPosition* out) {
    bool metres = (flags & CoordLongitudeFirst) != 0;
    if (!ReadAltitude(text + parts.begin[2], text + parts.end[2], metres, &out->altitudeFeet)) {
        return FailedIn(CoordPartAltitude, out);
    }
    out->hasAltitude = 1;
    return true;
}

// Rarer than a delimiter, and kept apart so that reading at one stays small.
// Blanks split a position into its halves only.
[[gnu::noinline]] bool ReadSplitAtBlanks(const char* text, uint32_t length, uint32_t flags, CoordPosition* out) {
    CoordPositionParts parts;
    return SplitAtBlanks(text, length, &parts) && ReadHalvesAt(text, parts, flags, out);
}

// A blank part never reads strictly, so the check for one waits for a
// failure to read the parts: with a blank part, the split is what failed.
// It finds the cuts again, so that nothing more is kept while the halves are read.
[[gnu::noinline]] bool FailedSplit(const char* text, uint32_t length, CoordPosition* out) {
    if (!HasBlankPart(text, length, FindCuts(text, length))) return false;
    out->failedPart = CoordPartWhole;
    return Fail(COORD_ERROR_NOT_A_POSITION);
}

// A position cut more than once, or read as the window reads (which takes an
// empty text for 0): split with every check first, then read. Kept apart so
// that the usual reading keeps fewer values.
[[gnu::noinline]] bool ReadSplitFirst(const char* text, uint32_t length, Cuts cuts, uint32_t flags,
                                      CoordPosition* out) {
    CoordPositionParts parts;
    if (!SplitAtDelimiter(text, length, cuts, &parts)) return false;
    return ReadHalvesAt(text, parts, flags, out) && (parts.count == 2 || ReadAltitudeAt(text, parts, flags, out));
}

// The usual position, two halves cut at a delimiter and read strictly, goes
// the short way.
bool ReadPosition(const char* text, uint32_t length, uint32_t flags, CoordPosition* out) {
    Cuts cuts = FindCuts(text, length);
    if (cuts.first == length) return ReadSplitAtBlanks(text, length, flags, out);
    if (cuts.second != length || (flags & CoordLenient) != 0) {  // a third cut comes after a second
        return ReadSplitFirst(text, length, cuts, flags, out);
    }
    return ReadHalvesAt(text, PartsBetween(cuts, length), flags, out) || FailedSplit(text, length, out);
}

// Runs a reading on a cleared position and clears it again after a failure,
// keeping only where the failure lies. A reading that succeeds writes both
// halves, so only the other fields are cleared first.
template <typename Reading>
int ReadCleared(CoordPosition* out, Reading reading) {
    if (out == nullptr) {
        CoordSetLastError(COORD_ERROR_INVALID_PARAMETER);
        return 0;
    }
    out->altitudeFeet = 0.0;
    out->hasAltitude = 0;
    out->failedPart = CoordPartWhole;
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
