// The conversion pass: digits text and input text in, the five output texts out.
#include "coord.h"

ConversionResult CoordConvert(const char* inputText, const char* digitsText, int32_t currentDigits) {
    ConversionResult result{};
    result.digits = currentDigits;
    int32_t read = 0;
    if (CoordReadInt(digitsText, &read) == CoordIntRead::Read) result.digits = read;
    CoordSetDigits(result.digits);

    // A failed parse leaves 0.0, shown like an empty input.
    double value = 0.0;
    if (inputText != nullptr && *inputText != '\0') CoordParseInput(inputText, &value);

    CoordFormat(value, CoordKindDms, result.dmsText, kCoordTextSize);
    CoordFormat(value, CoordKindDm, result.dmText, kCoordTextSize);
    CoordFormat(value, CoordKindDeg, result.degText, kCoordTextSize);
    CoordFormatSif48(value, result.sif48Text, kCoordTextSize);
    CoordFormatAngl48(value, result.angl48Text, kCoordTextSize);
    return result;
}
