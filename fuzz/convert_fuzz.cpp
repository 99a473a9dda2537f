// Fuzz target: the conversion pass, CoordConvert, on any input text, digits text and current digits.
// Input: the current digits as 4 bytes, then the input text up to a NUL,
// then the digits text up to the next NUL; each text is copied into a block
// of exactly its size.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "coord.h"
#include "fuzz_support.h"

namespace {

// "%d" through strtol: the digits the pass must end with.
int32_t ExpectedDigits(const std::string& digitsText, int32_t current) {
    const char* begin = digitsText.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    if (end == begin || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return current;
    return static_cast<int32_t>(value);
}

void CheckText(const char* name, const char* actual, const char* expected, const std::string& input) {
    FUZZ_CHECK(std::memchr(actual, '\0', kCoordTextSize) != nullptr, "%s not terminated", name);
    FUZZ_CHECK(std::strcmp(actual, expected) == 0, "input \"%s\": %s \"%s\", expected \"%s\"",
               Escaped(input).c_str(), name, actual, expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const int32_t current = in.Take<int32_t>();
    const std::string input = in.TakeText();
    const std::string digitsText = in.TakeText();
    auto inputText = ExactText(input);
    auto digitsCopy = ExactText(digitsText);

    const ConversionResult result = CoordConvert(inputText.get(), digitsCopy.get(), current);
    const int32_t digits = ExpectedDigits(digitsText, current);
    FUZZ_CHECK(result.digits == digits, "digits text \"%s\" with %d in force: %d, expected %d",
               Escaped(digitsText).c_str(), current, result.digits, digits);
    FUZZ_CHECK(CoordSetDigits(digits) == digits, "the engine's digits are not the returned ones");

    // The pass is the parser and the formatters in a row; a failed parse shows zero.
    double value = 0.0;
    if (!input.empty() && !CoordParseInput(inputText.get(), &value)) value = 0.0;
    char expected[kCoordTextSize];
    const char* texts[] = {result.dmsText, result.dmText, result.degText};
    const char* names[] = {"dms", "dm", "deg"};
    for (int32_t kind = CoordKindDms; kind <= CoordKindDeg; ++kind) {
        FUZZ_CHECK(CoordFormat(value, kind, expected, sizeof expected) != nullptr, "%s of %.17g failed",
                   names[kind - 1], value);
        CheckText(names[kind - 1], texts[kind - 1], expected, input);
    }
    FUZZ_CHECK(CoordFormatSif48(value, expected, sizeof expected) != nullptr, "sif48 failed");
    CheckText("sif48", result.sif48Text, expected, input);
    FUZZ_CHECK(CoordFormatAngl48(value, expected, sizeof expected) != nullptr, "angl48 failed");
    CheckText("angl48", result.angl48Text, expected, input);

    const ConversionResult again = CoordConvert(inputText.get(), digitsCopy.get(), current);
    FUZZ_CHECK(std::memcmp(&again, &result, sizeof result) == 0, "second pass differs");
    FUZZ_CHECK(std::memcmp(inputText.get(), input.c_str(), input.size() + 1) == 0 &&
                   std::memcmp(digitsCopy.get(), digitsText.c_str(), digitsText.size() + 1) == 0,
               "the pass changed its input texts");
    return 0;
}
