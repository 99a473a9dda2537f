// Tests of reading one input: the same texts as the engine's conversion pass,
// strict reading and its errors, and the window's reading with --lenient.
#include "convert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "columns.h"

namespace {

// The tests feed text to the readers and check either the reason for refusal or the resulting
// texts, with the engine's CoordConvert as the measure. Convert does the tool's side, reading an
// angle and writing its columns, and ExpectWindowTexts compares these with the engine's texts for
// a possibly different spelling. The number of digits is global state set by CoordSetDigits, so a
// test that changes it has to put 4 back.
struct Texts {
    Failure failure;
    std::string dms, dm, deg, sif48, angl48;
};

// One angle the way the tool takes it: read, then its five texts.
Texts Convert(const Reading& reading, const std::string& input, bool cut = false) {
    Converted converted;
    Texts texts{ReadAngle(reading, input.data(), input.size(), cut, &converted.angle), "", "", "", "", ""};
    // A refused input leaves the five texts empty, and the angle is not used.
    if (texts.failure != Failure::None) return texts;
    ColumnSet columns(Layout::Angle, FormOptions());
    // Paired with the columns by index, so this order must be that of Layout::Angle, which may
    // have no more than five columns.
    std::string* targets[] = {&texts.dms, &texts.dm, &texts.deg, &texts.sif48, &texts.angl48};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        char text[kColumnTextSize];
        const char* end = columns[i].write(converted, text);
        // The column's length comes from the end pointer that write returns, not from a
        // terminating NUL.
        targets[i]->assign(text, static_cast<std::size_t>(end - text));
    }
    return texts;
}

// window is the spelling given to the engine, which may differ from what the tool read, as with
// the UTF-8 marks.
void ExpectWindowTexts(const Texts& actual, const char* window, const std::string& what) {
    ConversionResult expected = CoordConvert(window, "", 4);
    // Leaves only this helper on a failure, so the empty texts are not compared and the caller
    // goes on to its next input.
    ASSERT_EQ(actual.failure, Failure::None) << what << ": " << FailureText(actual.failure);
    EXPECT_EQ(actual.dms, expected.dmsText) << what;
    EXPECT_EQ(actual.dm, expected.dmText) << what;
    EXPECT_EQ(actual.deg, expected.degText) << what;
    EXPECT_EQ(actual.sif48, expected.sif48Text) << what;
    EXPECT_EQ(actual.angl48, expected.angl48Text) << what;
}

const Reading kStrict;
// The first member chooses the lenient reading; the axis is left open, so latitudes and longitudes
// are both taken.
const Reading kLenient{true, CoordAxisAny, false};

TEST(ReadAngle, GivesTheConversionPassTextsStrictAndLenient) {
    // The limits, a negative zero and roundings: 59.99996 seconds become 60.0000 at 4 digits,
    // which must carry into the minutes and degrees, but stay below 60 at 10 digits.
    const char* inputs[] = {"N 45 30 15.5", "45 30 15.5 W", "-122.4194", "180", "-180",
                            "12 59 59.99996", "0.000000000001", "-0"};
    for (int digits : {0, 4, 10}) {
        for (const char* input : inputs) {
            // The columns take the digits from this global setting, while CoordConvert gets them
            // as text. Going back to 4 before the engine call gives it the same starting point in
            // each round, and leaves 4 behind if an assertion below ends the test.
            CoordSetDigits(digits);
            Texts strict = Convert(kStrict, input), lenient = Convert(kLenient, input);
            CoordSetDigits(4);
            std::string digitsText = std::to_string(digits);
            ConversionResult expected = CoordConvert(input, digitsText.c_str(), 4);
            for (const Texts* actual : {&strict, &lenient}) {
                ASSERT_EQ(actual->failure, Failure::None) << input;
                EXPECT_EQ(actual->dms, expected.dmsText) << input << " at " << digits;
                EXPECT_EQ(actual->deg, expected.degText) << input << " at " << digits;
                EXPECT_EQ(actual->angl48, expected.angl48Text) << input << " at " << digits;
            }
        }
    }
    CoordSetDigits(4);
}

TEST(ReadAngle, ReadsUtf8Marks) {
    // The literals are split because a hex escape takes in all hex digits that follow: "\xB030"
    // would be one escape. The second spelling uses a raised o and curly quotes in place of the
    // degree and prime signs.
    for (const char* input : {"S 45\xC2\xB0" "30\xE2\x80\xB2" "15.5\xE2\x80\xB3",
                              "S 45\xC2\xBA" "30\xE2\x80\x99" "15.5\xE2\x80\x9D"}) {
        ExpectWindowTexts(Convert(kStrict, input), "S 45*30'15.5\"", input);
        ExpectWindowTexts(Convert(kLenient, input), "S 45*30'15.5\"", input);
    }
}

// Each input the strict reading refuses, with the reason, and what the
// window (and --lenient) makes of it.
TEST(ReadAngle, RefusesWhatTheWindowBendsAndLenientReadsItAsTheWindowDoes) {
    struct Case {
        const char* input;
        Failure strict;
    } cases[] = {
        {"45,5", Failure::TextAfterNumber},
        {"12X", Failure::TextAfterNumber},
        {"1.5E2", Failure::TextAfterNumber},
        {"45 30 15 99", Failure::FourthField},
        {"N45 S", Failure::SecondHemisphere},
        {"-12 N", Failure::HemisphereAndMinus},
        {"45.5 30", Failure::FractionalDegrees},
        {"45 30.5 15", Failure::FractionalMinutes},
        {"45 60", Failure::Sixty},
        {"45 59 60", Failure::Sixty},
        {"95 N", Failure::BeyondLatitude},
        {"180 30", Failure::OutOfRange},
        {"47 N 30", Failure::None},  // a letter between the fields is fine
        {"N47 36 22 W122 19 55", Failure::PositionNotAngle},
    };
    // Comparing the texts of the failures makes a mismatch readable. The lenient reading must
    // succeed for all rows, even "45 60" and "180 30", and give what the engine gives for the same
    // characters.
    for (const Case& c : cases) {
        EXPECT_STREQ(FailureText(Convert(kStrict, c.input).failure), FailureText(c.strict)) << c.input;
        ExpectWindowTexts(Convert(kLenient, c.input), c.input, c.input);
    }
}

TEST(ReadAngle, NamesAPositionWithTwoHemispheresAsOne) {
    // Two hemisphere letters are what marks a position. The pair below has only a comma between
    // its numbers, so it is refused for the same reason as "45,5".
    EXPECT_EQ(Convert(kStrict, "4728N12218W").failure, Failure::PositionNotAngle);
    EXPECT_EQ(Convert(kStrict, "47.6062, -122.3321").failure, Failure::TextAfterNumber);  // a decimal comma, maybe
}

TEST(ReadAngle, LatitudesStopAt90InBothReadings) {
    // The limit comes from the axis, not from a letter in the input, and 90 itself is still
    // allowed.
    for (const Reading& reading : {Reading{false, CoordAxisLatitude, false}, Reading{true, CoordAxisLatitude, false}}) {
        EXPECT_EQ(Convert(reading, "90.5").failure, Failure::BeyondLatitude);
        EXPECT_EQ(Convert(reading, "-90").failure, Failure::None);
    }
    // With the axis fixed, a letter of the other axis is refused even though 12 is within range
    // for both.
    EXPECT_EQ(Convert(Reading{false, CoordAxisLatitude, false}, "12 E").failure, Failure::LongitudeLetter);
    EXPECT_EQ(Convert(Reading{false, CoordAxisLongitude, false}, "12 N").failure, Failure::LatitudeLetter);
}

TEST(ReadAngle, NamesTheReasonForAFailure) {
    // The lenient reason stands before the strict one. Input is a std::string because a plain C
    // string would end at the NUL in "45\0 30", whose full length is 6. The 300 ones are too long
    // for the lenient reading but merely out of range for the strict one, and a cut "45" is
    // refused although its digits alone would read well.
    struct Case {
        std::string input;
        bool cut;
        Failure lenient, strict;
    } cases[] = {
        {"", false, Failure::Empty, Failure::Empty},
        {"   ", false, Failure::NotANumber, Failure::NotANumber},
        {"abc", false, Failure::NotANumber, Failure::NotANumber},
        {"N", false, Failure::NotANumber, Failure::NotANumber},
        {"45 70", false, Failure::OutOfRange, Failure::Sixty},
        {"180.0001", false, Failure::OutOfRange, Failure::OutOfRange},
        {"47281N", false, Failure::OutOfRange, Failure::CompactDigits},
        {std::string("45\0 30", 6), false, Failure::ContainsNul, Failure::ContainsNul},
        {std::string(300, '1'), false, Failure::TooLong, Failure::OutOfRange},  // the window's reader refuses it
        {std::string(kMaxInputBytes + 1, '1'), false, Failure::TooLong, Failure::TooLong},  // too long to map
        {"45", true, Failure::TooLong, Failure::TooLong},                                   // cut by its reader
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(FailureText(Convert(kLenient, c.input, c.cut).failure), FailureText(c.lenient)) << c.input;
        EXPECT_STREQ(FailureText(Convert(kStrict, c.input, c.cut).failure), FailureText(c.strict)) << c.input;
    }
}

TEST(ReadPosition, NamesThePartThatFailed) {
    CoordPosition position;
    // The sizes are the literals' lengths without the NUL, here 7 + 2 + 9 = 18.
    Problem problem = ReadPosition(kStrict, "47.6062, -122.3321", 18, false, &position);
    EXPECT_EQ(problem.failure, Failure::None);
    // Compared exactly: the reader must arrive at the same double as the compiler does for this
    // literal.
    EXPECT_EQ(position.longitude, -122.3321);
    problem = ReadPosition(kStrict, "47 60, 10", 9, false, &position);
    // 60 minutes are refused in a position as in a single angle, and the first part takes the
    // blame.
    EXPECT_EQ(problem.failure, Failure::Sixty);
    EXPECT_EQ(problem.part, CoordPartLatitude);
    // ReadHalves gets the two parts already separated. 47 is a good latitude, so the failure must
    // be laid on the second part.
    problem = ReadHalves(kStrict, "47", 2, "12X", 3, &position);
    EXPECT_EQ(problem.failure, Failure::TextAfterNumber);
    EXPECT_EQ(problem.part, CoordPartLongitude);
    // An empty half counts as a failure of its own part, even when the other half is good.
    problem = ReadHalves(kStrict, "", 0, "12", 2, &position);
    EXPECT_EQ(problem.failure, Failure::Empty);
    EXPECT_EQ(problem.part, CoordPartLatitude);
}

}  // namespace
