// Fuzz target: CoordNormalizeText on any text and any destination length, against a plain model.
// Input: a signed byte d, then the text (up to a NUL). The destination holds
// the text's length + 1 + d bytes (at least 0), in a block of exactly that size.
#include <string>

#include "coord.h"
#include "fuzz_support.h"
#include "parser_model.h"

namespace {

// Planted as the last error before a call: finding it afterwards shows that the call set none.
constexpr uint32_t kUntouched = 0xC0FFEE;
// Must not be NUL, since a success has to clear the rest of the destination and a NUL fill would
// hide bytes it skipped.
constexpr char kFill = '#';

void CheckUntouched(const char* dest, std::size_t length, const std::string& input) {
    for (std::size_t i = 0; i < length; ++i) {
        FUZZ_CHECK(dest[i] == kFill, "refused call wrote dest[%zu]; input \"%s\"", i, Escaped(input).c_str());
    }
}

// Both callers pass a length above zero. It may still be too short for the text, and then a null
// pointer must win: the error is the invalid parameter one, not the one for a short destination.
void CheckRefusals(const std::string& input, uint32_t destLength) {
    auto text = ExactText(input);
    auto dest = ExactBlock(destLength, kFill);
    CoordSetLastError(kUntouched);
    FUZZ_CHECK(CoordNormalizeText(nullptr, dest.get(), destLength) == 0 &&
                   CoordGetLastError() == COORD_ERROR_INVALID_PARAMETER,
               "null text");
    CoordSetLastError(kUntouched);
    FUZZ_CHECK(CoordNormalizeText(text.get(), nullptr, destLength) == 0 &&
                   CoordGetLastError() == COORD_ERROR_INVALID_PARAMETER,
               "null dest");
    // Covers the null text call, the only one here that was given this block.
    CheckUntouched(dest.get(), destLength, input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    int slack = in.Take<int8_t>();
    const std::string input = in.TakeText();
    // A 5-byte text with d = -2 gets 4 bytes, two too few; with d = -10 the sum is -4 and the
    // length becomes 0. It is computed signed so that it can go below zero.
    long wanted = static_cast<long>(input.size()) + 1 + slack;
    const uint32_t destLength = wanted > 0 ? static_cast<uint32_t>(wanted) : 0;

    auto text = ExactText(input);
    auto dest = ExactBlock(destLength, kFill);
    CoordSetLastError(kUntouched);
    int32_t sign = CoordNormalizeText(text.get(), dest.get(), destLength);
    uint32_t error = CoordGetLastError();
    FUZZ_CHECK(std::memcmp(text.get(), input.c_str(), input.size() + 1) == 0, "the input text changed");

    // Has to come before the short length test, which 0 would also meet but which expects a
    // different error.
    if (destLength == 0) {
        FUZZ_CHECK(sign == 0 && error == COORD_ERROR_INVALID_PARAMETER, "length 0: sign %d error %u", sign, error);
        return 0;
    }
    // The room needed is that of the raw text, not of the result: " 1 " normalizes to "1" but is
    // refused below 4 bytes.
    if (destLength < input.size() + 1) {
        FUZZ_CHECK(sign == 0 && error == COORD_ERROR_NOT_ENOUGH_MEMORY,
                   "length %u below %zu + 1: sign %d error %u", destLength, input.size(), sign, error);
        CheckUntouched(dest.get(), destLength, input);
        CheckRefusals(input, destLength);
        return 0;
    }

    const model::Normalized expected = model::Normalize(input);
    const char* out = dest.get();
    // Bounded by the block, so a missing terminator shows as length == destLength instead of a
    // read past the end.
    const std::size_t length = strnlen(out, destLength);
    FUZZ_CHECK(length < destLength, "no terminator within %u bytes", destLength);
    const std::string actual(out, length);
    FUZZ_CHECK(error == kUntouched, "success changed the last error to %u", error);
    FUZZ_CHECK(sign == expected.sign && actual == expected.text,
               "input \"%s\": expected %d \"%s\", got %d \"%s\"", Escaped(input).c_str(), expected.sign,
               Escaped(expected.text).c_str(), sign, Escaped(actual).c_str());
    // Starts at the terminator itself and runs to the end of the block.
    for (std::size_t i = length; i < destLength; ++i) {
        FUZZ_CHECK(out[i] == '\0', "dest[%zu] not cleared after a text of %zu", i, length);
    }

    // Properties that hold whatever the model says.
    FUZZ_CHECK(length <= input.size(), "normalized text longer than the input");
    for (std::size_t i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        FUZZ_CHECK(!(c >= 'a' && c <= 'z') && model::Hemisphere(out[i]) == 0 && (c == ' ' || !model::IsSeparator(c)),
                   "byte 0x%02X left in \"%s\"", c, Escaped(actual).c_str());
        FUZZ_CHECK(!(c == ' ' && i > 0 && out[i - 1] == ' '), "double blank in \"%s\"", Escaped(actual).c_str());
    }
    // A lone blank may stay: "::" normalizes to " ".
    FUZZ_CHECK(length <= 1 || out[length - 1] != ' ', "trailing blank in \"%s\"", Escaped(actual).c_str());

    // The same call gives the same bytes.
    auto again = ExactBlock(destLength, kFill);
    // Compares the whole block, so the cleared tail must repeat too.
    FUZZ_CHECK(CoordNormalizeText(text.get(), again.get(), destLength) == sign &&
                   std::memcmp(again.get(), out, destLength) == 0,
               "second call differs");
    CheckRefusals(input, destLength);
    return 0;
}
