// Tests of the simulator forms in the console tool: inputs read as a form, and the extra texts of a position.
#include "forms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

TEST(ReadInput, ReadsEachFormOrNamesTheReason) {
    struct Case {
        InputForm form;
        std::string text;
        Failure failure;
        double value;  // when read
    } cases[] = {
        {InputForm::Coordinate, "N 45 30 15.5", Failure::None, 45.504305555555554},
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
        Failure failure = ReadInput(c.form, c.text.data(), c.text.size(), false, &value);
        EXPECT_STREQ(FailureText(failure), FailureText(c.failure)) << c.text;
        if (failure == Failure::None) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    double value;
    EXPECT_EQ(ReadInput(InputForm::BglLat, "0", 1, true, &value), Failure::TooLong);
}

ExtraForms AllForms(Axis axis) {
    ExtraForms extras{};
    extras.options.fsuipc = extras.options.bgl = extras.options.plan = true;
    extras.options.axis = axis;
    return extras;
}

TEST(MakeFormTexts, WritesTheFormsAskedFor) {
    ExtraForms extras = AllForms(Axis::Latitude);
    ASSERT_EQ(MakeFormTexts(47.431666666666665, &extras), Failure::None);
    EXPECT_STREQ(extras.texts.fsuipcLat.hex, "0x00506E4377B425EC");
    EXPECT_STREQ(extras.texts.fsuipcLat.decimal, "22639234187011564");
    EXPECT_STREQ(extras.texts.fsuipcLon.hex, "0x21BAABE15B191C00");
    EXPECT_STREQ(extras.texts.fsuipcLon.decimal, "2430443933304167424");
    EXPECT_STREQ(extras.texts.bglLat.hex, "0x07915508");
    EXPECT_STREQ(extras.texts.bglLat.decimal, "126965000");
    EXPECT_STREQ(extras.texts.bglLon.hex, "0x1E53003A");
    EXPECT_STREQ(extras.texts.bglLon.decimal, "508756026");
    EXPECT_STREQ(extras.texts.planDm, "N47* 25.90'");
    EXPECT_STREQ(extras.texts.planDms, "N47\xC2\xB0 25' 54.00\"");

    // Negative values show their two's-complement bits in hexadecimal.
    extras = AllForms(Axis::Longitude);
    ASSERT_EQ(MakeFormTexts(-122.30833333333334, &extras), Failure::None);
    EXPECT_STREQ(extras.texts.fsuipcLon.hex, "0xA90672894AB6CC00");
    EXPECT_STREQ(extras.texts.fsuipcLon.decimal, "-6267195897449886720");
    EXPECT_STREQ(extras.texts.planDm, "W122* 18.50'");
    // No latitude beyond 90 degrees: those texts stay empty.
    EXPECT_STREQ(extras.texts.fsuipcLat.hex, "");
    EXPECT_STREQ(extras.texts.fsuipcLat.decimal, "");
    EXPECT_STREQ(extras.texts.bglLat.hex, "");
    EXPECT_STREQ(extras.texts.bglLat.decimal, "");

    // A plan latitude beyond 90 degrees fails the record.
    extras = AllForms(Axis::Latitude);
    EXPECT_EQ(MakeFormTexts(-122.30833333333334, &extras), Failure::BeyondLatitude);
}

}  // namespace
