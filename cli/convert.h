// Reading one input into an angle or a position, with the reason when it fails.
#pragma once

#include <cstddef>

#include "coord.h"
#include "coord_position.h"

// The longest input the tool hands on; the engine itself takes less and
// answers the rest with "too long".
constexpr std::size_t kMaxInputBytes = 1024;

enum class Failure {
    None, Empty, NotANumber, OutOfRange, TooLong, ContainsNul,
    // The simulator forms.
    NotAPair, WordOutOfRange, NotAnInteger, IntegerOutOfRange, BeyondLatitude, BeyondLongitude,
    // Strict reading.
    TextAfterNumber, FourthField, SecondHemisphere, HemisphereAndMinus, FractionalDegrees, FractionalMinutes,
    Sixty, LongitudeLetter, LatitudeLetter, CompactDigits,
    // Positions and table fields.
    NotAPosition, UnclearSplit, NoAltitude, MissingField, BadQuoting, RecordTooLong, PositionNotAngle,
};

// The reason in words, as the messages show it.
const char* FailureText(Failure failure);

// Why something failed and, for a position, in which part.
struct Problem {
    Failure failure = Failure::None;
    CoordPositionPart part = CoordPartWhole;
};

// What every input passes before it is read: not cut by its reader (tooLong),
// not empty, and free of NUL bytes, which would end the engine's C string.
Failure CheckInput(const char* text, std::size_t size, bool tooLong);

// How angles are read: strictly (the default), or as the converter window
// reads them; axis says what an angle must be.
struct Reading {
    bool lenient = false;
    CoordAxis axis = CoordAxisAny;
    bool longitudeFirst = false;  // positions written x,y
};

// Reads text[0..size) as one angle into signed degrees. The UTF-8 marks
// are mapped first.
Failure ReadAngle(const Reading& reading, const char* text, std::size_t size, bool tooLong, double* value);

// Reads text[0..size) as a whole position.
Problem ReadPosition(const Reading& reading, const char* text, std::size_t size, bool tooLong,
                     CoordPosition* position);

// Reads a position whose halves come apart, as two columns of a table.
Problem ReadHalves(const Reading& reading, const char* latitude, std::size_t latitudeSize, const char* longitude,
                   std::size_t longitudeSize, CoordPosition* position);

// Whether a text passes the checks before a reading where it lies: a strict
// reading of 1 to kMaxInputBytes bytes. Such a reading that succeeds needs
// nothing else; any other takes the whole path, which reads the text again
// and names the failure.
inline bool IsStrictInPlace(const Reading& reading, std::size_t size, bool tooLong) {
    return !reading.lenient && !tooLong && size - 1 < kMaxInputBytes;
}

// The engine's reading flags for positions.
inline uint32_t PositionFlags(const Reading& reading) {
    return (reading.lenient ? CoordLenient : 0u) | (reading.longitudeFirst ? CoordLongitudeFirst : 0u);
}

// The usual reading of the halves, strictly and where they lie: true when it
// read them; false for anything else, which ReadHalves reads fully to name
// the failure. Inline, so that a caller that can find its texts again keeps
// nothing across the reading.
inline bool ReadHalvesInPlace(const Reading& reading, const char* latitude, std::size_t latitudeSize,
                              const char* longitude, std::size_t longitudeSize, CoordPosition* position) {
    return IsStrictInPlace(reading, latitudeSize, false) && IsStrictInPlace(reading, longitudeSize, false) &&
           CoordReadHalves(latitude, static_cast<uint32_t>(latitudeSize), longitude,
                           static_cast<uint32_t>(longitudeSize), PositionFlags(reading), position);
}
