// Tests of reading the simulator forms' integer texts: word pairs, 64-bit and 32-bit values.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "coord_forms.h"

namespace {

// Checks the readers that turn integer texts back into numbers: CoordReadPair for a 32-bit and a
// 16-bit word, CoordReadInt64 and CoordReadUInt32. The tables separate two kinds of failure: a
// text of the wrong shape gives COORD_ERROR_INVALID_DATA, and a well-formed number that is too
// large gives COORD_ERROR_INVALID_PARAMETER. The sentinel serves twice, as a last error that
// success must not change and as an output value that failure must not change.
constexpr uint32_t kUntouched = 12345;

TEST(ReadPair, AcceptsTheThreeNotationsAndTheirSeparators) {
    // All three notations spell the same words: 0x4D2996 is 5056918 and 0xC1AD is 49581. The
    // separator may be white space, a comma, or a comma with white space around it.
    struct Case {
        const char* text;
        uint32_t high, low;
    } cases[] = {
        {"0004D2996h, 0C1ADh", 0x4D2996, 0xC1AD},  // as the tool prints it
        {"0004d2996H,0c1adh", 0x4D2996, 0xC1AD},
        {"4D2996h 0C1ADh", 0x4D2996, 0xC1AD},
        {"0x4D2996 0xC1AD", 0x4D2996, 0xC1AD},
        {"0X004D2996 , 0XC1AD", 0x4D2996, 0xC1AD},
        {"5056918 49581", 0x4D2996, 0xC1AD},
        {"5056918,49581", 0x4D2996, 0xC1AD},
        {" \t0FFFFFFFFh,\t0FFFFh  ", 0xFFFFFFFF, 0xFFFF},
        {"4294967295 65535", 0xFFFFFFFF, 0xFFFF},
        {"0h, 0h", 0, 0},
        {"0 0", 0, 0},
        {"00000000000000000000000001 2", 1, 2},  // leading zeros are no overflow
    };
    for (const Case& c : cases) {
        uint32_t high = 0, low = 0;
        CoordSetLastError(kUntouched);
        // ASSERT ends the test at the first text that is refused, since the checks below have no
        // use without a result.
        ASSERT_EQ(CoordReadPair(c.text, &high, &low), 1) << c.text;
        EXPECT_EQ(high, c.high) << c.text;
        EXPECT_EQ(low, c.low) << c.text;
        EXPECT_EQ(CoordGetLastError(), kUntouched) << c.text;
    }
}

TEST(ReadPair, RefusesAnythingElse) {
    struct Case {
        const char* text;
        // Tells shape from size. "0 65536" is a proper pair whose second word needs 17 bits, so it
        // is a parameter error, while "4D2996 C1AD" is no pair at all because hexadecimal needs a
        // mark.
        uint32_t error;
    } cases[] = {
        {"", COORD_ERROR_INVALID_DATA},
        {"   ", COORD_ERROR_INVALID_DATA},
        {"0004D2996h", COORD_ERROR_INVALID_DATA},             // one word
        {"0004D2996h, 0C1ADh, 0h", COORD_ERROR_INVALID_DATA},  // three
        {"0004D2996h0C1ADh", COORD_ERROR_INVALID_DATA},        // no separator
        {"0004D2996h,, 0C1ADh", COORD_ERROR_INVALID_DATA},
        {", 0004D2996h 0C1ADh", COORD_ERROR_INVALID_DATA},
        {"0004D2996h, 0C1ADh,", COORD_ERROR_INVALID_DATA},
        {"4D2996h C1ADh", COORD_ERROR_INVALID_DATA},           // a letter first is a name, not a number
        {"4D2996 C1AD", COORD_ERROR_INVALID_DATA},             // hexadecimal without a mark
        {"0x4D2996 49581", COORD_ERROR_INVALID_DATA},          // mixed notations
        {"0004D2996h 0xC1AD", COORD_ERROR_INVALID_DATA},
        {"5056918 0C1ADh", COORD_ERROR_INVALID_DATA},
        {"0x 0x1", COORD_ERROR_INVALID_DATA},
        {"0x4D2996h 0xC1ADh", COORD_ERROR_INVALID_DATA},
        {"-5056918 49581", COORD_ERROR_INVALID_DATA},          // words have no sign
        {"+5056918 49581", COORD_ERROR_INVALID_DATA},
        {"5056918.0 49581", COORD_ERROR_INVALID_DATA},
        {"N 45 30", COORD_ERROR_INVALID_DATA},
        {"0004D2996h; 0C1ADh", COORD_ERROR_INVALID_DATA},
        {"0100000000h, 0h", COORD_ERROR_INVALID_PARAMETER},    // 33 bits
        {"4294967296 0", COORD_ERROR_INVALID_PARAMETER},
        {"0h, 010000h", COORD_ERROR_INVALID_PARAMETER},        // 17 bits
        {"0 65536", COORD_ERROR_INVALID_PARAMETER},
        {"0x0 0x10000", COORD_ERROR_INVALID_PARAMETER},
        {"99999999999999999999999 0", COORD_ERROR_INVALID_PARAMETER},  // past 64 bits
    };
    for (const Case& c : cases) {
        // Unlike the coordinate parser, which writes 0.0 on failure, this reader must leave both
        // outputs as they were, even when only the second word is bad.
        uint32_t high = kUntouched, low = kUntouched;
        EXPECT_EQ(CoordReadPair(c.text, &high, &low), 0) << c.text;
        EXPECT_EQ(CoordGetLastError(), c.error) << c.text;
        EXPECT_EQ(high, kUntouched) << c.text;
        EXPECT_EQ(low, kUntouched) << c.text;
    }
    // Left unset on purpose: the calls below must fail, and the values are not read afterwards.
    uint32_t high, low;
    EXPECT_EQ(CoordReadPair(nullptr, &high, &low), 0);
    EXPECT_EQ(CoordGetLastError(), COORD_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(CoordReadPair("0 0", nullptr, &low), 0);
    EXPECT_EQ(CoordGetLastError(), COORD_ERROR_INVALID_PARAMETER);
}

// Hexadecimal gives the 64 bits as they stand, so 0x8000000000000000 is INT64_MIN and sixteen F
// digits are -1. Decimals carry their own sign and must fit the signed range, whose lower end
// reaches one further than the upper.
TEST(ReadInt64, ReadsHexBitPatternsAndSignedDecimals) {
    struct Case {
        const char* text;
        int64_t value;
    } cases[] = {
        {"0x004D2996C1ADD3C0", INT64_C(21719300677948352)},
        {"004D2996C1ADD3C0h", INT64_C(21719300677948352)},
        {"21719300677948352", INT64_C(21719300677948352)},
        {"+21719300677948352", INT64_C(21719300677948352)},
        {"0xFFB2D6693E522C40", INT64_C(-21719300677948352)},  // two's complement
        {" -21719300677948352 ", INT64_C(-21719300677948352)},
        {"0x8000000000000000", INT64_MIN},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775807", INT64_MAX},
        {"0FFFFFFFFFFFFFFFFh", -1},
        {"0", 0},
        {"-0", 0},
    };
    for (const Case& c : cases) {
        int64_t value = 0;
        CoordSetLastError(kUntouched);
        ASSERT_EQ(CoordReadInt64(c.text, &value), 1) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(CoordGetLastError(), kUntouched) << c.text;
    }
}

// The limit depends on the notation. 9223372036854775808 is 2^63 and is refused as a decimal,
// although the same bits are accepted in hexadecimal; 0x10000000000000000 needs 65 bits and is
// refused too.
TEST(ReadInt64, RefusesOtherTextsAndValuesPast64Bits) {
    struct Case {
        const char* text;
        uint32_t error;
    } cases[] = {
        {"", COORD_ERROR_INVALID_DATA},
        {"-", COORD_ERROR_INVALID_DATA},
        {"-0x10", COORD_ERROR_INVALID_DATA},  // a sign goes with decimals only
        {"-10h", COORD_ERROR_INVALID_DATA},
        {"12 34", COORD_ERROR_INVALID_DATA},
        {"1e5", COORD_ERROR_INVALID_DATA},
        {"FFh", COORD_ERROR_INVALID_DATA},
        {"12.5", COORD_ERROR_INVALID_DATA},
        {"0x10000000000000000", COORD_ERROR_INVALID_PARAMETER},
        {"9223372036854775808", COORD_ERROR_INVALID_PARAMETER},
        {"-9223372036854775809", COORD_ERROR_INVALID_PARAMETER},
        {"18446744073709551616", COORD_ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        int64_t value = kUntouched;
        EXPECT_EQ(CoordReadInt64(c.text, &value), 0) << c.text;
        EXPECT_EQ(CoordGetLastError(), c.error) << c.text;
        EXPECT_EQ(value, kUntouched) << c.text;
    }
    // With both arguments null there is neither a text to judge nor a place for the result, so the
    // error is about the parameter, not the data.
    EXPECT_EQ(CoordReadInt64(nullptr, nullptr), 0);
    EXPECT_EQ(CoordGetLastError(), COORD_ERROR_INVALID_PARAMETER);
}

TEST(ReadUInt32, ReadsHexAndDecimalWithoutASign) {
    struct Case {
        const char* text;
        int ok;
        // Holds the expected number when ok is 1 and the expected last error when ok is 0.
        uint32_t valueOrError;
    } cases[] = {
        {"0x07915508", 1, 0x07915508},
        {"07915508h", 1, 0x07915508},
        {"126965000", 1, 0x07915508},
        {"0xFFFFFFFF", 1, UINT32_MAX},
        {"4294967295", 1, UINT32_MAX},
        {"0x100000000", 0, COORD_ERROR_INVALID_PARAMETER},
        {"4294967296", 0, COORD_ERROR_INVALID_PARAMETER},
        {"-1", 0, COORD_ERROR_INVALID_DATA},
        {"+1", 0, COORD_ERROR_INVALID_DATA},
        {"0x", 0, COORD_ERROR_INVALID_DATA},
        {"7915508", 1, 7915508},
        {"7915508x", 0, COORD_ERROR_INVALID_DATA},
    };
    for (const Case& c : cases) {
        uint32_t value = kUntouched;
        // Without a mark the digits are decimal: "7915508" is 7915508, whereas "07915508h" is
        // 126965000. A sign is refused even in "+1", unlike in the 64-bit reader.
        ASSERT_EQ(CoordReadUInt32(c.text, &value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.valueOrError) << c.text;
        } else {
            EXPECT_EQ(CoordGetLastError(), c.valueOrError) << c.text;
            EXPECT_EQ(value, kUntouched) << c.text;
        }
    }
}

}  // namespace
