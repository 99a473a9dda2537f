// Tests of one coordinate through the engine: the same texts as the engine's
// conversion pass, and the reason for each kind of failure.
#include "convert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// One coordinate the way the tool takes it: read, then formatted.
Failure ConvertCoordinate(const char* text, std::size_t size, bool tooLong, ConversionResult* result) {
    double value;
    Failure failure = ReadCoordinate(text, size, tooLong, &value);
    return failure == Failure::None ? FormatCoordinate(value, result) : failure;
}

TEST(ConvertCoordinate, GivesTheConversionPassTexts) {
    const char* inputs[] = {"N 45 30 15.5", "45 30 15.5 W", "-122.4194", "180", "-180",
                            "12 59 59.99996", "0.000000000001", "-0"};
    for (int digits : {0, 4, 10}) {
        std::string digitsText = std::to_string(digits);
        for (const char* input : inputs) {
            ConversionResult expected = CoordConvert(input, digitsText.c_str(), 4);
            ConversionResult actual{};
            CoordSetDigits(digits);
            ASSERT_EQ(ConvertCoordinate(input, std::strlen(input), false, &actual), Failure::None) << input;
            EXPECT_STREQ(actual.dmsText, expected.dmsText) << input << " at " << digits;
            EXPECT_STREQ(actual.dmText, expected.dmText) << input << " at " << digits;
            EXPECT_STREQ(actual.degText, expected.degText) << input << " at " << digits;
            EXPECT_STREQ(actual.sif48Text, expected.sif48Text) << input << " at " << digits;
            EXPECT_STREQ(actual.angl48Text, expected.angl48Text) << input << " at " << digits;
        }
    }
}

TEST(ConvertCoordinate, ReadsUtf8Marks) {
    CoordSetDigits(4);
    ConversionResult expected = CoordConvert("S 45*30'15.5\"", "4", 4);
    for (const char* input : {"S 45\xC2\xB0" "30\xE2\x80\xB2" "15.5\xE2\x80\xB3",
                              "S 45\xC2\xBA" "30\xE2\x80\x99" "15.5\xE2\x80\x9D"}) {
        ConversionResult actual{};
        ASSERT_EQ(ConvertCoordinate(input, std::strlen(input), false, &actual), Failure::None) << input;
        EXPECT_STREQ(actual.dmsText, expected.dmsText) << input;
        EXPECT_STREQ(actual.degText, expected.degText) << input;
    }
}

TEST(ConvertCoordinate, NamesTheReasonForAFailure) {
    struct Case {
        std::string input;
        bool cut;
        Failure expected;
    } cases[] = {
        {"", false, Failure::Empty},
        {"   ", false, Failure::NotANumber},
        {"abc", false, Failure::NotANumber},
        {"N", false, Failure::NotANumber},
        {"45 70", false, Failure::OutOfRange},
        {"180.0001", false, Failure::OutOfRange},
        {std::string("45\0 30", 6), false, Failure::ContainsNul},
        {std::string(300, '1'), false, Failure::TooLong},              // the engine refuses it
        {std::string(kMaxInputBytes + 1, '1'), false, Failure::TooLong},  // too long to map
        {"45", true, Failure::TooLong},                                   // cut by its reader
    };
    for (const Case& c : cases) {
        ConversionResult result{};
        EXPECT_EQ(FailureText(ConvertCoordinate(c.input.data(), c.input.size(), c.cut, &result)),
                  std::string(FailureText(c.expected)))
            << "input: " << c.input;
    }
}

}  // namespace
