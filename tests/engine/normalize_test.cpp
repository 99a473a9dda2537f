// Tests of the text normalizer: sign, rewritten text and the refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "coord.h"

namespace {

// Feeds raw coordinate texts to CoordNormalizeText and checks its three results: the sign it
// returns, the rewritten text and the last error. A return of 1 or -1 is the sign of a successful
// call and leaves the last error alone, while 0 means refusal, sets an error code and leaves the
// destination as it was.
constexpr uint32_t kUntouched = 12345;

struct NormalizeCase {
    const char* input;
    int32_t sign;
    const char* text;
};

// A hemisphere letter overrides a minus sign, so "-12 N" gives 1. Runs of separators shrink to one
// space; a leading ':' still leaves a space, but leading blanks vanish. The E in "1.5e2" is taken
// as a letter of direction and becomes a space.
const NormalizeCase kNormalizeCases[] = {
    {"s 45:30'15\"", -1, "45 30 15"},
    {"  w 122 ", -1, "122"},
    {"N45*30", 1, "45 30"},
    {":12", 1, " 12"},
    {"12 -30", 1, "12 -30"},
    {"-12 N", 1, "12"},
    {"abc", 1, "ABC"},
    {"1.5e2", 1, "1.5 2"},
    {"N", 1, ""},
    {"+45", 1, "+45"},
    {"-", -1, ""},
    {"45\xB0" "30'", 1, "45 30"},
    {"\xB0" "12", 1, " 12"},
    {"12\t\v\f\r\n30", 1, "12 30"},
    {"\xE9t\xE9", 1, "\xE9T\xE9"},
};

TEST(NormalizeText, Table) {
    for (const NormalizeCase& c : kNormalizeCases) {
        char dest[64];
        CoordSetLastError(kUntouched);
        EXPECT_EQ(CoordNormalizeText(c.input, dest, sizeof dest), c.sign) << "input: " << c.input;
        EXPECT_STREQ(dest, c.text) << "input: " << c.input;
        EXPECT_EQ(CoordGetLastError(), kUntouched) << "input: " << c.input;
    }
}

TEST(NormalizeText, RefusesMissingArgumentsWithoutWriting) {
    char dest[8];
    std::memset(dest, '#', sizeof dest);
    EXPECT_EQ(CoordNormalizeText(nullptr, dest, sizeof dest), 0);
    EXPECT_EQ(CoordGetLastError(), COORD_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(CoordNormalizeText("12", nullptr, sizeof dest), 0);
    EXPECT_EQ(CoordGetLastError(), COORD_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(CoordNormalizeText("12", dest, 0), 0);
    EXPECT_EQ(CoordGetLastError(), COORD_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(std::string(dest, sizeof dest), std::string(sizeof dest, '#'));
}

TEST(NormalizeText, NeedsRoomForTextAndTerminator) {
    char dest[8];
    std::memset(dest, '#', sizeof dest);
    // The result would be seven characters and fit, but room is judged by the untrimmed input:
    // eight characters plus a terminator need nine bytes.
    EXPECT_EQ(CoordNormalizeText("1234567 ", dest, sizeof dest), 0);
    EXPECT_EQ(CoordGetLastError(), COORD_ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(std::string(dest, sizeof dest), std::string(sizeof dest, '#'));

    EXPECT_EQ(CoordNormalizeText("1234567", dest, sizeof dest), 1);
    EXPECT_STREQ(dest, "1234567");
}

}  // namespace
