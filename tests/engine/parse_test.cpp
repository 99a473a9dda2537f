// Tests of the coordinate parser: values, return codes and last errors.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "coord.h"

namespace {

// Feeds fixed texts to the coordinate parser and checks three things: the return code, the number
// left in the output and the last error. A table drives CoordParseInput with the last error preset
// to a sentinel, so a success has to leave it alone and a failure has to replace it. Separate
// tests give CoordParse null arguments and a degrees limit of their own, and find the longest text
// the work buffer takes.
constexpr uint32_t kUntouched = 12345;

// Bit-for-bit, so that negative zero differs from zero.
bool SameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct ParseCase {
    const char* input;
    int result;
    double value;
    uint32_t error;  // kUntouched: a success leaves the last error alone
};

// The numbers add up as degrees, minutes/60 and seconds/3600, so "45 60 60" is 45 + 1 + 1/60 =
// 46.01666. An E does not start an exponent: "1.5E2" is 1.5 + 2/60. With two hemisphere letters
// the later one decides, and a malformed text outranks a range error, as "200 abc" shows.
const ParseCase kParseCases[] = {
    {"", 1, 0.0, kUntouched},
    {"   ", 0, 0.0, COORD_ERROR_INVALID_DATA},
    {"N 45 30 15.5", 1, 45.504305555555554, kUntouched},
    {"45 30 15.5 W", 1, -45.504305555555554, kUntouched},
    {"S33*51'35.9\"", 1, -33.859972222222225, kUntouched},
    {"-122.4194", 1, -122.4194, kUntouched},
    {"1.5E2", 1, 1.5333333333333334, kUntouched},
    {"45 70", 0, 0.0, COORD_ERROR_INVALID_PARAMETER},
    {"abc", 0, 0.0, COORD_ERROR_INVALID_DATA},
    {"45,5", 1, 45.0, kUntouched},
    {"+45", 1, 45.0, kUntouched},
    {"+ 45", 0, 0.0, COORD_ERROR_INVALID_DATA},
    {"--45", 0, 0.0, COORD_ERROR_INVALID_PARAMETER},
    {"180", 1, 180.0, kUntouched},
    {"180.0001", 0, 0.0, COORD_ERROR_INVALID_PARAMETER},
    {"45 60 60", 1, 46.016666666666666, kUntouched},
    {"S 12 N", 1, 12.0, kUntouched},
    {"N45 S", 1, -45.0, kUntouched},
    {"45.5 30", 1, 46.0, kUntouched},
    {"45 30 15 99", 1, 45.50416666666667, kUntouched},
    {"12X", 1, 12.0, kUntouched},
    {"X12", 0, 0.0, COORD_ERROR_INVALID_DATA},
    {"-0", 1, -0.0, kUntouched},
    {"12 - 30", 0, 0.0, COORD_ERROR_INVALID_DATA},
    {"45 -30", 0, 0.0, COORD_ERROR_INVALID_PARAMETER},
    // The degree sign of the ANSI code page separates like "*".
    {"45\xB0" "30'", 1, 45.5, kUntouched},
    {".5", 1, 0.5, kUntouched},
    {"5.", 1, 5.0, kUntouched},
    {".", 0, 0.0, COORD_ERROR_INVALID_DATA},
    {"+.5", 1, 0.5, kUntouched},
    {"0X10", 1, 0.0, kUntouched},
    {"12 0 -1", 0, 0.0, COORD_ERROR_INVALID_PARAMETER},
    {"12 30 60.5", 0, 0.0, COORD_ERROR_INVALID_PARAMETER},
    {"200 abc", 0, 0.0, COORD_ERROR_INVALID_DATA},
    {"N", 0, 0.0, COORD_ERROR_INVALID_DATA},
    {":", 0, 0.0, COORD_ERROR_INVALID_DATA},
};

TEST(ParseInput, Table) {
    for (const ParseCase& c : kParseCases) {
        // Failing rows expect 0.0, so starting from 99.0 proves that the parser clears the output
        // itself.
        double value = 99.0;
        CoordSetLastError(kUntouched);
        EXPECT_EQ(CoordParseInput(c.input, &value), c.result) << "input: " << c.input;
        EXPECT_TRUE(SameDouble(value, c.value))
            << "input: " << c.input << " expected " << testing::PrintToString(c.value) << " got "
            << testing::PrintToString(value);
        EXPECT_EQ(CoordGetLastError(), c.error) << "input: " << c.input;
    }
}

TEST(Parse, NullTextIsZeroAndNullOutFails) {
    double value = 99.0;
    EXPECT_EQ(CoordParse(nullptr, 180.0, &value), 1);
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(CoordParse("12", 180.0, nullptr), 0);
    EXPECT_EQ(CoordGetLastError(), COORD_ERROR_INVALID_PARAMETER);
}

TEST(Parse, DegreesLimitIsTheCallersAndInclusive) {
    double value = 0.0;
    EXPECT_EQ(CoordParse("90", 90.0, &value), 1);
    EXPECT_EQ(value, 90.0);
    EXPECT_EQ(CoordParse("90.5", 90.0, &value), 0);
    EXPECT_EQ(CoordGetLastError(), COORD_ERROR_INVALID_PARAMETER);
}

TEST(Parse, WorkBufferHoldsTextsUpTo259Bytes) {
    double value = 0.0;
    // 259 characters and the terminator make 260 bytes. Leading zeros lengthen the text without
    // changing its value.
    std::string text = std::string(257, '0') + "45";
    EXPECT_EQ(CoordParseInput(text.c_str(), &value), 1);
    EXPECT_EQ(value, 45.0);

    text.insert(0, "0");
    // Set again so that the 0.0 expected below must come from the failing call.
    value = 99.0;
    EXPECT_EQ(CoordParseInput(text.c_str(), &value), 0);
    EXPECT_EQ(CoordGetLastError(), COORD_ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(value, 0.0);
}

}  // namespace
