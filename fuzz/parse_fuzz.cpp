// Fuzz target: CoordParse and CoordParseInput on any text and degrees limit, against a plain model.
// Input: the degrees limit as 8 raw bytes of a double (any bit pattern), then
// the text (up to a NUL), copied into a block of exactly its size.
#include <cmath>
#include <string>

#include "coord.h"
#include "fuzz_support.h"
#include "parser_model.h"

namespace {

constexpr uint32_t kUntouched = 0xC0FFEE;
constexpr double kNotWritten = 12345.0;

struct Outcome {
    int result;
    double value;
    uint32_t error;
};

Outcome Run(const char* text, double maxDegrees, bool input) {
    double value = kNotWritten;
    CoordSetLastError(kUntouched);
    int result = input ? CoordParseInput(text, &value) : CoordParse(text, maxDegrees, &value);
    return {result, value, CoordGetLastError()};
}

bool Same(const Outcome& a, const Outcome& b) {
    return a.result == b.result && SameBits(a.value, b.value) && a.error == b.error;
}

void CheckAgainstModel(const std::string& input, double maxDegrees, const Outcome& actual) {
    const model::Parsed expected = model::Parse(input, maxDegrees);
    const uint32_t expectedError = expected.error == 0 ? kUntouched : expected.error;
    FUZZ_CHECK(actual.result == expected.result && SameBits(actual.value, expected.value) &&
                   actual.error == expectedError,
               "\"%s\" max %.17g: expected %d %.17g error %u, got %d %.17g error %u", Escaped(input).c_str(),
               maxDegrees, expected.result, expected.value, expectedError, actual.result, actual.value,
               actual.error);
}

void CheckProperties(const std::string& input, double maxDegrees, const Outcome& actual) {
    if (actual.result == 1) {
        FUZZ_CHECK(actual.error == kUntouched, "success set the last error to %u", actual.error);
        FUZZ_CHECK(std::isfinite(actual.value), "\"%s\" gave %.17g", Escaped(input).c_str(), actual.value);
        // Degrees up to the limit, minutes and seconds up to 60 each: the
        // value can pass the limit by one degree and one minute at most
        // ("180 60 60" is 181.0166...). Below a negative limit only the
        // empty text passes, as zero.
        if (!std::isnan(maxDegrees)) {
            const double bound = (std::fmax(maxDegrees, 0.0) + 1.0 + 1.0 / 60.0) * (1.0 + 0x1p-50);
            FUZZ_CHECK(std::fabs(actual.value) <= bound, "\"%s\" max %.17g gave %.17g", Escaped(input).c_str(),
                       maxDegrees, actual.value);
        }
        return;
    }
    FUZZ_CHECK(actual.result == 0, "result %d", actual.result);
    FUZZ_CHECK(SameBits(actual.value, 0.0), "failure left %.17g, not 0.0", actual.value);
    FUZZ_CHECK(actual.error == COORD_ERROR_INVALID_DATA || actual.error == COORD_ERROR_INVALID_PARAMETER ||
                   actual.error == COORD_ERROR_NOT_ENOUGH_MEMORY,
               "failure with last error %u", actual.error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const double maxDegrees = in.Take<double>();
    const std::string input = in.TakeText();
    auto text = ExactText(input);

    const Outcome parsed = Run(text.get(), maxDegrees, false);
    CheckAgainstModel(input, maxDegrees, parsed);
    CheckProperties(input, maxDegrees, parsed);
    FUZZ_CHECK(Same(Run(text.get(), maxDegrees, false), parsed), "second call differs");

    const Outcome parsedInput = Run(text.get(), 0.0, true);
    FUZZ_CHECK(Same(parsedInput, Run(text.get(), 180.0, false)), "CoordParseInput is not CoordParse with 180");
    CheckAgainstModel(input, 180.0, parsedInput);
    CheckProperties(input, 180.0, parsedInput);
    FUZZ_CHECK(std::memcmp(text.get(), input.c_str(), input.size() + 1) == 0, "the input text changed");

    CoordSetLastError(kUntouched);
    FUZZ_CHECK(CoordParse(text.get(), maxDegrees, nullptr) == 0 &&
                   CoordGetLastError() == COORD_ERROR_INVALID_PARAMETER,
               "null out");
    const Outcome nullText = Run(nullptr, maxDegrees, false);
    FUZZ_CHECK(nullText.result == 1 && SameBits(nullText.value, 0.0) && nullText.error == kUntouched,
               "null text");
    return 0;
}
