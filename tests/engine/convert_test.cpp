// Tests of the conversion pass: the five texts and the digits it returns.
#include <gtest/gtest.h>

#include "coord.h"

namespace {

// Runs the whole conversion pass from input text to output texts and compares each result with
// exact strings. The first test takes an input, a digits text and the digits in force before, and
// checks the five texts of one ConversionResult. The second holds the input at "12" and looks only
// at which digits setting comes back. The engine keeps that setting between calls, so the second
// test reads it through CoordSetDigits, which returns the previous value, and the same call puts 4
// back for the next row.
struct PassCase {
    const char* input;
    const char* digits;
    const char* dms;
    const char* dm;
    const char* deg;
    const char* sif48;
    const char* angl48;
};

// Input that gives no angle ("", "abc", "N", or "45 70" with its 70 minutes) yields the texts of
// zero, which carry a minus sign. In "12 59 59.99996" four digits round the seconds to 60.0000 and
// carry up to 13 degrees, while the two hex texts still encode the unrounded angle.
const PassCase kPassCases[] = {
    {"", "4", "-000* 00' 00.0000\"", "-000* 00.0000'", "-000.0000*", "000000000h, 00000h", "000000000h, 00000h"},
    {"N 45 30 15.5", "4", "+045* 30' 15.5000\"", "+045* 30.2583'", "+045.5043*", "0004D2996h, 0C1ADh",
     "0205BCE57h, 0A259h"},
    {"45 30 15.5 W", "4", "-045* 30' 15.5000\"", "-045* 30.2583'", "-045.5043*", "0FFB2D669h, 03E52h",
     "0DFA431A8h, 05DA6h"},
    {"90", "4", "+090* 00' 00.0000\"", "+090* 00.0000'", "+090.0000*", "000989D56h, 00000h", "040000000h, 00000h"},
    {"-90", "4", "-090* 00' 00.0000\"", "-090* 00.0000'", "-090.0000*", "0FF6762AAh, 00000h", "0C0000000h, 00000h"},
    {"180", "4", "+180* 00' 00.0000\"", "+180* 00.0000'", "+180.0000*", "001313AACh, 00000h", "080000000h, 00000h"},
    {"-180", "4", "-180* 00' 00.0000\"", "-180* 00.0000'", "-180.0000*", "0FECEC554h, 00000h",
     "080000000h, 00000h"},
    {"12", "4", "+012* 00' 00.0000\"", "+012* 00.0000'", "+012.0000*", "00014593Eh, 0AAAAh", "008888888h, 08888h"},
    {"12 59 59.99996", "4", "+013* 00' 00.0000\"", "+013* 00.0000'", "+013.0000*", "000160B59h, 03892h",
     "0093E93E9h, 01CA4h"},
    {"47 36 22", "3", "+047* 36' 22.000\"", "+047* 36.367'", "+047.606*", "00050B9FDh, 0935Bh",
     "021DA6D94h, 0A4F3h"},
    {"45 70", "4", "-000* 00' 00.0000\"", "-000* 00.0000'", "-000.0000*", "000000000h, 00000h",
     "000000000h, 00000h"},
    {"abc", "4", "-000* 00' 00.0000\"", "-000* 00.0000'", "-000.0000*", "000000000h, 00000h", "000000000h, 00000h"},
    {"N", "4", "-000* 00' 00.0000\"", "-000* 00.0000'", "-000.0000*", "000000000h, 00000h", "000000000h, 00000h"},
    {"-122.4194", "-", "-122* 25' 09.84\"", "-122* 25.16'", "-122.42*", "0FF306948h, 01135h", "0A8F23A74h, 05838h"},
    {"-122.4194", "7x", "-122* 25' 09.8400000\"", "-122* 25.1640000'", "-122.4194000*", "0FF306948h, 01135h",
     "0A8F23A74h, 05838h"},
};

TEST(Convert, FiveTexts) {
    for (const PassCase& c : kPassCases) {
        // The "-122.4194" rows rely on 2 being the digits kept from before.
        const int32_t current = c.digits[0] == '-' ? 2 : 4;
        ConversionResult r = CoordConvert(c.input, c.digits, current);
        EXPECT_STREQ(r.dmsText, c.dms) << "input: " << c.input << " digits: " << c.digits;
        EXPECT_STREQ(r.dmText, c.dm) << "input: " << c.input << " digits: " << c.digits;
        EXPECT_STREQ(r.degText, c.deg) << "input: " << c.input << " digits: " << c.digits;
        EXPECT_STREQ(r.sif48Text, c.sif48) << "input: " << c.input << " digits: " << c.digits;
        EXPECT_STREQ(r.angl48Text, c.angl48) << "input: " << c.input << " digits: " << c.digits;
    }
}

struct DigitsCase {
    const char* text;
    int32_t current;
    int32_t returned;
};

// An empty text, a bare "-" and a number too large for int32_t keep the current digits. "7x"
// counts as 7, its leading number.
const DigitsCase kDigitsCases[] = {
    {"4", 6, 4}, {"3", 4, 3},   {"", 5, 5},   {"-", 6, 6},
    {"7x", 4, 7}, {"12", 4, 12}, {"99999999999", 5, 5},
};

TEST(Convert, ReturnedDigits) {
    for (const DigitsCase& c : kDigitsCases) {
        ConversionResult r = CoordConvert("12", c.text, c.current);
        EXPECT_EQ(r.digits, c.returned) << "digits text: " << c.text << " current " << c.current;
        // The engine's digits follow, so the same pass already shows them.
        EXPECT_EQ(CoordSetDigits(4), c.returned) << "digits text: " << c.text;
    }
}

}  // namespace
