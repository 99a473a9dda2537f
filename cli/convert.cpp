// One coordinate through the engine, with the reason when it fails.
#include "convert.h"

#include <cstring>

#include "utf8_marks.h"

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
    }
    return "";
}

Failure CheckInput(const char* text, std::size_t size, bool tooLong) {
    if (tooLong) return Failure::TooLong;
    if (size == 0) return Failure::Empty;
    if (std::memchr(text, '\0', size)) return Failure::ContainsNul;
    return Failure::None;
}

Failure ReadCoordinate(const char* text, std::size_t size, bool tooLong, double* value) {
    Failure failure = CheckInput(text, size, tooLong);
    if (failure != Failure::None) return failure;
    char mapped[kMaxInputBytes + 1];
    if (MapUtf8Marks(text, size, mapped, sizeof mapped) < 0) return Failure::TooLong;

    if (!CoordParseInput(mapped, value)) {
        switch (CoordGetLastError()) {
            case COORD_ERROR_INVALID_PARAMETER: return Failure::OutOfRange;
            case COORD_ERROR_NOT_ENOUGH_MEMORY: return Failure::TooLong;
            default: return Failure::NotANumber;
        }
    }
    return Failure::None;
}

Failure FormatCoordinate(double value, ConversionResult* result) {
    // The same calls, in the same order, as the engine's own conversion pass.
    bool formatted = CoordFormat(value, CoordKindDms, result->dmsText, kCoordTextSize) &&
                     CoordFormat(value, CoordKindDm, result->dmText, kCoordTextSize) &&
                     CoordFormat(value, CoordKindDeg, result->degText, kCoordTextSize) &&
                     CoordFormatSif48(value, result->sif48Text, kCoordTextSize) &&
                     CoordFormatAngl48(value, result->angl48Text, kCoordTextSize);
    return formatted ? Failure::None : Failure::OutOfRange;
}
