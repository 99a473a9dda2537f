// Tests of the simulator forms in the console tool: inputs read as a form, and the extra columns of an angle.
#include "forms.h"

#include "columns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// Each row goes through the reader once, and a refused row must give its own reason, not just some
// failure. Several rows sit on both sides of a limit: as FsuipcLat, 0x00989D5600000000 reads as
// exactly 90 degrees, while 42957189152768001, one more than that number, is BeyondLatitude.
TEST(ReadSimulatorForm, ReadsEachFormOrNamesTheReason) {
    struct Case {
        InputForm form;
        // A std::string rather than a C string, so that a row can hold a NUL byte:
        // std::string("0\0", 2) keeps both bytes and expects ContainsNul.
        std::string text;
        Failure failure;
        // In the first row 0004D2996h is 5056918 and 0C1ADh is 49581, and the 90-degree row puts
        // 90 degrees at 000989D56h, which is 10001750. The angle is therefore (5056918 + 49581 /
        // 65536) * 90 / 10001750, about 45.5043055554. Rows that fail put 0 here, and it is not
        // compared.
        double value;  // when read
    } cases[] = {
        {InputForm::Sif48, "0004D2996h, 0C1ADh", Failure::None, 45.504305555441981},
        {InputForm::Sif48, "0x4D2996 0xC1AD", Failure::None, 45.504305555441981},
        {InputForm::Sif48, "5056918,49581", Failure::None, 45.504305555441981},
        {InputForm::Sif48, "000989D56h, 00000h", Failure::None, 90.0},
        {InputForm::Sif48, "000989D56h, 00001h", Failure::BeyondLatitude, 0},
        {InputForm::Sif48, "0004D2996h 0xC1AD", Failure::NotAPair, 0},
        {InputForm::Sif48, "N 45 30 15.5", Failure::NotAPair, 0},
        {InputForm::Sif48, "0004D2996h, 010000h", Failure::WordOutOfRange, 0},
        {InputForm::Angl48, "0205BCE57h, 0A259h", Failure::None, 45.504305555555362},
        {InputForm::Angl48, "080000000h, 00000h", Failure::None, -180.0},
        {InputForm::FsuipcLat, "0x00989D5600000000", Failure::None, 90.0},
        {InputForm::FsuipcLat, "42957189152768001", Failure::BeyondLatitude, 0},
        {InputForm::FsuipcLat, "0x10000000000000000", Failure::IntegerOutOfRange, 0},
        {InputForm::FsuipcLon, "-4611686018427387904", Failure::None, -90.0},
        {InputForm::FsuipcLon, "-0x4000000000000000", Failure::NotAnInteger, 0},
        {InputForm::BglLat, "0x20000000", Failure::None, -90.0},
        {InputForm::BglLat, "536870913", Failure::BeyondLatitude, 0},
        {InputForm::BglLon, "30000000h", Failure::None, 180.0},
        {InputForm::BglLon, "0x30000001", Failure::BeyondLongitude, 0},
        {InputForm::BglLon, "4294967296", Failure::IntegerOutOfRange, 0},
        {InputForm::BglLon, "12.5", Failure::NotAnInteger, 0},
        {InputForm::BglLon, "", Failure::Empty, 0},
        {InputForm::FsuipcLon, std::string("0\0", 2), Failure::ContainsNul, 0},
        {InputForm::Sif48, std::string(kMaxInputBytes + 1, '0'), Failure::TooLong, 0},  // an argument
    };
    for (const Case& c : cases) {
        double value = 0.0;
        // The size is passed beside the pointer, so a NUL inside the text reaches the reader
        // instead of ending the text.
        Failure failure = ReadSimulatorForm(c.form, c.text.data(), c.text.size(), false, &value);
        // Comparing the texts of the reasons makes a mismatch print words instead of enum numbers.
        EXPECT_STREQ(FailureText(failure), FailureText(c.failure)) << c.text;
        if (failure == Failure::None) {
            // The comparison is exact, without a tolerance, so the expected values are written
            // with enough digits to name one double. A change in the order of the arithmetic that
            // moves the last bit fails here.
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    double value;
    // With the fourth argument true even the one-byte text "0" is TooLong, so that flag decides
    // the result whatever the size says. The value is not looked at afterwards and needs no start
    // value.
    EXPECT_EQ(ReadSimulatorForm(InputForm::BglLat, "0", 1, true, &value), Failure::TooLong);
}

// The texts of the extra columns of an angle, by name; "(none)" for a form
// that cannot show it.
std::string Column(double angle, int32_t planStyle, const char* name) {
    FormOptions forms;
    // All three groups are switched on, so a name from any of them can be found in the one column
    // set.
    forms.fsuipc = forms.bgl = forms.plan = true;
    ColumnSet columns(Layout::Angle, forms);
    Converted converted;
    converted.angle = angle;
    // planStyle picks the letters of the plan columns: the cases expect N47 for 47.43 with
    // Latitude and W122 for -122.31 with Longitude.
    converted.planStyle = planStyle;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (std::strcmp(columns[i].name, name) != 0) continue;
        char text[kColumnTextSize];
        const char* end = columns[i].write(converted, text);
        // The writer returns the end of what it wrote, or null when the form cannot show the
        // angle. The length comes from that end, so the text need not be terminated.
        return end == nullptr ? "(none)" : std::string(text, static_cast<std::size_t>(end - text));
    }
    // Differs from "(none)", so a misspelled or renamed column fails its case instead of passing
    // as a form without a text.
    return "(no such column)";
}

// Covers one angle within 90 degrees, which has a text in every form, and one beyond, which has
// only longitude and plan texts. For bgl_lat_dec, zero lies at 90 degrees and 536870912 at -90, so
// 47.431666666666665 gives (90 - 47.4316667) * 536870912 / 180, about 126965000.
TEST(FormColumns, WriteTheFormsAskedFor) {
    struct Case {
        double angle;
        int32_t planStyle;
        const char* name;
        const char* text;
    } cases[] = {
        {47.431666666666665, Latitude, "fsuipc_lat_hex", "0x00506E4377B425EC"},
        {47.431666666666665, Latitude, "fsuipc_lat_dec", "22639234187011564"},
        {47.431666666666665, Latitude, "fsuipc_lon_hex", "0x21BAABE15B191C00"},
        {47.431666666666665, Latitude, "fsuipc_lon_dec", "2430443933304167424"},
        {47.431666666666665, Latitude, "bgl_lat_hex", "0x07915508"},
        {47.431666666666665, Latitude, "bgl_lat_dec", "126965000"},
        {47.431666666666665, Latitude, "bgl_lon_hex", "0x1E53003A"},
        {47.431666666666665, Latitude, "bgl_lon_dec", "508756026"},
        {47.431666666666665, Latitude, "plan_dm", "N47* 25.90'"},
        {47.431666666666665, Latitude, "plan_dms", "N47\xC2\xB0 25' 54.00\""},
        // Negative values show their two's-complement bits in hexadecimal.
        {-122.30833333333334, Longitude, "fsuipc_lon_hex", "0xA90672894AB6CC00"},
        {-122.30833333333334, Longitude, "fsuipc_lon_dec", "-6267195897449886720"},
        {-122.30833333333334, Longitude, "plan_dm", "W122* 18.50'"},
        // No latitude beyond 90 degrees.
        {-122.30833333333334, Longitude, "fsuipc_lat_hex", "(none)"},
        {-122.30833333333334, Longitude, "fsuipc_lat_dec", "(none)"},
        {-122.30833333333334, Longitude, "bgl_lat_hex", "(none)"},
        {-122.30833333333334, Longitude, "bgl_lat_dec", "(none)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Column(c.angle, c.planStyle, c.name), c.text) << c.angle << " " << c.name;
    }
}

// What the table says each column's texts hold is what they hold, over
// values at the edges of every form, at the fewest and the most digits.
TEST(ColumnBytes, HoldForEveryText) {
    FormOptions forms;
    forms.fsuipc = forms.bgl = forms.plan = true;
    // Includes both zeros, tiny values of either sign, values just short of 90 and 180 that can
    // round up to them, and magnitudes far outside any angle, which make the texts longer.
    const double values[] = {0.0, -0.0, 1e-12, -1e-12, 45.504305555555554, -45.5, 89.99999999999, 90.0, -90.0,
                             122.30833333333334, -179.99999999999, 180.0, -180.0, 359.5, 1e9, -2147483647.5};
    // The number of digits is a setting that outlives the call, so it is set before the texts of
    // each round are written.
    for (int digits : {0, 4, 10}) {
        CoordSetDigits(digits);
        for (Layout layout : {Layout::Angle, Layout::Position}) {
            ColumnSet columns(layout, forms);
            for (double value : values) {
                Converted converted;
                converted.angle = value;
                // Halving and negating the value gives the two halves opposite signs, so one
                // position text can hold both a plus and a minus.
                converted.position = {value, -value / 2, 1000.0, 0, 0};
                for (std::size_t i = 0; i < columns.size(); ++i) {
                    const TextBytes& bytes = columns[i].bytes;
                    char text[kColumnTextSize];
                    const char* end = columns[i].write(converted, text);
                    // Nothing is checked where the form has no text for this value, or where the
                    // table gives no list of allowed bytes.
                    if (end == nullptr || bytes.any == nullptr) continue;
                    std::string written(text, static_cast<std::size_t>(end - text));
                    for (std::size_t k = 0; k < written.size(); ++k) {
                        // strchr also finds the terminator of the list when asked for a NUL, so a
                        // NUL in the text has to be refused separately.
                        bool allowed = std::strchr(bytes.any, written[k]) != nullptr && written[k] != '\0';
                        // A double quote is accepted only as the last byte, as in +045* 30'
                        // 15.5000", even when the list allows quotes.
                        EXPECT_TRUE(allowed && (written[k] != '"' || k + 1 == written.size()))
                            << columns[i].name << ": " << written;
                    }
                    // The other direction: a byte listed in always must occur in each text at
                    // least once, whatever the value and the digits.
                    for (const char* c = bytes.always; *c != '\0'; ++c) {
                        EXPECT_NE(written.find(*c), std::string::npos) << columns[i].name << ": " << written;
                    }
                }
            }
        }
    }
    // Puts back the four digits that the parser's tests expect by default, so tests that run later
    // in the same process do not inherit 10.
    CoordSetDigits(4);
}

}  // namespace
