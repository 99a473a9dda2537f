// Tests of the command-line reading.
#include "options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the result, the options and the message of one parse together, so a test can check the
// message of a refused command line as well as the options of an accepted one.
struct Parsed {
    bool ok;
    Options options;
    std::string error;
};

// The list holds only what follows the program name: its first element is already read as an
// option or a coordinate, and an empty list is a valid command line.
Parsed Parse(const std::vector<const char*>& args) {
    Parsed parsed;
    parsed.ok = ParseOptions(static_cast<int>(args.size()), args.data(), &parsed.options, &parsed.error);
    return parsed;
}

// Brackets around each argument keep an empty one visible and show where one ends: {"--digits",
// ""} becomes [--digits][], and "N 45" stays one argument.
std::string Describe(const std::vector<const char*>& args) {
    std::string text;
    for (const char* arg : args) text += std::string("[") + arg + "]";
    return text;
}

// Numbers are read as decimal even with a leading zero, so "07" is 7 and "08" is 8. A leading
// minus does not make an option: "-45.5" and "-" are kept as coordinates. After "--" even "--tsv"
// is a coordinate, and the format stays Human.
TEST(Options, ReadsValidCommandLines) {
    using Coordinates = std::vector<std::string>;
    struct Case {
        std::vector<const char*> args;
        int digits;
        OutputFormat format;
        Coordinates coordinates;
        // Zero is what the options hold when --threads is not given. The accepted values are 1 to
        // 8, so zero cannot be mistaken for a request.
        unsigned threads = 0;
    } cases[] = {
        {{}, 4, OutputFormat::Human, {}},
        {{"--digits", "0", "--tsv"}, 0, OutputFormat::Tsv, {}},
        {{"--json", "--digits", "10"}, 10, OutputFormat::Json, {}},
        {{"--digits", "07", "N 45", "--tsv"}, 7, OutputFormat::Tsv, {"N 45"}},
        {{"-45.5", "-", "S 12"}, 4, OutputFormat::Human, {"-45.5", "-", "S 12"}},
        {{"--", "--tsv", "12"}, 4, OutputFormat::Human, {"--tsv", "12"}},
        {{"--threads", "1"}, 4, OutputFormat::Human, {}, 1},
        {{"--tsv", "--threads", "08"}, 4, OutputFormat::Tsv, {}, 8},
    };
    for (const Case& c : cases) {
        Parsed parsed = Parse(c.args);
        // Stops the test at the first refused row, since the checks below read options that only a
        // successful parse is expected to fill.
        ASSERT_TRUE(parsed.ok) << Describe(c.args) << ": " << parsed.error;
        EXPECT_EQ(parsed.options.digits, c.digits) << Describe(c.args);
        EXPECT_EQ(parsed.options.format, c.format) << Describe(c.args);
        EXPECT_EQ(parsed.options.threads, c.threads) << Describe(c.args);
        // Copied into strings so that the comparison goes by content and order.
        Coordinates coordinates(parsed.options.coordinates.begin(), parsed.options.coordinates.end());
        EXPECT_EQ(coordinates, c.coordinates) << Describe(c.args);
    }
    EXPECT_TRUE(Parse({"--help"}).options.help);
    EXPECT_TRUE(Parse({"--version"}).options.version);
}

// Each switch is checked in every row, so an option that also turned on another group would show.
// Repeating an option is allowed: the last --from wins, and a second --lat changes nothing.
TEST(Options, ReadsFormOptions) {
    struct Case {
        std::vector<const char*> args;
        InputForm from;
        bool fsuipc, bgl, plan;
        // The axis can come from --lat or --lon or from the input form: "--from angl48" alone
        // gives Longitude, even without --plan. Naming the same axis in both ways is accepted, as
        // with fsuipc-lon and --lon.
        Axis axis;
    } cases[] = {
        {{}, InputForm::Coordinate, false, false, false, Axis::None},
        {{"--fsuipc", "--bgl", "12"}, InputForm::Coordinate, true, true, false, Axis::None},
        {{"--plan", "--lon"}, InputForm::Coordinate, false, false, true, Axis::Longitude},
        {{"--lat", "--plan", "--lat"}, InputForm::Coordinate, false, false, true, Axis::Latitude},
        {{"--from", "angl48"}, InputForm::Angl48, false, false, false, Axis::Longitude},
        {{"--from", "fsuipc-lat", "--from", "bgl-lat"}, InputForm::BglLat, false, false, false, Axis::Latitude},
        // A form of latitudes or longitudes tells --plan which letters to use.
        {{"--plan", "--from", "sif48"}, InputForm::Sif48, false, false, true, Axis::Latitude},
        {{"--from", "fsuipc-lon", "--plan", "--lon"}, InputForm::FsuipcLon, false, false, true, Axis::Longitude},
    };
    for (const Case& c : cases) {
        Parsed parsed = Parse(c.args);
        ASSERT_TRUE(parsed.ok) << Describe(c.args) << ": " << parsed.error;
        const FormOptions& forms = parsed.options.forms;
        EXPECT_EQ(forms.from, c.from) << Describe(c.args);
        EXPECT_EQ(forms.fsuipc, c.fsuipc) << Describe(c.args);
        EXPECT_EQ(forms.bgl, c.bgl) << Describe(c.args);
        EXPECT_EQ(forms.plan, c.plan) << Describe(c.args);
        EXPECT_EQ(forms.axis, c.axis) << Describe(c.args);
    }
}

// Checks the two ways to point at CSV input: two fields with one half each, or with --pairs one
// field that holds the whole position.
TEST(Options, ReadsPositionAndCsvOptions) {
    Parsed parsed = Parse({"--csv", "--field", "2,3", "--delimiter", "tab", "--header", "--lenient"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.options.format, OutputFormat::Csv);
    EXPECT_EQ(parsed.options.field, 2u);
    EXPECT_EQ(parsed.options.secondField, 3u);
    // The word "tab" stands for the tab byte; other delimiters are given as the byte itself, like
    // the semicolon below.
    EXPECT_EQ(parsed.options.delimiter, '\t');
    EXPECT_TRUE(parsed.options.header);
    EXPECT_TRUE(parsed.options.lenient);
    // The assignment replaces the whole result, so header and lenient from the first command line
    // do not carry over.
    parsed = Parse({"--pairs", "--lon-first", "--plan", "--csv", "--field", "4", "--delimiter", ";"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_TRUE(parsed.options.pairs);
    EXPECT_TRUE(parsed.options.longitudeFirst);
    EXPECT_EQ(parsed.options.field, 4u);
    // Zero means that no second field was named; field numbers start at 1, so it is free for that.
    EXPECT_EQ(parsed.options.secondField, 0u);
    EXPECT_EQ(parsed.options.delimiter, ';');
    // --lat without --plan makes every input a latitude.
    parsed = Parse({"--lat", "12"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.options.forms.axis, Axis::Latitude);
}

// Covers three kinds of error: a value that is missing or malformed, options that exclude each
// other, and options that need another one. Conflicts are found whichever option comes first:
// "--from sif48" is refused before a later --lon, and "--from bgl-lon" after an earlier --lat.
TEST(Options, RefusesUsageErrors) {
    struct Case {
        std::vector<const char*> args;
        // The whole message is compared, with the refused value quoted as it was typed, so
        // rewording a message means changing its rows here. Where several rules are broken one
        // message is expected: "--csv --field 1 --tsv" reports the clashing formats, not a --field
        // without --csv.
        std::string error;
    } cases[] = {
        {{"--digits", "11"}, R"(--digits takes 0 to 10, not "11")"},
        {{"--digits", "-1"}, R"(--digits takes 0 to 10, not "-1")"},
        {{"--digits", ""}, R"(--digits takes 0 to 10, not "")"},
        {{"--digits", "4x"}, R"(--digits takes 0 to 10, not "4x")"},
        {{"--digits", "99999999999"}, R"(--digits takes 0 to 10, not "99999999999")"},
        {{"--digits"}, "--digits needs a value"},
        {{"--threads", "0"}, R"(--threads takes 1 to 8, not "0")"},
        {{"--threads", "9"}, R"(--threads takes 1 to 8, not "9")"},
        {{"--threads", "two"}, R"(--threads takes 1 to 8, not "two")"},
        {{"--threads"}, "--threads needs a value"},
        {{"--tsv", "--json"}, "--tsv, --json and --csv exclude each other"},
        {{"--csv", "--field", "1", "--tsv"}, "--tsv, --json and --csv exclude each other"},
        {{"12", "--cvs"}, R"(unknown option "--cvs")"},
        {{"--plan", "12"}, "--plan needs --lat or --lon"},
        {{"--plan", "--lat", "--lon"}, "--lat and --lon exclude each other"},
        {{"--from"}, "--from needs a value"},
        {{"--csv"}, "--csv needs --field N (an angle or, with --pairs, a position) or --field N,M"},
        {{"--field", "2"}, "--field, --delimiter and --header go with --csv"},
        {{"--header"}, "--field, --delimiter and --header go with --csv"},
        {{"--csv", "--field", "0"}, R"(--field takes a field number from 1, or two as N,M, not "0")"},
        {{"--csv", "--field", "2,"}, R"(--field takes a field number from 1, or two as N,M, not "2,")"},
        {{"--csv", "--field", "1,2,3"}, R"(--field takes a field number from 1, or two as N,M, not "1,2,3")"},
        {{"--csv", "--field", "1", "--delimiter", "ab"},
         R"(--delimiter takes one byte other than a quote or a line break, or "tab", not "ab")"},
        {{"--csv", "--field", "1", "--delimiter", "\""},
         R"(--delimiter takes one byte other than a quote or a line break, or "tab", not """)"},
        {{"--csv", "--field", "1", "12"}, "--csv reads standard input, not arguments"},
        {{"--csv", "--pairs", "--field", "1,2"},
         "--field N,M names a position's two fields; with --pairs give the one field that holds it"},
        {{"--lon-first", "12"}, "--lon-first goes with --pairs"},
        {{"--pairs", "--from", "sif48"}, "--from reads one value, not a position"},
        {{"--pairs", "--lat"}, "--lat and --lon are for single angles; positions have both halves"},
        {{"--from", "utm"}, R"(--from takes sif48, angl48, fsuipc-lat, fsuipc-lon, bgl-lat or bgl-lon, not "utm")"},
        {{"--from", "sif48", "--plan", "--lon"}, "--from sif48 reads latitudes, not --lon"},
        {{"--lat", "--plan", "--from", "bgl-lon"}, "--from bgl-lon reads longitudes, not --lat"},
    };
    for (const Case& c : cases) {
        Parsed parsed = Parse(c.args);
        EXPECT_FALSE(parsed.ok) << Describe(c.args);
        // Still runs when the parse was wrongly accepted, so a failing row shows both the result
        // and the message.
        EXPECT_EQ(parsed.error, c.error) << Describe(c.args);
    }
}

}  // namespace
