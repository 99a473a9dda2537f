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
