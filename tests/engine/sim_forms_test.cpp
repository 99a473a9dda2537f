// Tests of the simulator's integer forms: encoding, decoding, their ranges and texts, and the round trip of each.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <string>

#include "coord_forms.h"

namespace {

// Checks four integer encodings of a position, SIF48, ANGL48, FSUIPC and BGL, in both directions.
// Tables pin known values and the edges of each range, and further tests start from either side:
// degrees go to a number, to its text, through the reader and back to degrees, while integer
// values are decoded and must encode to themselves. The step constants below give the size of one
// unit of a form in degrees, and the round trips use them as tolerances. A NaN in a table marks a
// value that the decoder must refuse.
constexpr uint32_t kUntouched = 12345;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// One unit of each form in degrees.
const double kSif48PairStep = 65536.0 / 4294967296.0 / (10001750.0 / 90.0);
const double kAngl48PairStep = 360.0 / 281474976710656.0;  // 2^48
// One unit is 2^-32 metre, with 10001750 metres from equator to pole, or about 2.1e-15 degrees.
// That is finer than the spacing of doubles near 45 degrees.
const double kFsuipcLatStep = 1.0 / 4294967296.0 / (10001750.0 / 90.0);
const double kFsuipcLonStep = 360.0 / 18446744073709551616.0;  // 2^64
// The 180 degrees between the poles are divided into 2^29 units, about 3.4e-7 degrees each.
const double kBglLatStep = 180.0 / 536870912.0;
// The full circle has 3 * 2^28 units, about 4.5e-7 degrees each.
const double kBglLonStep = 360.0 / 805306368.0;

// Positions for the round trips; the latitude forms take the first ones only.
const double kPositions[] = {0.0, -0.0, 90.0, -90.0, 45.504305555555554, -45.504305555555554,
                             -0.000000000001, 0.000000000001, -0.0000001, 12.0, 47.431666666666665,
                             89.99999999999999, -89.99999999999999, 0.5, -33.859972222222225,
                             // longitudes only from here
                             180.0, -180.0, -122.30833333333334, 179.99999999999997, -179.9999999999,
                             100.0, -135.75};
// Must match the number of entries above the longitude mark in kPositions. If it is too large,
// positions beyond the poles reach the latitude encoders, which refuse them.
constexpr size_t kLatitudePositions = 15;

std::string Describe(double x) { return "x " + testing::PrintToString(x); }

// The distance on the circle, for longitudes that wrap from +180 to -180.
double AngleBetween(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

TEST(PairDecoding, GivesTheKnownPositions) {
    // The same pair is read in both forms. In SIF48 the high word counts whole metres as a signed
    // number, and 0x989D56 is 10001750, the pole. In ANGL48 the pair is a signed fraction of a
    // turn, so 0x40000000 is a quarter turn, or 90 degrees.
    struct Case {
        uint32_t high, low;
        double sif48, angl48;  // NaN: refused
    } cases[] = {
        {0, 0, 0.0, 0.0},
        {0x989D56, 0, 90.0, 0.8383370004594326},                 // SIF48 of 90 is exactly 90 again
        {0xFF6762AA, 0, -90.0, -0.8383370004594326},
        {0x989D56, 1, kNaN, 0.8383370004594326 + kAngl48PairStep},  // just past the pole
        {0xFF6762A9, 0xFFFF, kNaN, -0.8383370004594326 - kAngl48PairStep},
        {0x40000000, 0, kNaN, 90.0},
        {0xC0000000, 0, kNaN, -90.0},
        {0x80000000, 0, kNaN, -180.0},
        {0xFFFFFFFF, 0xFFFF, -kSif48PairStep, -kAngl48PairStep},
    };
    for (const Case& c : cases) {
        std::string pair = std::to_string(c.high) + " " + std::to_string(c.low);
        // A refused decode must write 0.0, which this start value makes visible.
        double out = kUntouched;
        if (std::isnan(c.sif48)) {
            EXPECT_EQ(CoordDecodeSif48(c.high, c.low, &out), 0) << pair;
            EXPECT_EQ(CoordGetLastError(), COORD_ERROR_INVALID_PARAMETER) << pair;
            EXPECT_EQ(out, 0.0) << pair;
        } else {
            ASSERT_EQ(CoordDecodeSif48(c.high, c.low, &out), 1) << pair;
            EXPECT_NEAR(out, c.sif48, 1e-15) << pair;
        }
        // Not in the branch above, because ANGL48 covers the whole circle and these pairs all
        // decode, even those that lie past the pole in SIF48.
        ASSERT_EQ(CoordDecodeAngl48(c.high, c.low, &out), 1) << pair;
        // One ANGL48 unit is about 1.3e-12 degrees, so a result that is off by a single unit fails
        // this tolerance.
        EXPECT_NEAR(out, c.angl48, 1e-14) << pair;
    }
    double out;
    // The low word is passed in 32 bits but may use only 16, so 0x10000 is the first value
    // refused.
    EXPECT_EQ(CoordDecodeSif48(0, 0x10000, &out), 0);
    EXPECT_EQ(CoordGetLastError(), COORD_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(CoordDecodeAngl48(0, 0x10000, &out), 0);
    EXPECT_EQ(CoordDecodeAngl48(0, 0, nullptr), 0);
}

// Builds the expected text without the formatter under test. The extra zero in front keeps a word
// from starting with a letter, which CoordReadPair refuses: 0x4D2996 and 0xC1AD give "0004D2996h,
// 0C1ADh".
std::string PairText(uint32_t high, uint32_t low) {
    char text[kCoordPairTextSize];
    std::snprintf(text, sizeof text, "0%08Xh, 0%04Xh", high, low);
    return text;
}

// The decoded position prints the very pair it came from: the edges, then
// pairs spread over the range by a fixed generator.
TEST(PairDecoding, EncodesBackToTheSamePair) {
    struct Pair {
        uint32_t high, low;
    };
    // Both poles, one unit short of the north pole, and one unit on either side of zero.
    const Pair sif48Edges[] = {{0x989D56, 0}, {0xFF6762AA, 0}, {0x989D55, 0xFFFF}, {0xFFFFFFFF, 0xFFFF}, {0, 1}};
    // The largest positive angle, -180 degrees, and one unit on either side of zero.
    const Pair angl48Edges[] = {{0x7FFFFFFF, 0xFFFF}, {0x80000000, 0}, {0xFFFFFFFF, 0xFFFF}, {0, 1}};
    for (const Pair& pair : sif48Edges) {
        double x;
        char text[kCoordPairTextSize];
        ASSERT_EQ(CoordDecodeSif48(pair.high, pair.low, &x), 1) << PairText(pair.high, pair.low);
        EXPECT_EQ(CoordFormatSif48(x, text, sizeof text), PairText(pair.high, pair.low));
    }
    for (const Pair& pair : angl48Edges) {
        double x;
        char text[kCoordPairTextSize];
        ASSERT_EQ(CoordDecodeAngl48(pair.high, pair.low, &x), 1) << PairText(pair.high, pair.low);
        EXPECT_EQ(CoordFormatAngl48(x, text, sizeof text), PairText(pair.high, pair.low));
    }
    uint64_t state = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        // The words come from the upper 48 bits of the state, because the lowest bits of such a
        // generator repeat after short periods.
        uint32_t high = static_cast<uint32_t>(state >> 32);
        uint32_t low = static_cast<uint32_t>(state >> 16) & 0xFFFF;
        double x;
        char text[kCoordPairTextSize];
        ASSERT_EQ(CoordDecodeAngl48(high, low, &x), 1) << PairText(high, low);
        EXPECT_EQ(CoordFormatAngl48(x, text, sizeof text), PairText(high, low)) << "ANGL48";
        // SIF48 latitudes have words within +-90 degrees only: fold high into them.
        high = (high & 1) ? ~(high % 0x989D56) : high % 0x989D56;
        // The fold leaves high in 0 to 10001749, or in -1 to -10001750 through the complement.
        // Every low word then stays within the poles: the largest sum is one unit below +90, the
        // smallest exactly -90.
        ASSERT_EQ(CoordDecodeSif48(high, low, &x), 1) << PairText(high, low);
        EXPECT_EQ(CoordFormatSif48(x, text, sizeof text), PairText(high, low)) << "SIF48";
    }
}

TEST(FsuipcForms, EncodeAndDecodeTheKnownValues) {
    // Encoding drops the fraction toward zero: for -0.000000000001 the longitude works out at
    // -51240.96 and is stored as -51240. The longitude of 12 degrees is 2^64 / 30, about
    // 614891469123651720.5, and the table holds the nearest double, since doubles of that size are
    // 128 apart.
    struct Case {
        double x;
        int64_t lat, lon;  // lat 0 with x beyond 90: refused
    } cases[] = {
        {45.504305555555554, INT64_C(21719300677948352), INT64_C(2331684107875591680)},
        {-45.504305555555554, INT64_C(-21719300677948352), INT64_C(-2331684107875591680)},
        {90.0, INT64_C(42957189152768000), INT64_C(1) << 62},
        {-90.0, INT64_C(-42957189152768000), -(INT64_C(1) << 62)},
        {12.0, INT64_C(5727625220369067), INT64_C(614891469123651712)},
        {-0.000000000001, -477, -51240},
        {180.0, 0, INT64_MIN},  // a full turn wraps
        {-180.0, 0, INT64_MIN},
    };
    for (const Case& c : cases) {
        int64_t lat = kUntouched, lon = kUntouched;
        // The row's lat is a real expectation only up to the poles; beyond them the encoder must
        // fail and write 0.
        if (std::fabs(c.x) <= 90.0) {
            ASSERT_EQ(CoordFsuipcLatValue(c.x, &lat), 1) << Describe(c.x);
            EXPECT_EQ(lat, c.lat) << Describe(c.x);
        } else {
            EXPECT_EQ(CoordFsuipcLatValue(c.x, &lat), 0) << Describe(c.x);
            EXPECT_EQ(CoordGetLastError(), COORD_ERROR_INVALID_PARAMETER) << Describe(c.x);
            EXPECT_EQ(lat, 0) << Describe(c.x);
        }
        ASSERT_EQ(CoordFsuipcLonValue(c.x, &lon), 1) << Describe(c.x);
        EXPECT_EQ(lon, c.lon) << Describe(c.x);
    }
    int64_t value;
    EXPECT_EQ(CoordFsuipcLatValue(kNaN, &value), 0);
    // The next double above 180, so the longitude limit is inclusive with no slack.
    EXPECT_EQ(CoordFsuipcLonValue(180.00000000000003, &value), 0);
    EXPECT_EQ(CoordFsuipcLonValue(kNaN, &value), 0);
    EXPECT_EQ(CoordGetLastError(), COORD_ERROR_INVALID_PARAMETER);

    const int64_t pole = INT64_C(42957189152768000);  // 10001750 m in 32.32 fixed point
    double x;
    ASSERT_EQ(CoordDecodeFsuipcLat(pole, &x), 1);
    EXPECT_EQ(x, 90.0);
    ASSERT_EQ(CoordDecodeFsuipcLat(-pole, &x), 1);
    EXPECT_EQ(x, -90.0);
    // One unit past either pole is already refused. INT64_MIN is included because it has no
    // positive counterpart, so a range check through the absolute value would overflow.
    for (int64_t beyond : {pole + 1, -pole - 1, INT64_MIN, INT64_MAX}) {
        x = kUntouched;
        EXPECT_EQ(CoordDecodeFsuipcLat(beyond, &x), 0) << beyond;
        EXPECT_EQ(CoordGetLastError(), COORD_ERROR_INVALID_PARAMETER) << beyond;
        EXPECT_EQ(x, 0.0) << beyond;
    }
    ASSERT_EQ(CoordDecodeFsuipcLon(INT64_MIN, &x), 1);
    EXPECT_EQ(x, -180.0);
    // The exact angle is only 360 / 2^64 short of 180, far less than the spacing of doubles there,
    // so it rounds to 180.
    ASSERT_EQ(CoordDecodeFsuipcLon(INT64_MAX, &x), 1);
    EXPECT_EQ(x, 180.0);
    ASSERT_EQ(CoordDecodeFsuipcLon(INT64_C(1) << 62, &x), 1);
    EXPECT_EQ(x, 90.0);
}

TEST(BglForms, EncodeAndDecodeTheKnownValues) {
    // Latitude counts south from the north pole, (90 - x) * 2^29 / 180, and longitude counts east
    // from -180, (x + 180) * 3 * 2^28 / 360. For 12 degrees that gives 232644061.87 and
    // 429496729.6, and both round up.
    struct Case {
        double x;
        int64_t lat, lon;  // -1: refused
    } cases[] = {
        {90.0, 0, 603979776},
        {-90.0, 536870912, 201326592},        // 2^29 at the south pole
        {0.0, 268435456, 402653184},
        {45.504305555555554, 132713578, 504444592},
        {47.431666666666665, 126965000, 508756026},  // 126964999.66 rounds up
        {12.0, 232644062, 429496730},
        {180.0, -1, 805306368},
        {-180.0, -1, 0},
        {-122.30833333333334, -1, 129054074},  // 129054073.74 rounds up
        {90.00000000000001, -1, 603979776},
    };
    for (const Case& c : cases) {
        uint32_t lat = kUntouched, lon = kUntouched;
        // The -1 marker works because the columns are 64-bit and signed, while the encoded values
        // are unsigned.
        if (c.lat >= 0) {
            ASSERT_EQ(CoordBglLatValue(c.x, &lat), 1) << Describe(c.x);
            EXPECT_EQ(lat, c.lat) << Describe(c.x);
        } else {
            EXPECT_EQ(CoordBglLatValue(c.x, &lat), 0) << Describe(c.x);
            EXPECT_EQ(CoordGetLastError(), COORD_ERROR_INVALID_PARAMETER) << Describe(c.x);
        }
        ASSERT_EQ(CoordBglLonValue(c.x, &lon), 1) << Describe(c.x);
        EXPECT_EQ(lon, c.lon) << Describe(c.x);
    }
    uint32_t value;
    EXPECT_EQ(CoordBglLatValue(kNaN, &value), 0);
    EXPECT_EQ(CoordBglLonValue(-180.00000000000003, &value), 0);
    EXPECT_EQ(CoordGetLastError(), COORD_ERROR_INVALID_PARAMETER);

    // One number means different places on the two axes: 2^28 is the equator as a latitude but -60
    // as a longitude. Latitudes end at 2^29 and longitudes at 3 * 2^28, so 536870913 is refused by
    // the first decoder only.
    struct DecodeCase {
        uint32_t value;
        double lat, lon;  // NaN: refused
    } decodeCases[] = {
        {0, 90.0, -180.0},
        {268435456, 0.0, -60.0},
        {402653184, -45.0, 0.0},
        {536870912, -90.0, 60.0},
        {536870913, kNaN, 60.0 + kBglLonStep},
        {805306368, kNaN, 180.0},
        {805306369, kNaN, kNaN},
        {UINT32_MAX, kNaN, kNaN},
    };
    for (const DecodeCase& c : decodeCases) {
        const double expected[] = {c.lat, c.lon};
        // Runs in parallel with expected: index 0 is the latitude, index 1 the longitude.
        int (*const decoders[])(uint32_t, double*) = {CoordDecodeBglLat, CoordDecodeBglLon};
        for (int i = 0; i < 2; ++i) {
            double x = kUntouched;
            std::string what = (i == 0 ? "latitude " : "longitude ") + std::to_string(c.value);
            if (std::isnan(expected[i])) {
                EXPECT_EQ(decoders[i](c.value, &x), 0) << what;
                EXPECT_EQ(CoordGetLastError(), COORD_ERROR_INVALID_PARAMETER) << what;
                EXPECT_EQ(x, 0.0) << what;
            } else {
                ASSERT_EQ(decoders[i](c.value, &x), 1) << what;
                EXPECT_NEAR(x, expected[i], 1e-12) << what;
            }
        }
    }
}

// Each form from degrees to its text and back: the text is read as the
// tool's --from would read it, and the position comes back within one unit
// of the form (half a unit for the rounded BGL forms). The 64-bit forms are
// finer than a double, whose own rounding then comes on top.
TEST(RoundTrip, EveryFormGivesThePositionBackWithinItsStep) {
    for (size_t i = 0; i < std::size(kPositions); ++i) {
        const double x = kPositions[i];
        const bool latitude = i < kLatitudePositions;
        SCOPED_TRACE(Describe(x));
        // The gap from |x| to the next double, about 2.8e-14 at 180 and practically nothing at
        // zero.
        const double ulp = std::nextafter(std::fabs(x), INFINITY) - std::fabs(x);
        char text[64], hex[64];
        uint32_t high, low, word;
        int64_t wide;
        double back;

        // The formatter's return value goes straight to the reader. If formatting fails, the null
        // makes the reader return 0, and the assertion reports it.
        ASSERT_EQ(CoordReadPair(CoordFormatAngl48(x, text, sizeof text), &high, &low), 1);
        ASSERT_EQ(CoordDecodeAngl48(high, low, &back), 1);
        // Measured around the circle because +180 comes back as -180 in this form.
        EXPECT_LE(AngleBetween(back, x), kAngl48PairStep) << "ANGL48";

        ASSERT_EQ(CoordFsuipcLonValue(x, &wide), 1);
        // Both texts are written before the loop body first runs, and into separate buffers. That
        // matters because the body overwrites wide, and a shared buffer would leave only the
        // second text.
        for (const char* written : {CoordFormatHex(static_cast<uint64_t>(wide), 16, hex, sizeof hex),
                                    CoordFormatInt64(wide, text, sizeof text)}) {
            ASSERT_EQ(CoordReadInt64(written, &wide), 1) << written;
            ASSERT_EQ(CoordDecodeFsuipcLon(wide, &back), 1) << written;
            EXPECT_LE(AngleBetween(back, x), kFsuipcLonStep + 2 * ulp) << "FSUIPC " << written;
        }

        ASSERT_EQ(CoordBglLonValue(x, &word), 1);
        for (const char* written :
             {CoordFormatHex(word, 8, hex, sizeof hex), CoordFormatInt64(word, text, sizeof text)}) {
            ASSERT_EQ(CoordReadUInt32(written, &word), 1) << written;
            ASSERT_EQ(CoordDecodeBglLon(word, &back), 1) << written;
            // A plain difference is enough here: -180 and +180 have their own values, 0 and
            // 805306368, so nothing wraps. Rounding to the nearest unit halves the allowed error.
            EXPECT_LE(std::fabs(back - x), kBglLonStep / 2 + 2 * ulp) << "BGL " << written;
        }

        // The latitude encoders below refuse anything beyond 90 degrees, so the longitude-only
        // positions stop here.
        if (!latitude) continue;
        ASSERT_EQ(CoordReadPair(CoordFormatSif48(x, text, sizeof text), &high, &low), 1);
        ASSERT_EQ(CoordDecodeSif48(high, low, &back), 1);
        // No allowance for double rounding is needed, as one unit, about 1.4e-10 degrees, is
        // thousands of times wider than the spacing of doubles at 90.
        EXPECT_LE(std::fabs(back - x), kSif48PairStep) << "SIF48";

        ASSERT_EQ(CoordFsuipcLatValue(x, &wide), 1);
        for (const char* written : {CoordFormatHex(static_cast<uint64_t>(wide), 16, hex, sizeof hex),
                                    CoordFormatInt64(wide, text, sizeof text)}) {
            ASSERT_EQ(CoordReadInt64(written, &wide), 1) << written;
            ASSERT_EQ(CoordDecodeFsuipcLat(wide, &back), 1) << written;
            EXPECT_LE(std::fabs(back - x), kFsuipcLatStep + 2 * ulp) << "FSUIPC " << written;
        }

        ASSERT_EQ(CoordBglLatValue(x, &word), 1);
        for (const char* written :
             {CoordFormatHex(word, 8, hex, sizeof hex), CoordFormatInt64(word, text, sizeof text)}) {
            ASSERT_EQ(CoordReadUInt32(written, &word), 1) << written;
            ASSERT_EQ(CoordDecodeBglLat(word, &back), 1) << written;
            EXPECT_LE(std::fabs(back - x), kBglLatStep / 2 + 2 * ulp) << "BGL " << written;
        }
    }
}

// Every BGL value decodes to a position that encodes to the same value.
TEST(RoundTrip, BglValuesComeBackUnchanged) {
    // Covers the longitude range from 0 to 3 * 2^28 in steps of 9973, some 80000 values. The odd
    // step keeps the samples from sharing their low bits.
    for (uint32_t value = 0; value <= (3u << 28); value += 9973) {
        double x;
        uint32_t back;
        // Values above 2^29 are no latitudes and are skipped here, while the longitude check below
        // still takes them.
        if (CoordDecodeBglLat(value, &x)) {
            ASSERT_EQ(CoordBglLatValue(x, &back), 1) << value;
            EXPECT_EQ(back, value) << "latitude " << value;
        }
        ASSERT_EQ(CoordDecodeBglLon(value, &x), 1) << value;
        ASSERT_EQ(CoordBglLonValue(x, &back), 1) << value;
        EXPECT_EQ(back, value) << "longitude " << value;
    }
}

TEST(IntegerTexts, WriteHexAndDecimal) {
    struct Case {
        uint64_t value;
        // A minimum width, not a limit: nine significant digits are written in full when eight are
        // asked for.
        int32_t digits;
        const char* hex;
    } hexCases[] = {
        {0x004D2996C1ADD3C0u, 16, "0x004D2996C1ADD3C0"},
        {0xFFB2D6693E522C40u, 16, "0xFFB2D6693E522C40"},
        {0x07915508u, 8, "0x07915508"},
        {0, 8, "0x00000000"},
        {0, 1, "0x0"},
        {0x123456789u, 8, "0x123456789"},  // wider than asked
    };
    for (const Case& c : hexCases) {
        char buffer[32];
        EXPECT_STREQ(CoordFormatHex(c.value, c.digits, buffer, sizeof buffer), c.hex) << c.hex;
    }
    struct DecimalCase {
        int64_t value;
        const char* text;
    } decimalCases[] = {
        {0, "0"}, {-477, "-477"}, {INT64_MAX, "9223372036854775807"}, {INT64_MIN, "-9223372036854775808"}};
    for (const DecimalCase& c : decimalCases) {
        char buffer[32];
        EXPECT_STREQ(CoordFormatInt64(c.value, buffer, sizeof buffer), c.text) << c.text;
    }

    char buffer[32];
    // The width must lie between 1 and 16, so 0 and 17 are both refused.
    EXPECT_EQ(CoordFormatHex(1, 0, buffer, sizeof buffer), nullptr);
    EXPECT_EQ(CoordGetLastError(), COORD_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(CoordFormatHex(1, 17, buffer, sizeof buffer), nullptr);
    EXPECT_EQ(CoordFormatHex(1, 8, nullptr, sizeof buffer), nullptr);
    EXPECT_EQ(CoordFormatInt64(1, nullptr, sizeof buffer), nullptr);
    EXPECT_EQ(CoordGetLastError(), COORD_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(CoordFormatHex(0, 16, buffer, 18), nullptr);  // 18 characters and the terminator
    EXPECT_EQ(CoordGetLastError(), COORD_ERROR_INSUFFICIENT_BUFFER);
    EXPECT_STREQ(CoordFormatHex(0, 16, buffer, 19), "0x0000000000000000");
    // INT64_MIN takes 20 characters with its sign, which leaves no room for the terminator in 20
    // bytes.
    EXPECT_EQ(CoordFormatInt64(INT64_MIN, buffer, 20), nullptr);
    EXPECT_EQ(CoordGetLastError(), COORD_ERROR_INSUFFICIENT_BUFFER);
}

}  // namespace
