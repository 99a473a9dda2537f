// Tests of the SIF48 and ANGL48 encodings: values, pair texts and buffers.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "coord.h"

namespace {

// Checks the two fixed-point encodings of an angle at two levels: the 64-bit values themselves and
// the hex pair texts made from their upper 48 bits. Values that do not fit 64 bits share one
// result, INT64_MIN, so the tests expect the same pair for NaN as ANGL48 gives for 180 degrees.
// The last test covers the buffer rules and the error codes.
struct EncodingCase {
    double x;
    const char* sif48;
    const char* angl48;
};

// The first half of a pair is the top 32 bits and the second the next 16. For ANGL48 a full turn
// is 2^64, so 12 degrees is 0888888888888888h and prints as 008888888h, 08888h.
const EncodingCase kEncodingCases[] = {
    {0.0, "000000000h, 00000h", "000000000h, 00000h"},
    {-0.0, "000000000h, 00000h", "000000000h, 00000h"},
    {45.504305555555554, "0004D2996h, 0C1ADh", "0205BCE57h, 0A259h"},
    {-45.504305555555554, "0FFB2D669h, 03E52h", "0DFA431A8h, 05DA6h"},
    {90.0, "000989D56h, 00000h", "040000000h, 00000h"},
    {-90.0, "0FF6762AAh, 00000h", "0C0000000h, 00000h"},
    {180.0, "001313AACh, 00000h", "080000000h, 00000h"},
    {-180.0, "0FECEC554h, 00000h", "080000000h, 00000h"},
    {12.0, "00014593Eh, 0AAAAh", "008888888h, 08888h"},
    {-122.4194, "0FF306948h, 01135h", "0A8F23A74h, 05838h"},
    {-45.0, "0FFB3B155h, 00000h", "0E0000000h, 00000h"},
    // The dropped low 16 bits belong to a two's-complement value.
    {-0.000000000001, "0FFFFFFFFh, 0FFFFh", "0FFFFFFFFh, 0FFFFh"},
    {std::numeric_limits<double>::quiet_NaN(), "080000000h, 00000h", "080000000h, 00000h"},
};

TEST(Encoding, PairTexts) {
    for (const EncodingCase& c : kEncodingCases) {
        char buffer[kCoordPairTextSize];
        EXPECT_STREQ(CoordFormatSif48(c.x, buffer, sizeof buffer), c.sif48) << "x " << testing::PrintToString(c.x);
        EXPECT_STREQ(CoordFormatAngl48(c.x, buffer, sizeof buffer), c.angl48) << "x " << testing::PrintToString(c.x);
    }
}

TEST(Encoding, Values) {
    // A quarter of the 2^64 turn is 2^62, and minus half a turn is the lowest int64_t.
    EXPECT_EQ(CoordAngl48Value(90.0), INT64_C(1) << 62);
    EXPECT_EQ(CoordAngl48Value(-180.0), INT64_MIN);
    // +180 degrees is exactly 2^63, one past the range.
    EXPECT_EQ(CoordAngl48Value(180.0), INT64_MIN);
    EXPECT_EQ(CoordSif48Value(-0.000000000001), -477);
    // One degree is about 4.77e14 units here, so 1e10 degrees lies far beyond 2^63.
    EXPECT_EQ(CoordSif48Value(1e10), INT64_MIN);
    const double unrepresentable[] = {std::numeric_limits<double>::quiet_NaN(),
                                      std::numeric_limits<double>::infinity(),
                                      -std::numeric_limits<double>::infinity()};
    for (double x : unrepresentable) {
        EXPECT_EQ(CoordSif48Value(x), INT64_MIN) << "x " << x;
        EXPECT_EQ(CoordAngl48Value(x), INT64_MIN) << "x " << x;
    }
}

TEST(Encoding, Buffers) {
    char buffer[kCoordPairTextSize];
    // A null buffer is an error for the pair texts, unlike the angle formatters, which have a
    // fallback buffer.
    EXPECT_EQ(CoordFormatSif48(1.0, nullptr, sizeof buffer), nullptr);
    EXPECT_EQ(CoordGetLastError(), COORD_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(CoordFormatAngl48(1.0, buffer, kCoordPairTextSize - 1), nullptr);
    EXPECT_EQ(CoordGetLastError(), COORD_ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(CoordFormatAngl48(1.0, buffer, kCoordPairTextSize), buffer);
}

}  // namespace
