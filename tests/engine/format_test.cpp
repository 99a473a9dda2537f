// Tests of the angle formatters: the three notations, prefixes, digits, buffers and refused values.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "coord.h"
#include "coord_write.h"

namespace {

// Compares the angle formatters with fixed tables, with std::to_chars and with a plain model in
// doubles, then checks their buffer and error rules. The number of decimals is engine state set by
// CoordSetDigits, not an argument, so a test sets it before it formats. The last error is shared
// state too: tests store kUntouched in it first, so that a later read shows whether a call wrote
// it. CoordWriteNotations is checked against the three single formatters, which the tables have
// pinned down on their own.
constexpr uint32_t kUntouched = 12345;

// Read during static initialisation, before any test changes the digits.
const int32_t kDigitsAtStart = CoordSetDigits(4);

using Formatter = char* (*)(double, int32_t, char*, uint32_t);
// The order matches the texts arrays of the case tables, and index i is CoordFormat's kind i + 1.
const Formatter kFormatters[] = {CoordFormatDms, CoordFormatDm, CoordFormatDeg};

// One angle and digits setting with its text in each notation; texts is indexed by kind - 1.
struct AngleCase {
    double x;
    int32_t digits;
    const char* texts[3];  // degrees-minutes-seconds, decimal minutes, decimal degrees
};

// Each notation rounds its own last field, so they can disagree about a carry. 12.999999988888888
// has 59.99996 seconds: four digits round that to 60.0000 and carry to 13 degrees, five digits
// keep it, yet the minutes, 59.9999993, still round to 60.00000 and carry. Zero of either sign
// prints with a minus. With 0 digits the last field of the first two notations loses its zero
// fill, as in 0" rather than 00".
const AngleCase kSignedCases[] = {
    {45.504305555555554, 4, {"+045* 30' 15.5000\"", "+045* 30.2583'", "+045.5043*"}},
    {-45.504305555555554, 4, {"-045* 30' 15.5000\"", "-045* 30.2583'", "-045.5043*"}},
    {0.0, 4, {"-000* 00' 00.0000\"", "-000* 00.0000'", "-000.0000*"}},
    {-0.0, 4, {"-000* 00' 00.0000\"", "-000* 00.0000'", "-000.0000*"}},
    {-122.4194, 4, {"-122* 25' 09.8400\"", "-122* 25.1640'", "-122.4194*"}},
    {12.99999999999, 4, {"+013* 00' 00.0000\"", "+013* 00.0000'", "+013.0000*"}},
    {12.999999988888888, 4, {"+013* 00' 00.0000\"", "+013* 00.0000'", "+013.0000*"}},
    {12.999999988888888, 5, {"+012* 59' 59.99996\"", "+013* 00.00000'", "+013.00000*"}},
    {0.99999999999999, 4, {"+001* 00' 00.0000\"", "+001* 00.0000'", "+001.0000*"}},
    {10.499999999999721, 4, {"+010* 30' 00.0000\"", "+010* 30.0000'", "+010.5000*"}},
    {180.0, 4, {"+180* 00' 00.0000\"", "+180* 00.0000'", "+180.0000*"}},
    {45.5, 0, {"+045* 30' 0\"", "+045* 30'", "+046*"}},
    {45.9, 0, {"+045* 54' 0\"", "+045* 54'", "+046*"}},
    {10.99988888888889, 0, {"+011* 00' 0\"", "+011* 0'", "+011*"}},
    {0.5, 1, {"+000* 30' 00.0\"", "+000* 30.0'", "+000.5*"}},
    {90.0, 10, {"+090* 00' 00.0000000000\"", "+090* 00.0000000000'", "+090.0000000000*"}},
    {10.999999999998611, 10, {"+010* 59' 59.9999999950\"", "+010* 59.9999999999'", "+011.0000000000*"}},
    {2147483647.0, 4, {"+2147483647* 00' 00.0000\"", "+2147483647* 00.0000'", "+2147483647.0000*"}},
    // Three-digit degrees, reached by a carry, and degrees beyond three digits.
    {998.99999999999, 4, {"+999* 00' 00.0000\"", "+999* 00.0000'", "+999.0000*"}},
    {999.9999999999, 4, {"+1000* 00' 00.0000\"", "+1000* 00.0000'", "+1000.0000*"}},
    {1234.5, 6, {"+1234* 30' 00.000000\"", "+1234* 30.000000'", "+1234.500000*"}},
    // Last fields below 2^-11, and decimals in groups beyond four.
    {45.0000000001, 12, {"+045* 00' 00.000000360006\"", "+045* 00.000000006000'", "+045.000000000100*"}},
    {0.000001, 17, {"+000* 00' 00.00360000000000000\"", "+000* 00.00006000000000000'", "+000.00000100000000000*"}},
    {59.999999999999, 9, {"+059* 59' 59.999999996\"", "+060* 00.000000000'", "+060.000000000*"}},
    {-0.0001388888888888889, 8, {"-000* 00' 00.50000000\"", "-000* 00.00833333'", "-000.00013889*"}},
    // Short decimals: a last field just below a whole that rounds up to it,
    // carries through every field, and a last field below 2^-11.
    {47.60611111111111, 4, {"+047* 36' 22.0000\"", "+047* 36.3667'", "+047.6061*"}},
    {45.51666665, 4, {"+045* 30' 59.9999\"", "+045* 31.0000'", "+045.5167*"}},
    {45.99999999, 2, {"+046* 00' 00.00\"", "+046* 00.00'", "+046.00*"}},
    {59.99999, 1, {"+060* 00' 00.0\"", "+060* 00.0'", "+060.0*"}},
    {7.0000001, 3, {"+007* 00' 00.000\"", "+007* 00.000'", "+007.000*"}},
    // Outside 0..17 the digits act as 0 or 17.
    {45.5, -3, {"+045* 30' 0\"", "+045* 30'", "+046*"}},
    {0.1, 25, {"+000* 06' 00.00000000000000000\"", "+000* 06.00000000000000000'", "+000.10000000000000001*"}},
};

TEST(Format, SignedNotations) {
    for (const AngleCase& c : kSignedCases) {
        CoordSetDigits(c.digits);
        // The kinds run from 1 to 3, and CoordFormat takes no style: its texts have the + or -
        // prefix.
        for (int32_t kind = CoordKindDms; kind <= CoordKindDeg; ++kind) {
            char buffer[kCoordTextSize];
            const char* text = CoordFormat(c.x, kind, buffer, sizeof buffer);
            EXPECT_STREQ(text, c.texts[kind - 1])
                << "x " << testing::PrintToString(c.x) << " digits " << c.digits << " kind " << kind;
        }
    }
}

struct StyleCase {
    double x;
    int32_t style;
    int32_t digits;
    const char* texts[3];
};

// Zero takes the letter of the negative side, S or W, just as it takes the minus sign. A style
// outside the known ones, here 3 and -1, falls back to signs.
const StyleCase kStyleCases[] = {
    {-33.859972222222225, Latitude, 2, {"S033* 51' 35.90\"", "S033* 51.60'", "S033.86*"}},
    {-122.4194, Longitude, 4, {"W122* 25' 09.8400\"", "W122* 25.1640'", "W122.4194*"}},
    {45.5, Latitude, 1, {"N045* 30' 00.0\"", "N045* 30.0'", "N045.5*"}},
    {45.5, Longitude, 1, {"E045* 30' 00.0\"", "E045* 30.0'", "E045.5*"}},
    {0.0, Latitude, 1, {"S000* 00' 00.0\"", "S000* 00.0'", "S000.0*"}},
    {0.0, Longitude, 1, {"W000* 00' 00.0\"", "W000* 00.0'", "W000.0*"}},
    {45.5, 3, 1, {"+045* 30' 00.0\"", "+045* 30.0'", "+045.5*"}},
    {-45.5, -1, 1, {"-045* 30' 00.0\"", "-045* 30.0'", "-045.5*"}},
};

TEST(Format, PrefixStyles) {
    for (const StyleCase& c : kStyleCases) {
        CoordSetDigits(c.digits);
        for (int i = 0; i < 3; ++i) {
            char buffer[kCoordTextSize];
            EXPECT_STREQ(kFormatters[i](c.x, c.style, buffer, sizeof buffer), c.texts[i])
                << "x " << testing::PrintToString(c.x) << " style " << c.style << " notation " << i;
        }
    }
}

// Decimal degrees are std::to_chars's fixed text of |x|, zero-filled to three whole digits.
TEST(Format, DecimalDegreesAreToCharsText) {
    // Below 2^-11 the rounding takes its own path: 0x1.8p-16 and 0x1.4p-16
    // lie exactly halfway at 16 and 17 decimals, and so do 0x1.08p-12 and
    // 0x1.04p-12 just above 2^-12.
    const double values[] = {0.1,       2.675,      45.123456789, 179.99999999999997, 1e-7,      99.5,
                             0x1p-11,   0x1.8p-12,  3.5e-5,       998.99995,          999.0,     999.99995,
                             123456.789, 0x1.8p-16, 0x1.4p-16,    0x1.08p-12,         0x1.04p-12};
    // The tie values need the two largest settings. 0x1.8p-16 is 3/2^17, whose decimal expansion
    // ends in a 5 at the 17th place, so 16 decimals must decide an exact tie; 0x1.4p-16 is 5/2^18
    // and does the same for 17.
    const int32_t digits[] = {0, 3, 4, 5, 8, 9, 10, 16, 17};
    for (double x : values) {
        for (int32_t d : digits) {
            char fixed[64];
            *std::to_chars(fixed, fixed + sizeof fixed, x, std::chars_format::fixed, d).ptr = '\0';
            std::string expected = fixed;
            // With 0 digits there is no point and find returns npos, so the minimum makes the
            // whole text count as whole digits.
            size_t whole = std::min(expected.find('.'), expected.size());
            // 0.1 has one whole digit and gets two zeros in front, 000.1; 123456.789 stays as it
            // is.
            if (whole < 3) expected.insert(0, 3 - whole, '0');
            CoordSetDigits(d);
            char buffer[kCoordTextSize];
            EXPECT_STREQ(CoordFormatDeg(x, Signed, buffer, sizeof buffer), ("+" + expected + "*").c_str())
                << "x " << testing::PrintToString(x) << " digits " << d;
        }
    }
}

// The sexagesimal texts follow their definition in doubles: whole degrees,
// the rest times 60 as the minutes, their rest times 60 as the seconds, the
// last field printed as std::to_chars prints it and a 60 carried into the
// field before. Values on both sides of 8 degrees, where the products of
// doubles start to round, and of 0.25, and from the bits of every range.
std::string FixedText(double value, int digits, int width) {
    // std::to_chars writes no terminator, so one is put where it stopped before the array is read
    // as a string.
    char text[64];
    *std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, digits).ptr = '\0';
    std::string padded = text;
    size_t whole = std::min(padded.find('.'), padded.size());
    // The width is a minimum for the digits before the point: 9.5 at width 2 becomes 09.5, and
    // longer numbers are not cut.
    return std::string(whole < static_cast<size_t>(width) ? width - whole : 0, '0') + padded;
}

// Takes a positive angle, since the plus sign is fixed, and at least one digit, since the
// formatters drop the zero fill at 0 digits. Taking off the whole part is exact in doubles but
// each multiplication by 60 may round, so rearranging the arithmetic could change the last digit
// expected.
std::string ModelDms(double a, int digits) {
    double degrees = std::trunc(a), minutes = (a - degrees) * 60.0;
    double wholeMinutes = std::trunc(minutes), seconds = (minutes - wholeMinutes) * 60.0;
    std::string text = FixedText(seconds, digits, 2);
    // The carry is decided on the printed text, because rounding happens in printing: 59.99996 is
    // below 60 as a number but reads 60.0000 at four digits.
    if (text.compare(0, 2, "60") == 0) {
        text = FixedText(0.0, digits, 2);
        // A second carry follows when the minutes were 59, so 12 59 59.99996 turns into 13 00
        // 00.0000 and not 12 60 00.0000.
        if (++wholeMinutes == 60.0) wholeMinutes = 0.0, ++degrees;
    }
    return "+" + FixedText(degrees, 0, 3) + "* " + FixedText(wholeMinutes, 0, 2) + "' " + text + "\"";
}

// Same preconditions as ModelDms, but the minutes are the last field, so one carry into the
// degrees is enough.
std::string ModelDm(double a, int digits) {
    double degrees = std::trunc(a);
    std::string text = FixedText((a - degrees) * 60.0, digits, 2);
    if (text.compare(0, 2, "60") == 0) text = FixedText(0.0, digits, 2), ++degrees;
    return "+" + FixedText(degrees, 0, 3) + "* " + text + "'";
}

TEST(Format, SexagesimalTextsFollowTheirDefinitionInDoubles) {
    std::vector<double> values = {8.0, 7.999999999999999, 8.000000000000002, 0.25, 0.24999999999999997,
                                  7.508333333333333, 4.999999999999999, 998.9999999, 998.99999999999};
    // A fixed seed gives the same sequence on each run, and the unsigned arithmetic wraps modulo
    // 2^64 by definition.
    uint64_t state = 12345;
    auto next = [&] { return state = state * 6364136223846793005ULL + 1442695040888963407ULL; };
    for (int i = 0; i < 20000; ++i) {
        // Positive doubles sort in the order of their bit patterns, so a random pattern between
        // the two ends is a value between them. Each full power-of-two range is equally likely:
        // 0.125 to 0.25 gets about as many values as 256 to 512, which a uniform draw of the value
        // would not give.
        uint64_t bits = 0x3FC0000000000000ULL + next() % (0x408F380000000000ULL - 0x3FC0000000000000ULL);
        double x;
        std::memcpy(&x, &bits, sizeof x);
        values.push_back(x);                                      // 0.125 up to 999, by their bits
        // Short decimals like those people type: thousandths of a degree below 16, plus up to 999
        // thousandths of a second, as 3.6e6 of those make a degree.
        values.push_back(static_cast<double>(next() % 16000) / 1000.0 + static_cast<double>(next() % 1000) / 3.6e6);
    }
    // Starts at 1 because the models do not describe the unfilled last field of 0 digits.
    for (int32_t digits = 1; digits <= 5; ++digits) {
        CoordSetDigits(digits);
        for (double x : values) {
            char buffer[kCoordTextSize];
            // ASSERT ends the test at the first mismatch; with some 40000 values per setting,
            // EXPECT could flood the log.
            ASSERT_EQ(CoordFormatDms(x, Signed, buffer, sizeof buffer), ModelDms(x, digits))
                << "x " << testing::PrintToString(x) << " digits " << digits;
            ASSERT_EQ(CoordFormatDm(x, Signed, buffer, sizeof buffer), ModelDm(x, digits))
                << "x " << testing::PrintToString(x) << " digits " << digits;
            ASSERT_EQ(CoordFormatDeg(x, Signed, buffer, sizeof buffer), "+" + FixedText(x, digits, 3) + "*")
                << "x " << testing::PrintToString(x) << " digits " << digits;
        }
    }
    CoordSetDigits(4);
}

// The three notations side by side are the three texts, each after its
// lead, in every range, style and digits setting; a value none can show
// leaves the leads alone.
TEST(Format, NotationsSideBySideAreTheThreeTexts) {
    // The last three values have no text in any notation.
    std::vector<double> values = {45.504305555555554, -7.25, 0.1, -0.0, 12.99999999999, 45.51666665, 59.99999,
                                  998.99999999999, 999.9999999999, 1234.5, 0.000001, 2147483647.0,
                                  std::numeric_limits<double>::quiet_NaN(), 2147483648.0, -1e300};
    uint64_t state = 99;
    for (int i = 0; i < 2000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The shift leaves 53 bits, as many as a double holds exactly, so the scaled result cannot
        // round up to 1.
        double unit = static_cast<double>(state >> 11) * 0x1p-53;  // [0, 1)
        // Even turns cover -400 up to 1000, odd ones stay within 16 degrees of zero.
        values.push_back(i % 2 == 0 ? unit * 1400.0 - 400.0 : unit * 32.0 - 16.0);
    }
    for (int32_t digits : {0, 1, 4, 5, 17}) {
        CoordSetDigits(digits);
        for (int32_t style : {Latitude, Longitude, Signed}) {
            for (double x : values) {
                std::string expected;
                for (Formatter format : kFormatters) {
                    char buffer[kCoordTextSize];
                    const char* text = format(x, style, buffer, sizeof buffer);
                    // A refused value adds its lead alone, so three refusals build ";;;".
                    expected += std::string(";") + (text != nullptr ? text : "");
                }
                char out[3 * kCoordMaxText];
                // Has to come after the three formatter calls, since a refused value makes them
                // set the last error themselves.
                CoordSetLastError(kUntouched);
                const char* end = CoordWriteNotations(x, style, ';', out);
                // The length comes from the returned end pointer, so the comparison needs no
                // terminator in out.
                ASSERT_EQ(std::string(out, static_cast<size_t>(end - out)), expected)
                    << "x " << testing::PrintToString(x) << " digits " << digits << " style " << style;
                // Three characters are just the leads; anything longer contains a text.
                bool shown = expected.size() > 3;
                EXPECT_EQ(CoordGetLastError(), shown ? kUntouched : COORD_ERROR_INVALID_PARAMETER);
            }
        }
    }
    CoordSetDigits(4);
}

TEST(Format, SetDigitsReturnsThePreviousValue) {
    // The value was taken before any test ran, so this checks the engine's initial setting
    // whatever order the tests run in.
    EXPECT_EQ(kDigitsAtStart, 4);
    // Earlier tests may have left another setting, and the next line expects 4 as the previous
    // value.
    CoordSetDigits(4);
    EXPECT_EQ(CoordSetDigits(7), 4);
    char buffer[kCoordTextSize];
    EXPECT_STREQ(CoordFormat(-122.4194, CoordKindDeg, buffer, sizeof buffer), "-122.4194000*");
    EXPECT_EQ(CoordSetDigits(4), 7);
}

TEST(Format, BufferOf15Fails16Passes) {
    CoordSetDigits(4);
    for (Formatter format : kFormatters) {
        char buffer[16];
        CoordSetLastError(kUntouched);
        // The text "+001.0000*" needs only 11 bytes, so 15 is refused by a minimum of 16 and not
        // for lack of room.
        EXPECT_EQ(format(1.0, Signed, buffer, 15), nullptr);
        EXPECT_EQ(CoordGetLastError(), COORD_ERROR_INSUFFICIENT_BUFFER);
    }
    char buffer[16];
    CoordSetLastError(kUntouched);
    // Decimal degrees are used because their text fits in 16 bytes; the seconds notation of this
    // angle needs 19.
    EXPECT_STREQ(CoordFormatDeg(45.504305555555554, Signed, buffer, sizeof buffer), "+045.5043*");
    EXPECT_EQ(CoordGetLastError(), kUntouched);
}

TEST(Format, TooShortBufferFailsWithoutWriting) {
    CoordSetDigits(4);
    char buffer[32];
    // The fill makes any write visible, even a partial text or a lone terminator, when the whole
    // array is compared below.
    std::memset(buffer, '#', sizeof buffer);
    // The text has 18 characters and needs 19 bytes.
    EXPECT_EQ(CoordFormatDms(45.504305555555554, Signed, buffer, 18), nullptr);
    EXPECT_EQ(CoordGetLastError(), COORD_ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(sizeof buffer, '#'));
    EXPECT_STREQ(CoordFormatDms(45.504305555555554, Signed, buffer, 19), "+045* 30' 15.5000\"");
}

TEST(Format, NullBufferUsesTheFallbackBuffer) {
    CoordSetDigits(4);
    char* first = CoordFormatDeg(45.5, Signed, nullptr, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first, "+045.5000*");
    char* second = CoordFormatDms(-1.0, Signed, nullptr, 0);
    // Both calls return the same storage, so the second text replaces the first. A caller that
    // needs the earlier text must copy it before formatting again with a null buffer.
    EXPECT_EQ(second, first);
    EXPECT_STREQ(first, "-001* 00' 00.0000\"");
}

TEST(Format, OtherKindsReturnNullAndKeepTheLastError) {
    // The nearest values on either side of the valid kinds 1 to 3. The null result is the only
    // sign of failure, as the last error stays as it was.
    const int32_t kinds[] = {0, 4};
    for (int32_t kind : kinds) {
        char buffer[kCoordTextSize];
        CoordSetLastError(kUntouched);
        EXPECT_EQ(CoordFormat(1.0, kind, buffer, sizeof buffer), nullptr) << "kind " << kind;
        EXPECT_EQ(CoordGetLastError(), kUntouched) << "kind " << kind;
    }
}

// NaN, infinities and whole degrees beyond an int, also when reached by a carry.
TEST(Format, RefusesValuesWithoutAText) {
    const double refused[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), 2147483648.0, -1e300,
                              std::nextafter(2147483648.0, 0.0)};
    // The last refused value needs 0 digits. It is about 2147483647.99999976, or 59.99914 seconds
    // in its last minute: rounding to whole seconds carries the degrees to 2147483648, one past an
    // int, while four digits would print 59.9991 without a carry.
    CoordSetDigits(0);
    for (double x : refused) {
        for (int i = 0; i < 3; ++i) {
            char buffer[kCoordTextSize];
            CoordSetLastError(kUntouched);
            EXPECT_EQ(kFormatters[i](x, Signed, buffer, sizeof buffer), nullptr)
                << "x " << testing::PrintToString(x) << " notation " << i;
            EXPECT_EQ(CoordGetLastError(), COORD_ERROR_INVALID_PARAMETER)
                << "x " << testing::PrintToString(x) << " notation " << i;
        }
    }
    CoordSetDigits(4);
}

}  // namespace
