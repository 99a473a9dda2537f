// Tests of the flight-plan texts: layouts, hemispheres, rounding with carry, ranges and buffers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "coord_forms.h"

namespace {

// Checks the two flight-plan layouts, degrees with minutes and degrees with minutes and seconds,
// against literal texts and against the angle formatters. Each table row holds one position, its
// style and the text wanted in both layouts; the style selects the hemisphere letters and pads the
// degrees to two digits for latitudes or three for longitudes. The comparison with the angle
// formatters depends on the shared digits setting, which it sets to 2 and puts back. The remaining
// tests cover refused positions, refused styles and buffer sizes.
struct PlanCase {
    double x;
    int32_t style;
    const char* dm;
    const char* dms;
};

// For -122.30833333333334 the fraction gives 0.308333 * 60 = 18.50 minutes, or 18 minutes and
// 30.00 seconds. The letter follows the sign before rounding, so a tiny negative latitude prints
// as S00 although its digits are all zero, while negative zero counts as east.
const PlanCase kPlanCases[] = {
    {47.431666666666665, Latitude, "N47* 25.90'", "N47\xC2\xB0 25' 54.00\""},
    {-122.30833333333334, Longitude, "W122* 18.50'", "W122\xC2\xB0 18' 30.00\""},
    {45.504305555555554, Latitude, "N45* 30.26'", "N45\xC2\xB0 30' 15.50\""},
    {-33.859972222222225, Latitude, "S33* 51.60'", "S33\xC2\xB0 51' 35.90\""},
    {8.5, Longitude, "E008* 30.00'", "E008\xC2\xB0 30' 00.00\""},
    {5.0, Latitude, "N05* 00.00'", "N05\xC2\xB0 00' 00.00\""},
    {0.0, Latitude, "N00* 00.00'", "N00\xC2\xB0 00' 00.00\""},  // zero is north or east
    {-0.0, Longitude, "E000* 00.00'", "E000\xC2\xB0 00' 00.00\""},
    {-0.000000000001, Latitude, "S00* 00.00'", "S00\xC2\xB0 00' 00.00\""},
    {90.0, Latitude, "N90* 00.00'", "N90\xC2\xB0 00' 00.00\""},
    {-90.0, Latitude, "S90* 00.00'", "S90\xC2\xB0 00' 00.00\""},
    {180.0, Longitude, "E180* 00.00'", "E180\xC2\xB0 00' 00.00\""},
    {-180.0, Longitude, "W180* 00.00'", "W180\xC2\xB0 00' 00.00\""},
    // Rounding to 60 carries into the field before, up to the degrees.
    {12.99999999999, Latitude, "N13* 00.00'", "N13\xC2\xB0 00' 00.00\""},
    {10.9999999, Longitude, "E011* 00.00'", "E011\xC2\xB0 00' 00.00\""},
    {89.9999999, Latitude, "N90* 00.00'", "N90\xC2\xB0 00' 00.00\""},
    {-179.9999999, Longitude, "W180* 00.00'", "W180\xC2\xB0 00' 00.00\""},
    {10.999999, Latitude, "N11* 00.00'", "N11\xC2\xB0 00' 00.00\""},    // 59' 59.9964"
    {10.9999972, Latitude, "N11* 00.00'", "N10\xC2\xB0 59' 59.99\""},   // 59.99983' but 59' 59.98992"
    {0.9999, Latitude, "N00* 59.99'", "N00\xC2\xB0 59' 59.64\""},
};

TEST(PlanText, WritesBothLayouts) {
    for (const PlanCase& c : kPlanCases) {
        char buffer[kCoordPlanTextSize];
        std::string what = testing::PrintToString(c.x) + (c.style == Latitude ? " latitude" : " longitude");
        EXPECT_STREQ(CoordFormatPlanDm(c.x, c.style, buffer, sizeof buffer), c.dm) << what;
        EXPECT_STREQ(CoordFormatPlanDms(c.x, c.style, buffer, sizeof buffer), c.dms) << what;
    }
}

// The same minutes and seconds as the angle formatters at 2 digits.
TEST(PlanText, AgreesWithTheAngleFormatters) {
    // The digits setting outlives the call, so the old value is kept for restoring at the end.
    int32_t previous = CoordSetDigits(2);
    uint64_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        // The shift leaves 53 bits, as many as a double holds exactly, and the divisor is 2^53,
        // which gives a fraction in [0, 1).
        double x = static_cast<double>(state >> 11) / 9007199254740992.0 * 360.0 - 180.0;  // [-180, 180)
        if (x == 0.0) continue;  // the angle formatters write zero as W
        char angle[64], plan[kCoordPlanTextSize];
        std::string dm = CoordFormatDm(x, Longitude, angle, sizeof angle);
        EXPECT_EQ(CoordFormatPlanDm(x, Longitude, plan, sizeof plan), dm) << testing::PrintToString(x);
        std::string dms = CoordFormatDms(x, Longitude, angle, sizeof angle);
        // The angle formatter marks degrees with one '*', where the plan layout has the two-byte
        // UTF-8 degree sign.
        dms.replace(dms.find('*'), 1, "\xC2\xB0");
        EXPECT_EQ(CoordFormatPlanDms(x, Longitude, plan, sizeof plan), dms) << testing::PrintToString(x);
    }
    // The loop uses EXPECT rather than ASSERT, so a mismatch does not return early and skip this.
    CoordSetDigits(previous);
}

TEST(PlanText, RefusesWhatIsNoPlanPosition) {
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double x;
        int32_t style;
    } cases[] = {
        {90.00000000000001, Latitude}, {-91.0, Latitude}, {180.00000000000003, Longitude},
        {kNaN, Latitude},              {45.0, Signed},     {45.0, 7},
    };
    for (const Case& c : cases) {
        char buffer[kCoordPlanTextSize];
        for (auto format : {CoordFormatPlanDm, CoordFormatPlanDms}) {
            CoordSetLastError(0);
            EXPECT_EQ(format(c.x, c.style, buffer, sizeof buffer), nullptr) << c.x << " style " << c.style;
            EXPECT_EQ(CoordGetLastError(), COORD_ERROR_INVALID_PARAMETER) << c.x << " style " << c.style;
        }
    }
}

TEST(PlanText, Buffers) {
    char buffer[kCoordPlanTextSize];
    EXPECT_EQ(CoordFormatPlanDm(1.0, Latitude, nullptr, sizeof buffer), nullptr);
    EXPECT_EQ(CoordGetLastError(), COORD_ERROR_INVALID_PARAMETER);
    // "W122° 18' 30.00\"": 17 bytes and the terminator.
    EXPECT_EQ(CoordFormatPlanDms(-122.30833333333334, Longitude, buffer, 17), nullptr);
    EXPECT_EQ(CoordGetLastError(), COORD_ERROR_INSUFFICIENT_BUFFER);
    // Compares pointers, not text: success returns the caller's own buffer.
    EXPECT_EQ(CoordFormatPlanDms(-122.30833333333334, Longitude, buffer, 18), buffer);
}

}  // namespace
