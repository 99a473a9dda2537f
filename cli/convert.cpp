// Reading one input into an angle or a position, with the reason when it fails.
#include "convert.h"

#include <cmath>
#include <cstring>

#include "utf8_marks.h"

namespace {

// The failure an engine reader's last-error code stands for.
Failure EngineFailure() {
    switch (CoordGetLastError()) {
        case COORD_ERROR_INVALID_PARAMETER: return Failure::OutOfRange;
        case COORD_ERROR_NOT_ENOUGH_MEMORY: return Failure::TooLong;
        case COORD_ERROR_TEXT_AFTER_NUMBER: return Failure::TextAfterNumber;
        case COORD_ERROR_FOURTH_FIELD: return Failure::FourthField;
        case COORD_ERROR_SECOND_HEMISPHERE: return Failure::SecondHemisphere;
        case COORD_ERROR_HEMISPHERE_AND_MINUS: return Failure::HemisphereAndMinus;
        case COORD_ERROR_FRACTIONAL_DEGREES: return Failure::FractionalDegrees;
        case COORD_ERROR_FRACTIONAL_MINUTES: return Failure::FractionalMinutes;
        case COORD_ERROR_SIXTY: return Failure::Sixty;
        case COORD_ERROR_BEYOND_LATITUDE: return Failure::BeyondLatitude;
        case COORD_ERROR_LONGITUDE_LETTER: return Failure::LongitudeLetter;
        case COORD_ERROR_LATITUDE_LETTER: return Failure::LatitudeLetter;
        case COORD_ERROR_COMPACT_DIGITS: return Failure::CompactDigits;
        case COORD_ERROR_NOT_A_POSITION: return Failure::NotAPosition;
        case COORD_ERROR_UNCLEAR_SPLIT: return Failure::UnclearSplit;
        case COORD_ERROR_ALTITUDE: return Failure::NoAltitude;
        default: return Failure::NotANumber;
    }
}

// The input with its UTF-8 marks mapped, terminated for the engine.
struct MappedText {
    char text[kMaxInputBytes + 1];
    std::size_t size;
};

Failure Map(const char* text, std::size_t size, bool tooLong, MappedText* mapped) {
    Failure failure = CheckInput(text, size, tooLong);
    if (failure != Failure::None) return failure;
    std::ptrdiff_t length = MapUtf8Marks(text, size, mapped->text, sizeof mapped->text);
    if (length < 0) return Failure::TooLong;
    mapped->size = static_cast<std::size_t>(length);
    return Failure::None;
}

// The text an engine reader takes: the input where it lies, since the
// strict readers know the UTF-8 marks; or a copy with the marks mapped where
// the window's reading is asked for (the window's parser knows its ASCII
// marks only) or the input is longer than the tool takes.
struct EngineText {
    const char* text;
    uint32_t size;
    MappedText mapped;
};

bool TakesTextInPlace(const Reading& reading, std::size_t size) {
    return !reading.lenient && size <= kMaxInputBytes;
}

Failure Prepare(const Reading& reading, const char* text, std::size_t size, bool tooLong, EngineText* prepared) {
    if (TakesTextInPlace(reading, size)) {
        if (tooLong) return Failure::TooLong;
        if (size == 0) return Failure::Empty;
        prepared->text = text;
        prepared->size = static_cast<uint32_t>(size);
        return Failure::None;
    }
    Failure failure = Map(text, size, tooLong, &prepared->mapped);
    prepared->text = prepared->mapped.text;
    prepared->size = static_cast<uint32_t>(prepared->mapped.size);
    return failure;
}

// No reading takes a NUL byte, so a text that holds one always fails, and
// that is named first, as the check before mapping names it.
bool HasNul(const EngineText& prepared) { return std::memchr(prepared.text, '\0', prepared.size) != nullptr; }

// Why a reading failed.
Failure ReadingFailure(const EngineText& prepared) {
    Failure failure = EngineFailure();
    return HasNul(prepared) ? Failure::ContainsNul : failure;
}

std::size_t HemisphereLetters(const char* text, std::size_t size) {
    std::size_t letters = 0;
    for (std::size_t i = 0; i < size; ++i) letters += std::strchr("NSEWnsew", text[i]) != nullptr && text[i] ? 1 : 0;
    return letters;
}

// The whole reading of an angle, naming the failure.
[[gnu::noinline]] Failure ReadAngleFully(const Reading& reading, const char* text, std::size_t size, bool tooLong,
                                       double* value) {
    EngineText prepared;
    Failure failure = Prepare(reading, text, size, tooLong, &prepared);
    if (failure != Failure::None) return failure;
    if (!reading.lenient) {
        if (CoordReadAngle(prepared.text, prepared.size, reading.axis, value)) return Failure::None;
        failure = ReadingFailure(prepared);
        // A whole position with a hemisphere letter in each half where one
        // angle belongs: say so rather than what is wrong with it as an angle.
        CoordPosition position;
        if (failure != Failure::ContainsNul && HemisphereLetters(prepared.text, prepared.size) >= 2 &&
            CoordReadPosition(prepared.text, prepared.size, 0, &position)) {
            failure = Failure::PositionNotAngle;
        }
        return failure;
    }
    if (!CoordParseInput(prepared.text, value)) return EngineFailure();
    // The window reads every angle up to 180 degrees; a latitude stops at 90.
    if (reading.axis == CoordAxisLatitude && std::fabs(*value) > 90.0) return Failure::BeyondLatitude;
    return Failure::None;
}

// The whole reading of a position, naming the failure and where it lies.
[[gnu::noinline]] Problem ReadPositionFully(const Reading& reading, const char* text, std::size_t size, bool tooLong,
                                            CoordPosition* position) {
    EngineText prepared;
    Failure failure = Prepare(reading, text, size, tooLong, &prepared);
    if (failure != Failure::None) return {failure, CoordPartWhole};
    if (CoordReadPosition(prepared.text, prepared.size, PositionFlags(reading), position)) return {};
    failure = ReadingFailure(prepared);
    if (failure == Failure::ContainsNul) return {failure, CoordPartWhole};
    return {failure, static_cast<CoordPositionPart>(position->failedPart)};
}

// The whole reading of a position's halves, naming the failure and where it lies.
[[gnu::noinline]] Problem ReadHalvesFully(const Reading& reading, const char* latitude, std::size_t latitudeSize,
                                          const char* longitude, std::size_t longitudeSize, CoordPosition* position) {
    EngineText latitudeText, longitudeText;
    Failure failure = Prepare(reading, latitude, latitudeSize, false, &latitudeText);
    if (failure != Failure::None) return {failure, CoordPartLatitude};
    failure = Prepare(reading, longitude, longitudeSize, false, &longitudeText);
    if (failure == Failure::None &&
        CoordReadHalves(latitudeText.text, latitudeText.size, longitudeText.text, longitudeText.size,
                        PositionFlags(reading), position)) {
        return {};
    }
    // In the order the halves are checked: a NUL byte in either comes first.
    Failure read = EngineFailure();
    if (HasNul(latitudeText)) return {Failure::ContainsNul, CoordPartLatitude};
    if (failure != Failure::None) return {failure, CoordPartLongitude};
    if (HasNul(longitudeText)) return {Failure::ContainsNul, CoordPartLongitude};
    return {read, static_cast<CoordPositionPart>(position->failedPart)};
}

}  // namespace

const char* FailureText(Failure failure) {
    switch (failure) {
        case Failure::None: break;
        case Failure::Empty: return "empty";
        case Failure::NotANumber: return "not a number";
        case Failure::OutOfRange: return "out of range";
        case Failure::TooLong: return "too long";
        case Failure::ContainsNul: return "contains a NUL byte";
        case Failure::NotAPair: return "not a word pair (as 0004D2996h, 0C1ADh or 0x4D2996 0xC1AD or 5056918 49581)";
        case Failure::WordOutOfRange: return "word out of range (the first takes 32 bits, the second 16)";
        case Failure::NotAnInteger: return "not an integer (0x hex, hex ending in h, or decimal)";
        case Failure::IntegerOutOfRange: return "integer out of range for the form";
        case Failure::BeyondLatitude: return "beyond 90 degrees of latitude";
        case Failure::BeyondLongitude: return "beyond 180 degrees of longitude";
        case Failure::TextAfterNumber: return "text after a number";
        case Failure::FourthField: return "more than three fields";
        case Failure::SecondHemisphere: return "more than one hemisphere letter";
        case Failure::HemisphereAndMinus: return "a hemisphere letter and a minus sign";
        case Failure::FractionalDegrees: return "minutes after fractional degrees";
        case Failure::FractionalMinutes: return "seconds after fractional minutes";
        case Failure::Sixty: return "minutes or seconds of 60 or more";
        case Failure::LongitudeLetter: return "E or W in a latitude";
        case Failure::LatitudeLetter: return "N or S in a longitude";
        case Failure::CompactDigits:
            return "compact digits fit no layout (latitude DD, DDMM or DDMMSS; longitude DDD, DDDMM or DDDMMSS)";
        case Failure::NotAPosition: return "not a position (a latitude and a longitude, then an optional altitude)";
        case Failure::UnclearSplit: return "cannot tell where the latitude ends";
        case Failure::NoAltitude: return "the third value is no altitude (a number below a million feet)";
        case Failure::MissingField: return "no such field";
        case Failure::BadQuoting: return "a quote that does not close the field";
        case Failure::RecordTooLong: return "record too long; written through unchanged";
        case Failure::PositionNotAngle: return "a position, not one angle (--pairs reads positions)";
    }
    return "";
}

Failure CheckInput(const char* text, std::size_t size, bool tooLong) {
    if (tooLong) return Failure::TooLong;
    if (size == 0) return Failure::Empty;
    if (std::memchr(text, '\0', size)) return Failure::ContainsNul;
    return Failure::None;
}

Failure ReadAngle(const Reading& reading, const char* text, std::size_t size, bool tooLong, double* value) {
    if (IsStrictInPlace(reading, size, tooLong) &&
        CoordReadAngle(text, static_cast<uint32_t>(size), reading.axis, value)) {
        return Failure::None;
    }
    return ReadAngleFully(reading, text, size, tooLong, value);
}

Problem ReadPosition(const Reading& reading, const char* text, std::size_t size, bool tooLong,
                     CoordPosition* position) {
    if (IsStrictInPlace(reading, size, tooLong) &&
        CoordReadPosition(text, static_cast<uint32_t>(size), PositionFlags(reading), position)) {
        return {};
    }
    return ReadPositionFully(reading, text, size, tooLong, position);
}

Problem ReadHalves(const Reading& reading, const char* latitude, std::size_t latitudeSize, const char* longitude,
                   std::size_t longitudeSize, CoordPosition* position) {
    if (ReadHalvesInPlace(reading, latitude, latitudeSize, longitude, longitudeSize, position)) return {};
    return ReadHalvesFully(reading, latitude, latitudeSize, longitude, longitudeSize, position);
}
