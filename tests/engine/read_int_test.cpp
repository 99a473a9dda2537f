// Tests of the "%d"-style integer reader, overflow included.
#include <gtest/gtest.h>

#include "coord.h"

namespace {

// Checks CoordReadInt's three outcomes, Read, Overflow and None, from a table that covers leading
// white space, signs, trailing characters, both ends of the 32-bit range and a null text. Each row
// names the outcome and what the output must hold afterwards.
struct ReadIntCase {
    const char* text;
    CoordIntRead result;
    int32_t value;  // meaningful when read; otherwise the value must be left alone
};

const ReadIntCase kReadIntCases[] = {
    {"4", CoordIntRead::Read, 4},
    {" \t\n\v\f\r42", CoordIntRead::Read, 42},
    {"+7", CoordIntRead::Read, 7},
    {"7x", CoordIntRead::Read, 7},
    {"-3", CoordIntRead::Read, -3},
    {"2147483647", CoordIntRead::Read, 2147483647},
    {"-2147483648", CoordIntRead::Read, INT32_MIN},
    {"0000000000000000000012", CoordIntRead::Read, 12},
    {"2147483648", CoordIntRead::Overflow, -1},
    {"-2147483649", CoordIntRead::Overflow, -1},
    {"99999999999", CoordIntRead::Overflow, -1},
    {"", CoordIntRead::None, -1},
    {"-", CoordIntRead::None, -1},
    {"+ 5", CoordIntRead::None, -1},
    {"x1", CoordIntRead::None, -1},
    {nullptr, CoordIntRead::None, -1},
};

TEST(ReadInt, Table) {
    for (const ReadIntCase& c : kReadIntCases) {
        const char* shown = c.text ? c.text : "(null)";
        // Rows that are not read expect -1, so this start value shows that the output was left
        // untouched.
        int32_t value = -1;
        EXPECT_EQ(CoordReadInt(c.text, &value), c.result) << "text: " << shown;
        EXPECT_EQ(value, c.value) << "text: " << shown;
    }
}

}  // namespace
