// Tests of the strict readers: one angle, the compact forms and whole positions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "coord.h"
#include "coord_forms.h"
#include "coord_position.h"

namespace {

// Marks a success row in both tables and is also the value each case stores as the last error
// before it calls a reader. A code left by an earlier row can therefore not be taken for the
// result of the current one.
constexpr uint32_t kOk = 0;

// The value the lenient parser gives for text, which a strict reading of the
// same fields must match bit for bit.
double Lenient(const char* text) {
    // Starts at a defined 0.0 because the check below doesn't leave the function: if the lenient
    // parser refuses the text, the test is marked as failed and the caller still gets a usable
    // number to compare.
    double value = 0.0;
    EXPECT_EQ(CoordParseInput(text, &value), 1) << text;
    return value;
}

// One call of CoordReadAngle and its expected outcome. A row either has the error kOk and a text
// in `same`, or an error code and a null `same`; the test looks at `error` first, so the null is
// not handed to the lenient parser.
struct AngleCase {
    const char* text;
    // Mostly one of the CoordAxis values, but two rows pass 7 and -1 on purpose to show that an
    // unknown axis is accepted and treated like CoordAxisAny.
    int32_t axis;
    uint32_t error;  // kOk: read, with the value of `same`
    // Differs from `text` where the strict reader knows a form that has to be spelled out for
    // comparison: "4728N" is checked against "47 28 N".
    const char* same;  // the lenient text of the same angle
};

// In the compact rows the digits are divided from the right: two for seconds, two for minutes, the
// rest degrees. The letter settles how many degree digits there must be, two for N and S, three
// for E and W. So "472817N" is 47 28 17 and "0082817E" is 008 28 17, while "47281N" has one digit
// too many for 47 28 and "4728E" one too few for a longitude. A fraction belongs to the last
// field, as in "N4728.5" for 28.5 minutes. Beyond 180 degrees the code is
// COORD_ERROR_INVALID_PARAMETER, whereas a latitude beyond 90 has an error of its own.
const AngleCase kAngleCases[] = {
    // What people type, and what the window reads the same way.
    {"N 45 30 15.5", CoordAxisAny, kOk, "N 45 30 15.5"},
    {"45 30 15.5 W", CoordAxisAny, kOk, "45 30 15.5 W"},
    {"S33*51'35.9\"", CoordAxisLatitude, kOk, "S33*51'35.9\""},
    {"47*36'22.3\"N", CoordAxisLatitude, kOk, "47 36 22.3 N"},
    {"-122.4194", CoordAxisLongitude, kOk, "-122.4194"},
    {"+45", CoordAxisAny, kOk, "45"},
    {"- 45 30", CoordAxisAny, kOk, "-45 30"},
    {"45 N", CoordAxisAny, kOk, "45 N"},
    {"45 30.25", CoordAxisAny, kOk, "45 30.25"},
    {".5", CoordAxisAny, kOk, ".5"},
    {"5.", CoordAxisAny, kOk, "5."},
    {"180", CoordAxisLongitude, kOk, "180"},
    {"90 S", CoordAxisAny, kOk, "90 S"},
    {"-0", CoordAxisAny, kOk, "-0"},
    {"5N", CoordAxisAny, kOk, "5 N"},  // few digits: plain degrees
    {"122W", CoordAxisAny, kOk, "122 W"},
    // Compact forms of aeronautical publications and flight plans.
    {"47N", CoordAxisAny, kOk, "47 N"},
    {"4728N", CoordAxisAny, kOk, "47 28 N"},
    {"472817N", CoordAxisLatitude, kOk, "47 28 17 N"},
    {"472817.46N", CoordAxisAny, kOk, "47 28 17.46 N"},
    {"N4728.5", CoordAxisAny, kOk, "N 47 28.5"},
    {"1221834.51W", CoordAxisLongitude, kOk, "122 18 34.51 W"},
    {"W12218", CoordAxisAny, kOk, "W 122 18"},
    {"0082817E", CoordAxisAny, kOk, "8 28 17 E"},
    {"47281N", CoordAxisAny, COORD_ERROR_COMPACT_DIGITS, nullptr},
    {"4728E", CoordAxisAny, COORD_ERROR_COMPACT_DIGITS, nullptr},
    {"4768N", CoordAxisAny, COORD_ERROR_SIXTY, nullptr},
    {"9130N", CoordAxisAny, COORD_ERROR_BEYOND_LATITUDE, nullptr},
    {"1810000W", CoordAxisAny, COORD_ERROR_INVALID_PARAMETER, nullptr},
    {"4728.5.5N", CoordAxisAny, COORD_ERROR_TEXT_AFTER_NUMBER, nullptr},
    // Whatever the lenient reading drops or bends is an error.
    {"45,5", CoordAxisAny, COORD_ERROR_TEXT_AFTER_NUMBER, nullptr},
    {"12X", CoordAxisAny, COORD_ERROR_TEXT_AFTER_NUMBER, nullptr},
    {"1.5E2", CoordAxisAny, COORD_ERROR_TEXT_AFTER_NUMBER, nullptr},
    {"45 30 15 99", CoordAxisAny, COORD_ERROR_FOURTH_FIELD, nullptr},
    {"N45 S", CoordAxisAny, COORD_ERROR_SECOND_HEMISPHERE, nullptr},
    {"-12 N", CoordAxisAny, COORD_ERROR_HEMISPHERE_AND_MINUS, nullptr},
    {"45.5 30", CoordAxisAny, COORD_ERROR_FRACTIONAL_DEGREES, nullptr},
    {"45 30.5 15", CoordAxisAny, COORD_ERROR_FRACTIONAL_MINUTES, nullptr},
    {"45 60", CoordAxisAny, COORD_ERROR_SIXTY, nullptr},
    {"45 30 60", CoordAxisAny, COORD_ERROR_SIXTY, nullptr},
    {"91 N", CoordAxisAny, COORD_ERROR_BEYOND_LATITUDE, nullptr},
    {"90 0 1", CoordAxisLatitude, COORD_ERROR_BEYOND_LATITUDE, nullptr},
    {"120 E", CoordAxisLatitude, COORD_ERROR_LONGITUDE_LETTER, nullptr},
    {"45 N", CoordAxisLongitude, COORD_ERROR_LATITUDE_LETTER, nullptr},
    {"180 30", CoordAxisAny, COORD_ERROR_INVALID_PARAMETER, nullptr},
    {"abc", CoordAxisAny, COORD_ERROR_INVALID_DATA, nullptr},
    {"12 -30", CoordAxisAny, COORD_ERROR_INVALID_DATA, nullptr},
    {"+ ", CoordAxisAny, COORD_ERROR_INVALID_DATA, nullptr},
    {"N", CoordAxisAny, COORD_ERROR_INVALID_DATA, nullptr},
    {"", CoordAxisAny, COORD_ERROR_INVALID_DATA, nullptr},
    {".", CoordAxisAny, COORD_ERROR_INVALID_DATA, nullptr},
    // The UTF-8 marks in place, and what only looks like one.
    {"45\xC2\xB0" "30\xE2\x80\xB2" "15.5\xE2\x80\xB3" "N", CoordAxisAny, kOk, "45 30 15.5 N"},
    {"45\xC2\xBA" "30\xE2\x80\x99" "15\xE2\x80\x9D", CoordAxisAny, kOk, "45 30 15"},
    {"45\xC2", CoordAxisAny, COORD_ERROR_TEXT_AFTER_NUMBER, nullptr},
    {"45\xE2\x80", CoordAxisAny, COORD_ERROR_TEXT_AFTER_NUMBER, nullptr},
    {"45\xE2\x80\xB4" "30", CoordAxisAny, COORD_ERROR_TEXT_AFTER_NUMBER, nullptr},
    {"45\xC2\xB1" " 30", CoordAxisAny, COORD_ERROR_TEXT_AFTER_NUMBER, nullptr},
    // Long numbers, which take the general reading, and faults in any field.
    {"0.000000000000001", CoordAxisAny, kOk, "0.000000000000001"},
    {"45 30 15.12345678901234567", CoordAxisAny, kOk, "45 30 15.12345678901234567"},
    {"45 30 15.1234567890123456789012", CoordAxisAny, kOk, "45 30 15.1234567890123456789012"},
    {"1234567890123456", CoordAxisAny, COORD_ERROR_INVALID_PARAMETER, nullptr},
    {"45 30 15.1234567890123", CoordAxisAny, kOk, "45 30 15.1234567890123"},  // 15 digits, the most read exactly
    {"45 30 15.12345678901234", CoordAxisAny, kOk, "45 30 15.12345678901234"},
    {"45 30.N", CoordAxisAny, kOk, "45 30. N"},
    {"\t-45 30", CoordAxisAny, kOk, "-45 30"},
    {"-N45", CoordAxisAny, COORD_ERROR_HEMISPHERE_AND_MINUS, nullptr},
    {"45 3x 15", CoordAxisAny, COORD_ERROR_TEXT_AFTER_NUMBER, nullptr},
    {"45 . 15", CoordAxisAny, COORD_ERROR_INVALID_DATA, nullptr},
    {"12XN", CoordAxisAny, COORD_ERROR_TEXT_AFTER_NUMBER, nullptr},
    {"N 45 30 15 S", CoordAxisAny, COORD_ERROR_SECOND_HEMISPHERE, nullptr},
    {"45 30 15 6N", CoordAxisAny, COORD_ERROR_FOURTH_FIELD, nullptr},
    {"45.5 30.5", CoordAxisAny, COORD_ERROR_FRACTIONAL_DEGREES, nullptr},
    // Letters in either case against the axis, signs and limits.
    {"181", CoordAxisLatitude, COORD_ERROR_BEYOND_LATITUDE, nullptr},
    {"12 30 w", CoordAxisLatitude, COORD_ERROR_LONGITUDE_LETTER, nullptr},
    {"12 30 s", CoordAxisLongitude, COORD_ERROR_LATITUDE_LETTER, nullptr},
    {"s 12 30", CoordAxisLatitude, kOk, "S 12 30"},
    {"12 30 e", CoordAxisLongitude, kOk, "12 30 E"},
    {"91 W", CoordAxisAny, kOk, "91 W"},
    {"181 w", CoordAxisAny, COORD_ERROR_INVALID_PARAMETER, nullptr},
    {"12 30 N", 7, kOk, "12 30 N"},  // an axis that names none: the letter decides
    {"95 E", -1, kOk, "95 E"},
    // A letter right before another starts a field of text; a field too long
    // to be taken as one integer is read from its text, a compact one too.
    {"NSX", CoordAxisAny, COORD_ERROR_INVALID_DATA, nullptr},
    {"NS 45", CoordAxisAny, COORD_ERROR_SECOND_HEMISPHERE, nullptr},
    {"N\xC2\xB0" "45 30", CoordAxisAny, kOk, "N 45 30"},
    {"472817.460000000N", CoordAxisAny, kOk, "47 28 17.46 N"},
    {"45 30 15 6.5", CoordAxisAny, COORD_ERROR_FOURTH_FIELD, nullptr},
};

// Runs the whole table through one loop. A success row is compared with the lenient parser's
// result instead of a literal number, so a new row needs just a second spelling of the angle.
TEST(CoordReadAngle, ReadsWhatItMayAndNamesEveryFault) {
    for (const AngleCase& c : kAngleCases) {
        CoordSetLastError(kOk);
        // A value that is neither 0.0 nor expected by a row, so the 0.0 required after a failure
        // has to be written by the reader and can't be left over from here.
        double value = 1.0;
        // The length excludes the terminator, since a NUL within the length would count as text.
        // Taking it with strlen works because no row has a NUL inside.
        int result = CoordReadAngle(c.text, static_cast<uint32_t>(std::strlen(c.text)), c.axis, &value);
        if (c.error == kOk) {
            // Fatal, unlike the other checks: when a row that should be read is refused, its value
            // means nothing, and the rows after it are not run.
            ASSERT_EQ(result, 1) << c.text << " error " << std::hex << CoordGetLastError();
            double expected = Lenient(c.same);
            // Compares bytes because == treats -0.0 and 0.0 as equal. The row "-0" would pass with
            // the sign lost if this were a plain comparison; a difference in the last bit fails
            // too.
            EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << c.text << ": " << value;
            // Runs after both parsers, so neither the strict reading nor the lenient one may leave
            // an error code behind on success.
            EXPECT_EQ(CoordGetLastError(), kOk) << c.text;
        } else {
            EXPECT_EQ(result, 0) << c.text;
            EXPECT_EQ(CoordGetLastError(), c.error) << c.text << " gave " << std::hex << CoordGetLastError();
            // Callers may rely on the output being zeroed on failure, even when some fields had
            // been read before the fault, as in "45 30 15 99".
            EXPECT_EQ(value, 0.0) << c.text;
        }
    }
}

// The reader is given a pointer and a length, so it must neither run past the length nor stop
// early at a NUL inside it.
TEST(CoordReadAngle, ReadsOnlyItsLengthAndTakesNulAsText) {
    double value;
    // Five bytes are exactly "45 30". If the reader looked further, it would meet " junk" and
    // fail.
    EXPECT_EQ(CoordReadAngle("45 30 junk", 5, CoordAxisAny, &value), 1);
    EXPECT_EQ(value, Lenient("45 30"));
    // The explicit \0 is the third byte and lies within the length, so it is a stray character
    // after the number and not the end of the text.
    EXPECT_EQ(CoordReadAngle("45\0", 3, CoordAxisAny, &value), 0);
    EXPECT_EQ(CoordGetLastError(), COORD_ERROR_TEXT_AFTER_NUMBER);
    // The text itself is good here; the null output pointer alone must give the parameter error,
    // without a write through it.
    EXPECT_EQ(CoordReadAngle("45", 2, CoordAxisAny, nullptr), 0);
    EXPECT_EQ(CoordGetLastError(), COORD_ERROR_INVALID_PARAMETER);
}

// Covers the compact reader when called directly, where it is stricter than CoordReadAngle: that
// one falls back to ordinary fields, this one has to refuse whatever isn't in the compact form.
TEST(CoordReadCompact, WantsDigitsAndOneLetter) {
    double value;
    EXPECT_EQ(CoordReadCompact("472817.46N", 10, &value), 1);
    EXPECT_EQ(value, Lenient("47 28 17.46 N"));
    EXPECT_EQ(CoordReadCompact("122W", 4, &value), 1);
    // Three digits before W are degrees alone, and the western letter makes the value negative.
    EXPECT_EQ(value, -122.0);
    // Each text breaks one condition: no letter, a blank between the digits, a sign, and a letter
    // at both ends.
    for (const char* text : {"4728", "47 28N", "-4728N", "N4728S"}) {
        EXPECT_EQ(CoordReadCompact(text, static_cast<uint32_t>(std::strlen(text)), &value), 0) << text;
        EXPECT_EQ(value, 0.0);
    }
    // One digit is too few for compact degrees. CoordReadAngle accepts the similar "5N", because
    // there it counts as plain degrees.
    EXPECT_EQ(CoordReadCompact("4N", 2, &value), 0);
    EXPECT_EQ(CoordGetLastError(), COORD_ERROR_COMPACT_DIGITS);
}

// One call of CoordReadPosition and its expected outcome. As with the angles, the lenient texts
// are null on rows that expect an error and are not used there.
struct PositionCase {
    const char* text;
    uint32_t flags;
    uint32_t error;
    // Names the part that could not be read. It is 0 on success and also when the text could not
    // be divided, because then no single part is to blame.
    int32_t failedPart;
    const char* latitude;   // lenient texts of the expected halves
    const char* longitude;
    // Zero stands for a text without altitude, since the test derives hasAltitude from it. A row
    // whose text gives an altitude of zero can't be expressed this way.
    double feet;
};

// Without a delimiter the split rests on letters, signs and the limit of three fields an angle.
// "N47 36 22 122 19 55 W" can only divide three and three, but the four numbers of "N47 36 122 19
// W" allow 1+3, 2+2 or 3+1 and are refused. Where comma and semicolon both occur, the first one
// divides and the other stays in its half: "45.5 30; 10,5" gives 45.5 + 30/60 = 46, and 10 with
// the rest dropped by the lenient reading. With CoordLongitudeFirst the third number is in metres,
// so 100 becomes 100 / 0.3048, about 328.08 feet; otherwise it is in feet.
const PositionCase kPositionCases[] = {
    // Copied from web maps, typed, from AIPs, ICAO plans, flight plans and KML.
    {"47.6062, -122.3321", 0, kOk, 0, "47.6062", "-122.3321", 0},
    {"47.6062 -122.3321", 0, kOk, 0, "47.6062", "-122.3321", 0},
    {"47.6062;-122.3321", 0, kOk, 0, "47.6062", "-122.3321", 0},
    {"47.6062\t-122.3321", 0, kOk, 0, "47.6062", "-122.3321", 0},
    {"47.60620;-122.3321", 0, kOk, 0, "47.6062", "-122.3321", 0},  // the delimiter starts the second eight bytes
    // The delimiters at the ends of sixteen-byte blocks and in the last, overlapping one.
    {"47.606200000000;-122.3321", 0, kOk, 0, "47.6062", "-122.3321", 0},
    {"47.6062000000000;-122.3321", 0, kOk, 0, "47.6062", "-122.3321", 0},
    {"-122.3321,47.6062,10.0000000", CoordLongitudeFirst, kOk, 0, "47.6062", "-122.3321", 10.0 / 0.3048},
    {"47.6062000000000;", 0, COORD_ERROR_NOT_A_POSITION, 0, nullptr, nullptr, 0},
    // Thirty-two bytes fill two blocks; thirty-three take a third.
    {"47.6062000000000,-122.3321000000", 0, kOk, 0, "47.6062", "-122.3321", 0},
    {"47.6062000000000,-122.33210000000", 0, kOk, 0, "47.6062", "-122.3321", 0},
    {"47.6062000000000,-122.332100000,", 0, COORD_ERROR_NOT_A_POSITION, 0, nullptr, nullptr, 0},
    {"N47\xB0 36' 22.32\" W122\xB0 19' 55.56\"", 0, kOk, 0, "47 36 22.32", "-122 19 55.56", 0},
    {"N47* 36' 22.32\" W122* 19' 55.56\"", 0, kOk, 0, "47 36 22.32", "-122 19 55.56", 0},
    {"47*36'22.3\"N 122*19'55.6\"W", 0, kOk, 0, "47 36 22.3", "-122 19 55.6", 0},
    {"N47 36 22 W122 19 55", 0, kOk, 0, "47 36 22", "-122 19 55", 0},
    {"47 36 22 N 122 19 55 W", 0, kOk, 0, "47 36 22", "-122 19 55", 0},
    {"N47 36 22 122 19 55 W", 0, kOk, 0, "47 36 22", "-122 19 55", 0},
    {"4728N12218W", 0, kOk, 0, "47 28", "-122 18", 0},
    {"472817.46N1221834.51W", 0, kOk, 0, "47 28 17.46", "-122 18 34.51", 0},
    {"472817N 1221834W", 0, kOk, 0, "47 28 17", "-122 18 34", 0},
    {"N47\xB0 25' 54.00\",W122\xB0 18' 30.00\",+000433.00", 0, kOk, 0, "47 25 54", "-122 18 30", 433.0},
    {"-122.3321,47.6062,100", CoordLongitudeFirst, kOk, 0, "47.6062", "-122.3321", 100.0 / 0.3048},
    {"-122.3321 47.6062", CoordLongitudeFirst, kOk, 0, "47.6062", "-122.3321", 0},
    // Never a guess.
    {"47 36 22 122 19 55", 0, COORD_ERROR_UNCLEAR_SPLIT, 0, nullptr, nullptr, 0},
    {"N47 36 122 19 W", 0, COORD_ERROR_UNCLEAR_SPLIT, 0, nullptr, nullptr, 0},
    {"47 N 122", 0, COORD_ERROR_UNCLEAR_SPLIT, 0, nullptr, nullptr, 0},
    {"47.6062", 0, COORD_ERROR_NOT_A_POSITION, 0, nullptr, nullptr, 0},
    {"47.6, -122.3, 10, 4", 0, COORD_ERROR_NOT_A_POSITION, 0, nullptr, nullptr, 0},
    {"47.6, ", 0, COORD_ERROR_NOT_A_POSITION, 0, nullptr, nullptr, 0},
    {"47.6062,-122.3321,10,4", 0, COORD_ERROR_NOT_A_POSITION, 0, nullptr, nullptr, 0},
    // A blank part fails the split, whatever is wrong with the other parts.
    {"47.60620000000x,  ", 0, COORD_ERROR_NOT_A_POSITION, 0, nullptr, nullptr, 0},
    {"   ,-122.3321000x", 0, COORD_ERROR_NOT_A_POSITION, 0, nullptr, nullptr, 0},
    {"95.5, 10, ", 0, COORD_ERROR_NOT_A_POSITION, 0, nullptr, nullptr, 0},
    // Each half must be what it stands for.
    {"W122 N47", 0, COORD_ERROR_LONGITUDE_LETTER, CoordPartLatitude, nullptr, nullptr, 0},
    {"N47 S45", 0, COORD_ERROR_LATITUDE_LETTER, CoordPartLongitude, nullptr, nullptr, 0},
    {"95, 10", 0, COORD_ERROR_BEYOND_LATITUDE, CoordPartLatitude, nullptr, nullptr, 0},
    {"-122.3321, 47.6062", 0, COORD_ERROR_BEYOND_LATITUDE, CoordPartLatitude, nullptr, nullptr, 0},
    {"45, 190", 0, COORD_ERROR_INVALID_PARAMETER, CoordPartLongitude, nullptr, nullptr, 0},
    {"45, 10, 12ft", 0, COORD_ERROR_ALTITUDE, CoordPartAltitude, nullptr, nullptr, 0},
    {"45, 10, 1000000", 0, COORD_ERROR_ALTITUDE, CoordPartAltitude, nullptr, nullptr, 0},
    {"47.606200,-122.3321;5", 0, COORD_ERROR_TEXT_AFTER_NUMBER, CoordPartLongitude, nullptr, nullptr, 0},
    // Lenient halves read as the window reads an angle.
    {"45.5 30; 10,5", CoordLenient, kOk, 0, "46", "10", 0},
    {"95, 10", CoordLenient, COORD_ERROR_BEYOND_LATITUDE, CoordPartLatitude, nullptr, nullptr, 0},
    // The window reads an empty text as 0; an empty part of a position still fails.
    {"47.6,", CoordLenient, COORD_ERROR_NOT_A_POSITION, 0, nullptr, nullptr, 0},
    {",10.2500000000000000", CoordLenient, COORD_ERROR_NOT_A_POSITION, 0, nullptr, nullptr, 0},
    {"45.5,10.25,", CoordLenient, COORD_ERROR_NOT_A_POSITION, 0, nullptr, nullptr, 0},
    // Each field within the window's limits, the longitude beyond 180 all the same.
    {"0, W180 2 0", CoordLenient, COORD_ERROR_INVALID_PARAMETER, CoordPartLongitude, nullptr, nullptr, 0},
};

// Checks the split and the two readings together: the expected halves are parsed separately by the
// lenient parser, so a split in the wrong place shows as a wrong value or error.
TEST(CoordReadPosition, SplitsWhereItCanTellAndReadsBothHalves) {
    for (const PositionCase& c : kPositionCases) {
        CoordSetLastError(kOk);
        // Left uninitialised on purpose or not, it gives the reader no help: the fields checked
        // below, on failure too, must have been written by the call.
        CoordPosition position;
        int result = CoordReadPosition(c.text, static_cast<uint32_t>(std::strlen(c.text)), c.flags, &position);
        if (c.error == kOk) {
            ASSERT_EQ(result, 1) << c.text << " error " << std::hex << CoordGetLastError();
            EXPECT_EQ(position.latitude, Lenient(c.latitude)) << c.text;
            EXPECT_EQ(position.longitude, Lenient(c.longitude)) << c.text;
            EXPECT_EQ(position.hasAltitude, c.feet != 0 ? 1 : 0) << c.text;
            // Allows a few units in the last place, unlike the exact checks of the halves, because
            // metres are converted by a division by 0.3048 in the table and may be rounded
            // differently in the reader.
            EXPECT_DOUBLE_EQ(position.altitudeFeet, c.feet) << c.text;
        } else {
            EXPECT_EQ(result, 0) << c.text;
            EXPECT_EQ(CoordGetLastError(), c.error) << c.text << " gave " << std::hex << CoordGetLastError();
            EXPECT_EQ(position.failedPart, c.failedPart) << c.text;
            // A position that fails in its longitude or altitude must not hand out the latitude
            // that was read well, as in "45, 190".
            EXPECT_EQ(position.latitude, 0.0);
        }
    }
}

struct AltitudeCase {
    double feet;
    const char* text;
};

// Covers the text going the other way, from numbers to a plan position, and then the altitude
// field alone at its rounding and range limits.
TEST(CoordFormatPlanPosition, WritesBothPlanTextsWithTheAltitude) {
    char text[kCoordPlanPositionSize];
    double latitude = Lenient("N47 25 54"), longitude = Lenient("W122 18 30");
    ASSERT_NE(CoordFormatPlanPosition(latitude, longitude, 433.0, CoordPlanMinutes, text, sizeof text), nullptr);
    // 54 seconds are 54 / 60 = 0.90 minutes, and 30 seconds are 0.50. This layout marks degrees
    // with an asterisk and puts a blank after each comma.
    EXPECT_STREQ(text, "N47* 25.90', W122* 18.50', +000433.00");
    ASSERT_NE(CoordFormatPlanPosition(latitude, longitude, 433.0, CoordPlanSeconds, text, sizeof text), nullptr);
    // The seconds layout has no blank after the commas and writes the degree sign as the two UTF-8
    // bytes C2 B0, so it is longer in bytes than it looks.
    EXPECT_STREQ(text, "N47\xC2\xB0 25' 54.00\",W122\xC2\xB0 18' 30.00\",+000433.00");
    // Nothing is clamped: a latitude beyond 90 gives null, and so does a layout number that is
    // neither of the two used above.
    EXPECT_EQ(CoordFormatPlanPosition(91.0, longitude, 0.0, CoordPlanMinutes, text, sizeof text), nullptr);
    EXPECT_EQ(CoordFormatPlanPosition(latitude, longitude, 0.0, 2, text, sizeof text), nullptr);

    // Six digits, a sign and two decimals. The sign is chosen after rounding, so -0.001 becomes
    // +000000.00 with no minus on a zero, and 999999.994 still rounds down into the range.
    // 328.0839895013123 feet are 100 metres.
    const AltitudeCase cases[] = {
        {0.0, "+000000.00"}, {-0.001, "+000000.00"}, {-12.345, "-000012.35"},
        {999999.994, "+999999.99"}, {328.0839895013123, "+000328.08"},
    };
    char altitude[kCoordAltitudeTextSize];
    for (const AltitudeCase& c : cases) {
        ASSERT_NE(CoordFormatAltitude(c.feet, altitude, sizeof altitude), nullptr) << c.feet;
        EXPECT_STREQ(altitude, c.text);
    }
    // Rounds up to 1000000.00, which needs a seventh digit, so the limit applies to the rounded
    // value and not to the input.
    EXPECT_EQ(CoordFormatAltitude(999999.996, altitude, sizeof altitude), nullptr);
    // A buffer one byte short is refused outright instead of receiving a cut-off text.
    EXPECT_EQ(CoordFormatAltitude(0.0, altitude, sizeof altitude - 1), nullptr);
}

}  // namespace
