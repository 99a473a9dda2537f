// Tests of the record writers and the JSON string escaping.
#include "output.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The sink behind the output buffers of these tests: context is the std::string that collects the
// bytes, and returning true reports the write as successful.
bool AppendTo(void* context, const char* data, std::size_t size) {
    static_cast<std::string*>(context)->append(data, size);
    return true;
}

// A tiny buffer, so long writes take the slow path too.
constexpr std::size_t kCapacity = 5;

// Returns the JSON text with its surrounding quotes, as the writer produced it.
std::string Json(const std::string& text) {
    std::string written;
    OutputBuffer out(AppendTo, &written, kCapacity);
    WriteJsonString(out, text.data(), text.size());
    // Up to kCapacity bytes can still wait in the buffer, so without this flush the end of the
    // text, such as the closing quote, would be missing.
    out.Flush();
    return written;
}

// Valid UTF-8 passes through unchanged, while each byte outside a valid sequence is escaped by its
// own value. The bytes F4 90 80 80 would decode to U+110000, above the last code point, so they
// come out as four escapes and not as one character. The byte 7F is escaped too, although JSON
// allows it as it is.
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

// Writes one record through the tiny buffer and returns all its bytes. A null converted means that
// the input failed, and problem then says why; a record that was read passes a Problem without a
// failure.
std::string Written(OutputFormat format, const InputText& input, const ColumnSet& columns, const Converted* converted,
                    const Problem& problem, bool first) {
    std::string written;
    OutputBuffer out(AppendTo, &written, kCapacity);
    WriteRecord(out, format, input, columns, converted, problem, first);
    out.Flush();
    return written;
}

Converted Angle(double angle) {
    Converted converted;
    converted.angle = angle;
    return converted;
}

// One set of inputs runs through the three formats. TSV must keep one record on one line, so tabs,
// line breaks and other control bytes in the input become single spaces: the nine bytes of
// "12345\x7f" "78\x01" come back as nine, with two spaces in them.
TEST(WriteRecord, WritesEachFormat) {
    // The digits are shared by the whole process, and the expected texts below have four decimals,
    // so the test sets them itself instead of relying on the test that ran before.
    CoordSetDigits(4);
    const ColumnSet columns(Layout::Angle, FormOptions());
    const Converted texts = Angle(45.504305555555554);
    struct Case {
        OutputFormat format;
        // The last member marks an input that was cut short, which the writers show by adding
        // "..." after the bytes they have: "1234" becomes "1234...".
        InputText input;
        Failure failure;
        // Matters for the Human format, which puts an empty line before every record but the
        // first; the TSV row with false has no such line.
        bool first;
        std::string expected;
    } cases[] = {
        {OutputFormat::Tsv, {"N 45 30 15.5", 12, false}, Failure::None, true,
         "N 45 30 15.5\t+045* 30' 15.5000\"\t+045* 30.2583'\t+045.5043*\t0004D2996h, 0C1ADh\t"
         "0205BCE57h, 0A259h\n"},
        {OutputFormat::Tsv, {"a\tb\rc", 5, false}, Failure::NotANumber, true, "a b c\t\t\t\t\t\n"},
        {OutputFormat::Tsv, {"1234", 4, true}, Failure::TooLong, false, "1234...\t\t\t\t\t\n"},
        // Control bytes in each word of inputs that are copied a word at a time.
        {OutputFormat::Tsv, {"12345\x7f" "78\x01", 9, false}, Failure::NotANumber, true, "12345 78 \t\t\t\t\t\n"},
        {OutputFormat::Tsv, {"abcdefgh\tjklmnop", 16, false}, Failure::NotANumber, true,
         "abcdefgh jklmnop\t\t\t\t\t\n"},
        {OutputFormat::Tsv, {"abcdefghijklmnopq\r", 18, false}, Failure::NotANumber, true,
         "abcdefghijklmnopq \t\t\t\t\t\n"},
        {OutputFormat::Tsv, {"0123456789abcdef0123\x1f" "56789abcdef0123456789", 42, false}, Failure::NotANumber, true,
         "0123456789abcdef0123 56789abcdef0123456789\t\t\t\t\t\n"},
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
    for (const Case& c : cases) {
        bool ok = c.failure == Failure::None;
        // A failed row passes null instead of the converted angle, so its expected text holds the
        // input and the error, or in TSV the input and five empty columns.
        EXPECT_EQ(Written(c.format, c.input, columns, ok ? &texts : nullptr, {c.failure}, c.first), c.expected)
            << "input: " << std::string(c.input.data, c.input.size);
    }
}

// The extra forms follow the five texts in a fixed order; a failed TSV row
// keeps its columns.
TEST(WriteRecord, AddsTheExtraForms) {
    CoordSetDigits(4);
    FormOptions all, bglOnly;
    all.fsuipc = all.bgl = all.plan = true;
    bglOnly.bgl = true;
    // Two column sets from the same kind of layout show that the number of columns follows the
    // options and not the record.
    const ColumnSet allColumns(Layout::Angle, all), bglColumns(Layout::Angle, bglOnly);
    Converted longitude = Angle(-122.30833333333334);
    // Makes the plan columns use E and W; the angle is beyond 90 degrees, so it could not be a
    // latitude.
    longitude.planStyle = Longitude;
    const Converted allTexts = longitude, bglTexts = longitude;
    const InputText input{"W122 18 30", 10, false};
    const char* const fiveTexts = "-122* 18' 30.0000\"\t-122* 18.5000'\t-122.3083*\t0FF30997Eh, 0F7B4h\t"
                                  "0A9067289h, 04AB6h";
    // The two FSUIPC latitude columns and the two BGL latitude columns are empty here, but their
    // tabs stay, so the longitude values keep their places.
    EXPECT_EQ(Written(OutputFormat::Tsv, input, allColumns, &allTexts, {}, true),
              std::string("W122 18 30\t") + fiveTexts + "\t\t\t0xA90672894AB6CC00\t-6267195897449886720\t\t\t"
              "0x07B1357A\t129054074\tW122* 18.50'\tW122\xC2\xB0 18' 30.00\"\n");
    // Fifteen tabs are the five texts, four FSUIPC columns, four BGL columns and two plan columns.
    // A failed row needs the same count as a good one, or a reader of the table would see rows of
    // different widths.
    EXPECT_EQ(Written(OutputFormat::Tsv, input, allColumns, nullptr, {Failure::NotAPair}, true),
              "W122 18 30" + std::string(15, '\t') + "\n");
    // With only the BGL forms asked for, the count is five and four, so nine.
    EXPECT_EQ(Written(OutputFormat::Tsv, input, bglColumns, nullptr, {Failure::NotAPair}, true),
              "W122 18 30" + std::string(9, '\t') + "\n");
    // JSON shows a form that cannot hold the angle as null instead of leaving out its name.
    // Decimal values are strings, so a 64-bit number does not lose digits in a reader that stores
    // numbers as doubles.
    EXPECT_EQ(Written(OutputFormat::Json, input, bglColumns, &bglTexts, {}, true),
              R"({"input":"W122 18 30","dms":"-122* 18' 30.0000\"","dm":"-122* 18.5000'",)"
              R"("deg":"-122.3083*","sif48":"0FF30997Eh, 0F7B4h","angl48":"0A9067289h, 04AB6h",)"
              R"("bgl_lat_hex":null,"bgl_lat_dec":null,"bgl_lon_hex":"0x07B1357A","bgl_lon_dec":"129054074"})" "\n");
    // The Human format joins the hexadecimal and decimal columns of a form into one line, and
    // gives the reason in words where JSON has null and TSV an empty column.
    EXPECT_EQ(Written(OutputFormat::Human, input, allColumns, &allTexts, {}, true),
              "Input:                     W122 18 30\n"
              "Degrees, Minutes, Seconds: -122* 18' 30.0000\"\n"
              "Degrees, Minutes:          -122* 18.5000'\n"
              "Degrees:                   -122.3083*\n"
              "SIF48 (Latitude):          0FF30997Eh, 0F7B4h\n"
              "ANGL48 (Longitude):        0A9067289h, 04AB6h\n"
              "FSUIPC (Latitude):         none (beyond 90 degrees)\n"
              "FSUIPC (Longitude):        0xA90672894AB6CC00 (-6267195897449886720)\n"
              "BGL (Latitude):            none (beyond 90 degrees)\n"
              "BGL (Longitude):           0x07B1357A (129054074)\n"
              "Flight Plan (Minutes):     W122* 18.50'\n"
              "Flight Plan (Seconds):     W122\xC2\xB0 18' 30.00\"\n");
}

TEST(WriteRecord, ShowsBothHalvesOfAPosition) {
    CoordSetDigits(4);
    FormOptions plan;
    plan.plan = true;
    const ColumnSet columns(Layout::Position, plan);
    Converted converted;
    // A reference into converted, so the position read below is the one the writers get.
    CoordPosition& position = converted.position;
    // A result other than 1 ends the test here, because the records below would otherwise be
    // written from a position that was not read. The count 26 is the length of the text, spaces
    // and commas included.
    ASSERT_EQ(CoordReadPosition("N47 25 54, W122 18 30, 433", 26, 0, &position), 1);
    const Converted& texts = converted;
    const InputText input{"N47 25 54, W122 18 30, 433", 26, false};
    EXPECT_EQ(Written(OutputFormat::Human, input, columns, &texts, {}, true),
              "Input:                               N47 25 54, W122 18 30, 433\n"
              "Latitude Degrees, Minutes, Seconds:  +047* 25' 54.0000\"\n"
              "Latitude Degrees, Minutes:           +047* 25.9000'\n"
              "Latitude Degrees:                    +047.4317*\n"
              "Longitude Degrees, Minutes, Seconds: -122* 18' 30.0000\"\n"
              "Longitude Degrees, Minutes:          -122* 18.5000'\n"
              "Longitude Degrees:                   -122.3083*\n"
              "SIF48 (Latitude):                    000506E43h, 077B4h\n"
              "ANGL48 (Longitude):                  0A9067289h, 04AB6h\n"
              "Flight Plan (FS9):                   N47* 25.90', W122* 18.50', +000433.00\n"
              "Flight Plan (FSX):                   N47\xC2\xB0 25' 54.00\",W122\xC2\xB0 18' 30.00\",+000433.00\n");
    // The part in the problem puts "latitude: " before the reason, so the reader of the record
    // learns which half was refused.
    EXPECT_EQ(Written(OutputFormat::Json, input, columns, nullptr, {Failure::Sixty, CoordPartLatitude}, true),
              R"({"input":"N47 25 54, W122 18 30, 433","error":"latitude: minutes or seconds of 60 or more"})" "\n");
    std::string tsv = Written(OutputFormat::Tsv, input, columns, &texts, {}, true);
    // The inner rfind finds the last tab and the outer one the tab before it, so the comparison
    // covers just the two flight plan columns. This relies on the column texts holding no tabs
    // themselves.
    EXPECT_EQ(tsv.substr(tsv.rfind('\t', tsv.rfind('\t') - 1)),
              "\tN47* 25.90', W122* 18.50', +000433.00\tN47\xC2\xB0 25' 54.00\",W122\xC2\xB0 18' 30.00\",+000433.00\n");
}

TEST(WriteCsvRecord, QuotesWhereNeededAndNamesTheColumns) {
    CoordSetDigits(4);
    const ColumnSet columns(Layout::Angle, FormOptions());
    const Converted texts = Angle(45.504305555555554);
    std::string written;
    OutputBuffer out(AppendTo, &written, kCapacity);
    // The three records and the names go into one string with empty line endings, so the expected
    // text is their plain concatenation. Each field is preceded by its delimiter, since the fields
    // are added behind a record that is already there. With a comma, 0004D2996h, 0C1ADh has to be
    // quoted; with a semicolon it stays bare.
    WriteCsvRecord(out, "", 0, CsvColumns(columns, ','), &texts, "", 0);
    // Without converted values the columns are still there: five semicolons with nothing between
    // them.
    WriteCsvRecord(out, "", 0, CsvColumns(columns, ';'), nullptr, "", 0);
    WriteCsvRecord(out, "", 0, CsvColumns(columns, ';'), &texts, "", 0);
    WriteCsvNames(out, CsvColumns(columns, '\t'));
    out.Flush();
    // The seconds text ends in a double quote, so it is quoted under either delimiter. Its own
    // quote is doubled and the closing one follows, which gives three in a row after 15.5000.
    EXPECT_EQ(written,
              ",\"+045* 30' 15.5000\"\"\",+045* 30.2583',+045.5043*,\"0004D2996h, 0C1ADh\",\"0205BCE57h, 0A259h\""
              ";;;;;"
              ";\"+045* 30' 15.5000\"\"\";+045* 30.2583';+045.5043*;0004D2996h, 0C1ADh;0205BCE57h, 0A259h"
              "\tdms\tdm\tdeg\tsif48\tangl48");
}

// Each column's quoting, decided once for the delimiter, gives the fields
// that quoting each text where it holds the delimiter or a quote gives, for
// delimiters that the texts never, sometimes and always hold.
TEST(WriteCsvRecord, QuoteAsTheRuleSaysForAnyDelimiter) {
    CoordSetDigits(4);
    FormOptions forms;
    forms.fsuipc = forms.bgl = forms.plan = true;
    for (Layout layout : {Layout::Angle, Layout::Position}) {
        const ColumnSet columns(layout, forms);
        // Both the angle and the position are filled, so the same record serves either layout.
        Converted converted = Angle(-45.504305555555554);
        converted.position = {47.6062, -122.3321, 433.0, 1, 0};
        // The delimiters include digits, letters and signs that the texts themselves use. '\xB0'
        // is the second byte of the UTF-8 degree sign, so a field is quoted even when the
        // delimiter matches only part of a character.
        for (char delimiter : {',', ';', '\t', '|', ' ', '4', '0', '.', '*', '\'', '-', 'h', 'x', 'A', 'N', '\xB0'}) {
            std::string expected;
            for (std::size_t i = 0; i < columns.size(); ++i) {
                char text[kColumnTextSize];
                const char* end = columns[i].write(converted, text);
                // A form without a text becomes an empty field, which holds neither the delimiter
                // nor a quote and so stays unquoted.
                std::string field = end != nullptr ? std::string(text, static_cast<std::size_t>(end - text)) : "";
                expected += delimiter;
                // The rule in its plainest form, applied to each text on its own. The writer
                // decides from the column's byte lists instead, so a list that leaves out a byte
                // can show up here as a field that is quoted differently.
                if (field.find(delimiter) == std::string::npos && field.find('"') == std::string::npos) {
                    expected += field;
                    continue;
                }
                expected += '"';
                // A quote inside the field is written twice, and every other byte once, even if it
                // is the delimiter.
                for (char c : field) expected += c == '"' ? std::string("\"\"") : std::string(1, c);
                expected += '"';
            }
            std::string written;
            OutputBuffer out(AppendTo, &written, kCapacity);
            WriteCsvRecord(out, "", 0, CsvColumns(columns, delimiter), &converted, "\r\n", 2);
            out.Flush();
            EXPECT_EQ(written, expected + "\r\n") << "delimiter " << delimiter;
        }
    }
}

// A record's own bytes come back whole at every size: short ones are copied
// as overlapping blocks, long ones go first, apart from the fields.
TEST(WriteCsvRecord, WritesTheRecordBackAtEverySize) {
    const ColumnSet columns(Layout::Angle, FormOptions());
    std::string record;
    // The sizes lie just below, at and just above 16, 32, 48, 64 and 4096 where possible, with 0
    // and 1 as the smallest, because a mistake in copying by blocks shows at such edges.
    for (std::size_t size : {0, 1, 15, 16, 17, 31, 32, 33, 47, 48, 63, 64, 65, 4096, 4097}) {
        record.clear();
        // The letters repeat every 26 bytes, which is not a multiple of 16, so a block copied from
        // 16 or 32 bytes away has different letters and fails the comparison.
        for (std::size_t i = 0; i < size; ++i) record += static_cast<char>('a' + i % 26);
        std::string written;
        OutputBuffer out(AppendTo, &written, kCapacity);
        // The null converted keeps the fields empty, so whatever differs from five commas and the
        // line end comes from copying the record.
        WriteCsvRecord(out, record.data(), record.size(), CsvColumns(columns, ','), nullptr, "\n", 1);
        out.Flush();
        EXPECT_EQ(written, record + ",,,,,\n") << "size " << size;
    }
}

TEST(WriteMessage, NamesLineFieldAndPart) {
    std::string written;
    OutputBuffer out(AppendTo, &written, kCapacity);
    // Field 0 means that the line has no field to name, so the message goes from the line number
    // straight to the input; the next call passes 2 and gets ", field 2".
    WriteMessage(out, 3, 0, {"45 70", 5, false}, {Failure::Sixty});
    WriteMessage(out, 12, 2, {"abc", 3, false}, {Failure::NotANumber});
    WriteMessage(out, 7, 0, {"W122, N47", 9, false}, {Failure::LongitudeLetter, CoordPartLatitude});
    // Kept in a variable because the input passed below holds a pointer into it. Of its 100 bytes
    // the message shows the first 80 and then "...", although the input is not marked as cut.
    const std::string longText(100, 'x');
    WriteMessage(out, 1, 0, {longText.data(), longText.size(), false}, {Failure::TooLong});
    out.Flush();
    EXPECT_EQ(written,
              "tavik: line 3: \"45 70\": minutes or seconds of 60 or more\n"
              "tavik: line 12, field 2: \"abc\": not a number\n"
              "tavik: line 7: \"W122, N47\": latitude: E or W in a latitude\n"
              "tavik: line 1: \"" + std::string(80, 'x') + "...\": too long\n");
}

// A sink that refuses every write, to put the buffer into its failed state.
bool Refuse(void*, const char*, std::size_t) { return false; }

TEST(OutputBuffer, ReportsAFailedWriteAndDropsTheRest) {
    OutputBuffer out(Refuse, nullptr, kCapacity);
    // Two bytes fit into the capacity of five, so they wait in the buffer, the sink is not called
    // and nothing has failed yet.
    out.Write("12");
    EXPECT_FALSE(out.failed());
    // Seven more bytes make nine, which do not fit, so the buffer has to call the sink and learns
    // of the failure.
    out.Write("3456789");
    EXPECT_TRUE(out.failed());
    // The failure lasts: a later Flush reports it again, so a caller can check once at the end
    // instead of after each write.
    EXPECT_FALSE(out.Flush());
}

}  // namespace
