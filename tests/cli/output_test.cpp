// Tests of the record writers and the JSON string escaping.
#include "output.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

bool AppendTo(void* context, const char* data, std::size_t size) {
    static_cast<std::string*>(context)->append(data, size);
    return true;
}

// A tiny buffer, so long writes take the slow path too.
constexpr std::size_t kCapacity = 5;

std::string Json(const std::string& text) {
    std::string written;
    OutputBuffer out(AppendTo, &written, kCapacity);
    WriteJsonString(out, text.data(), text.size());
    out.Flush();
    return written;
}

TEST(JsonString, EscapesWhatJsonRequiresAndKeepsValidUtf8) {
    struct Case {
        std::string input, expected;
    } cases[] = {
        {"N 45 30 15.5", R"("N 45 30 15.5")"},
        {"45\"30\\", R"("45\"30\\")"},
        {"\t\r\n", R"("\t\r\n")"},
        {std::string("\x01\x1f\x7f\0", 4), R"("\u0001\u001f\u007f\u0000")"},
        {"45\xC2\xB0 30\xE2\x80\xB2", "\"45\xC2\xB0 30\xE2\x80\xB2\""},  // ° ′ kept
        {"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},                      // U+1F600 kept
        {"45\xB0", R"("45\u00b0")"},                  // a lone byte reads as Latin-1
        {"\xC0\x80", R"("\u00c0\u0080")"},            // overlong
        {"\xED\xA0\x80", R"("\u00ed\u00a0\u0080")"},  // surrogate
        {"\xF4\x90\x80\x80", R"("\u00f4\u0090\u0080\u0080")"},  // above U+10FFFF
        {"\xE2\x80", R"("\u00e2\u0080")"},            // cut sequence
        {"", R"("")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Json(c.input), c.expected) << "input: " << c.input;
    }
}

ConversionResult SampleResult() {
    ConversionResult result{};
    std::strcpy(result.dmsText, "+045* 30' 15.5000\"");
    std::strcpy(result.dmText, "+045* 30.2583'");
    std::strcpy(result.degText, "+045.5043*");
    std::strcpy(result.sif48Text, "0004D2996h, 0C1ADh");
    std::strcpy(result.angl48Text, "0205BCE57h, 0A259h");
    return result;
}

TEST(WriteRecord, WritesEachFormat) {
    struct Case {
        OutputFormat format;
        InputText input;
        Failure failure;
        bool first;
        std::string expected;
    } cases[] = {
        {OutputFormat::Tsv, {"N 45 30 15.5", 12, false}, Failure::None, true,
         "N 45 30 15.5\t+045* 30' 15.5000\"\t+045* 30.2583'\t+045.5043*\t0004D2996h, 0C1ADh\t"
         "0205BCE57h, 0A259h\n"},
        {OutputFormat::Tsv, {"a\tb\rc", 5, false}, Failure::NotANumber, true, "a b c\t\t\t\t\t\n"},
        {OutputFormat::Tsv, {"1234", 4, true}, Failure::TooLong, false, "1234...\t\t\t\t\t\n"},
        {OutputFormat::Json, {"N 45 30 15.5", 12, false}, Failure::None, true,
         R"({"input":"N 45 30 15.5","dms":"+045* 30' 15.5000\"","dm":"+045* 30.2583'",)"
         R"("deg":"+045.5043*","sif48":"0004D2996h, 0C1ADh","angl48":"0205BCE57h, 0A259h"})" "\n"},
        {OutputFormat::Json, {"a\tb", 3, false}, Failure::Empty, true,
         R"({"input":"a\tb","error":"empty"})" "\n"},
        {OutputFormat::Json, {"\"12", 3, true}, Failure::TooLong, true,
         R"({"input":"\"12...","error":"too long"})" "\n"},
        {OutputFormat::Human, {"N 45 30 15.5", 12, false}, Failure::None, true,
         "Input:                     N 45 30 15.5\n"
         "Degrees, Minutes, Seconds: +045* 30' 15.5000\"\n"
         "Degrees, Minutes:          +045* 30.2583'\n"
         "Degrees:                   +045.5043*\n"
         "SIF48 (Latitude):          0004D2996h, 0C1ADh\n"
         "ANGL48 (Longitude):        0205BCE57h, 0A259h\n"},
        {OutputFormat::Human, {"45 70", 5, false}, Failure::OutOfRange, false,
         "\n"
         "Input:                     45 70\n"
         "Error:                     out of range\n"},
    };
    const ConversionResult result = SampleResult();
    for (const Case& c : cases) {
        std::string written;
        OutputBuffer out(AppendTo, &written, kCapacity);
        WriteRecord(out, c.format, c.input, result, c.failure, c.first);
        out.Flush();
        EXPECT_EQ(written, c.expected) << "input: " << std::string(c.input.data, c.input.size);
    }
}

ExtraForms SampleExtras() {
    ExtraForms extras{};
    extras.options.fsuipc = extras.options.bgl = extras.options.plan = true;
    extras.options.axis = Axis::Latitude;
    extras.texts.fsuipcLat = {"0x004D2996C1ADD3C0", "21719300677948352"};
    extras.texts.fsuipcLon = {"0x205BCE57A2592600", "2331684107875591680"};
    extras.texts.bglLat = {"", ""};  // as for a value beyond 90 degrees
    extras.texts.bglLon = {"0x1E1136B0", "504444592"};
    std::strcpy(extras.texts.planDm, "N45* 30.26'");
    std::strcpy(extras.texts.planDms, "N45\xC2\xB0 30' 15.50\"");
    return extras;
}

// The extra forms follow the five texts in a fixed order; a failed TSV row
// keeps its columns.
TEST(WriteRecord, AddsTheExtraForms) {
    struct Case {
        OutputFormat format;
        Failure failure;
        bool bglOnly;
        std::string expected;
    } cases[] = {
        {OutputFormat::Tsv, Failure::None, false,
         "N 45 30 15.5\t+045* 30' 15.5000\"\t+045* 30.2583'\t+045.5043*\t0004D2996h, 0C1ADh\t"
         "0205BCE57h, 0A259h\t0x004D2996C1ADD3C0\t21719300677948352\t0x205BCE57A2592600\t"
         "2331684107875591680\t\t\t0x1E1136B0\t504444592\tN45* 30.26'\tN45\xC2\xB0 30' 15.50\"\n"},
        {OutputFormat::Tsv, Failure::NotAPair, false, "N 45 30 15.5" + std::string(15, '\t') + "\n"},
        {OutputFormat::Tsv, Failure::NotAPair, true, "N 45 30 15.5" + std::string(9, '\t') + "\n"},
        {OutputFormat::Json, Failure::None, true,
         R"({"input":"N 45 30 15.5","dms":"+045* 30' 15.5000\"","dm":"+045* 30.2583'",)"
         R"("deg":"+045.5043*","sif48":"0004D2996h, 0C1ADh","angl48":"0205BCE57h, 0A259h",)"
         R"("bgl_lat_hex":null,"bgl_lat_dec":null,"bgl_lon_hex":"0x1E1136B0","bgl_lon_dec":"504444592"})" "\n"},
        {OutputFormat::Json, Failure::BeyondLatitude, false,
         R"({"input":"N 45 30 15.5","error":"beyond 90 degrees of latitude"})" "\n"},
        {OutputFormat::Human, Failure::None, false,
         "Input:                     N 45 30 15.5\n"
         "Degrees, Minutes, Seconds: +045* 30' 15.5000\"\n"
         "Degrees, Minutes:          +045* 30.2583'\n"
         "Degrees:                   +045.5043*\n"
         "SIF48 (Latitude):          0004D2996h, 0C1ADh\n"
         "ANGL48 (Longitude):        0205BCE57h, 0A259h\n"
         "FSUIPC (Latitude):         0x004D2996C1ADD3C0 (21719300677948352)\n"
         "FSUIPC (Longitude):        0x205BCE57A2592600 (2331684107875591680)\n"
         "BGL (Latitude):            none (beyond 90 degrees)\n"
         "BGL (Longitude):           0x1E1136B0 (504444592)\n"
         "Flight Plan (Minutes):     N45* 30.26'\n"
         "Flight Plan (Seconds):     N45\xC2\xB0 30' 15.50\"\n"},
    };
    const ConversionResult result = SampleResult();
    for (const Case& c : cases) {
        ExtraForms extras = SampleExtras();
        if (c.bglOnly) extras.options.fsuipc = extras.options.plan = false;
        std::string written;
        OutputBuffer out(AppendTo, &written, kCapacity);
        WriteRecord(out, c.format, {"N 45 30 15.5", 12, false}, result, c.failure, true, &extras);
        out.Flush();
        EXPECT_EQ(written, c.expected) << "format " << static_cast<int>(c.format) << ", failure "
                                       << FailureText(c.failure) << (c.bglOnly ? ", --bgl only" : "");
    }
}

bool Refuse(void*, const char*, std::size_t) { return false; }

TEST(OutputBuffer, ReportsAFailedWriteAndDropsTheRest) {
    OutputBuffer out(Refuse, nullptr, kCapacity);
    out.Write("12");
    EXPECT_FALSE(out.failed());
    out.Write("3456789");
    EXPECT_TRUE(out.failed());
    EXPECT_FALSE(out.Flush());
}

}  // namespace
