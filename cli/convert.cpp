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
    }
    return "";
}

Failure ConvertCoordinate(const char* text, std::size_t size, bool tooLong, ConversionResult* result) {
    if (tooLong) return Failure::TooLong;
    if (size == 0) return Failure::Empty;
    // The engine reads C strings: a NUL would silently end the text.
    if (std::memchr(text, '\0', size)) return Failure::ContainsNul;
    char mapped[kMaxInputBytes + 1];
    if (MapUtf8Marks(text, size, mapped, sizeof mapped) < 0) return Failure::TooLong;

    double value;
    if (!CoordParseInput(mapped, &value)) {
        switch (CoordGetLastError()) {
            case COORD_ERROR_INVALID_PARAMETER: return Failure::OutOfRange;
            case COORD_ERROR_NOT_ENOUGH_MEMORY: return Failure::TooLong;
            default: return Failure::NotANumber;
        }
    }
    // The same calls, in the same order, as the engine's own conversion pass.
    bool formatted = CoordFormat(value, CoordKindDms, result->dmsText, kCoordTextSize) &&
                     CoordFormat(value, CoordKindDm, result->dmText, kCoordTextSize) &&
                     CoordFormat(value, CoordKindDeg, result->degText, kCoordTextSize) &&
                     CoordFormatSif48(value, result->sif48Text, kCoordTextSize) &&
                     CoordFormatAngl48(value, result->angl48Text, kCoordTextSize);
    return formatted ? Failure::None : Failure::OutOfRange;
}
