// Tests of CSV records: the reader's record boundaries, pieces and line
// numbers, the field reader, and whole files through the CSV converter.
#include "csv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "batch.h"
#include "converters.h"
#include "parallel_batch.h"

namespace {

struct Source {
    std::string data;
    std::size_t at = 0;
    std::size_t chunk;  // bytes handed over per read
};

long ReadFrom(void* context, char* buffer, std::size_t size) {
    auto* source = static_cast<Source*>(context);
    std::size_t count = std::min({size, source->chunk, source->data.size() - source->at});
    std::memcpy(buffer, source->data.data() + source->at, count);
    source->at += count;
    return static_cast<long>(count);
}

struct Seen {
    std::string data, ending;
    std::uint64_t number;
    bool tooLong, continues, continuation;
    bool operator==(const Seen& o) const {
        return data == o.data && ending == o.ending && number == o.number && tooLong == o.tooLong &&
               continues == o.continues && continuation == o.continuation;
    }
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{\"" << s.data << "\" ending " << s.ending.size() << " line " << s.number << (s.tooLong ? " long" : "")
              << (s.continues ? " continues" : "") << (s.continuation ? " continuation" : "") << "}";
}

std::vector<Seen> ReadAll(const std::string& data, std::size_t chunk, std::size_t maxRecord, char delimiter = ',') {
    Source source{data, 0, chunk};
    CsvReader reader(ReadFrom, &source, delimiter, 0, 0, maxRecord + 16, maxRecord);
    std::vector<Seen> seen;
    Record record;
    while (reader.Next(&record)) {
        seen.push_back({std::string(record.data, record.size), std::string(record.ending, record.endingSize),
                        record.number, record.tooLong, record.continues, record.continuation});
    }
    return seen;
}

TEST(CsvReader, FindsRecordEndsOutsideQuotesInAnyChunks) {
    const std::string data = "a,\"b\nc\",d\r\n\"e\"\"\n\",f\n\ng;\"h,\ni\"\nlast";
    const std::vector<Seen> expected = {
        {"a,\"b\nc\",d", "\r\n", 1, false, false, false},
        {"\"e\"\"\n\",f", "\n", 3, false, false, false},
        {"", "\n", 5, false, false, false},
        {"g;\"h,", "\n", 6, false, false, false},  // a quote in an unquoted field is text
        {"i\"", "\n", 7, false, false, false},
        {"last", "", 8, false, false, false},
    };
    for (std::size_t chunk : {1, 3, 1000}) {
        EXPECT_EQ(ReadAll(data, chunk, 64), expected) << "chunks of " << chunk;
    }
    // With ';' as the delimiter the quote after it opens a field.
    EXPECT_EQ(ReadAll("g;\"h,\ni\"\n", 1000, 64, ';').front().data, "g;\"h,\ni\"");
}

// However the bytes arrive, the pieces of a long record put together are the
// record, the first says it is too long, only the last has the ending, and
// no piece ends in the CR of a CRLF.
TEST(CsvReader, HandsOnATooLongRecordInPiecesKeepingCrlfWhole) {
    const std::string record = "\"1234\r\n5678\r\nab\"";
    for (std::size_t chunk : {1, 4, 1000}) {
        std::vector<Seen> seen = ReadAll(record + "\r\nnext\n", chunk, 5);
        ASSERT_GE(seen.size(), 4u) << "chunks of " << chunk;
        std::string joined;
        for (std::size_t i = 0; i + 1 < seen.size(); ++i) {
            const Seen& piece = seen[i];
            joined += piece.data;
            EXPECT_LE(piece.data.size(), 5u);
            EXPECT_EQ(piece.number, 1u);
            EXPECT_EQ(piece.tooLong, i == 0);
            EXPECT_EQ(piece.continuation, i != 0);
            EXPECT_EQ(piece.continues, i + 2 < seen.size());
            EXPECT_EQ(piece.ending, i + 2 < seen.size() ? "" : "\r\n");
            EXPECT_FALSE(!piece.data.empty() && piece.data.back() == '\r' && piece.ending.empty() &&
                         seen[i + 1].data.empty() && seen[i + 1].ending == "\r\n");
        }
        EXPECT_EQ(joined, record) << "chunks of " << chunk;
        EXPECT_EQ(seen.back(), (Seen{"next", "\n", 4, false, false, false})) << "chunks of " << chunk;
    }
}

// The fields asked for, as the reader hands each record on: a found value as
// it stands in the record, or why there is none.
std::vector<std::vector<std::string>> FieldsOfAll(const std::string& data, std::size_t chunk, unsigned first,
                                                  unsigned second) {
    Source source{data, 0, chunk};
    CsvReader reader(ReadFrom, &source, ',', first, second, 80, 64);
    std::vector<std::vector<std::string>> fields;
    Record record;
    while (reader.Next(&record)) {
        fields.emplace_back();
        for (const CsvSpan& span : {record.fields[0], record.fields[1]}) {
            fields.back().push_back(span.found == CsvField::Missing      ? "(missing)"
                                    : span.found == CsvField::BadQuoting ? "(bad)"
                                                                         : std::string(record.data + span.offset,
                                                                                       span.size));
        }
    }
    return fields;
}

// Where a CR before a quote makes the record's end and the fields read the
// quote apart, and after the input's byte order mark (a later one is text),
// the fields are still where the field rule puts them.
TEST(CsvReader, HandsOnTheFieldsAskedForWithEachRecord) {
    using Fields = std::vector<std::vector<std::string>>;
    struct Case {
        std::string data;
        unsigned first, second;
        Fields expected;
    } cases[] = {
        {"a,\"b\"\"c\",d\r\n1,2,3", 2, 3, {{"b\"\"c", "d"}, {"2", "3"}}},
        {"1,2,3\n", 3, 2, {{"3", "2"}}},
        {"a,\"b\"\r\n", 2, 3, {{"b", "(missing)"}}},
        {"a,\"b\"\r\r\n", 2, 0, {{"(bad)", "(missing)"}}},
        {"x,\"open\n", 2, 1, {{"(bad)", "x"}}},
        {"a,\r\"x,y\",45N\n", 2, 3, {{"\r\"x", "y\""}}},
        {"a,\r\"x\ny\",45N\n", 2, 3, {{"\r\"x\ny\"", "45N"}}},
        {"\"a\"\r\"b,c\",45N\n", 1, 3, {{"(bad)", "45N"}}},
        {"\xEF\xBB\xBF\"a,b\",c\n\xEF\xBB\xBF\"d\"\n", 1, 2, {{"a,b", "c"}, {"\xEF\xBB\xBF\"d\"", "(missing)"}}},
    };
    for (const Case& c : cases) {
        for (std::size_t chunk : {1, 3, 1000}) {
            EXPECT_EQ(FieldsOfAll(c.data, chunk, c.first, c.second), c.expected) << c.data << " in chunks of " << chunk;
        }
    }
}

TEST(ReadCsvField, UnquotesTheFieldAskedFor) {
    struct Case {
        std::string record;
        unsigned index;
        CsvField result;
        std::string value;
    } cases[] = {
        {"a,\"b,\"\"c\"\"\",d", 2, CsvField::Found, "b,\"c\""},
        {"a,\"b,\"\"c\"\"\",d", 3, CsvField::Found, "d"},
        {"a,,", 3, CsvField::Found, ""},
        {"a,b", 3, CsvField::Missing, ""},
        {"\"multi\r\nline\",x", 1, CsvField::Found, "multi\r\nline"},
        {"47\xC2\xB0 36' 22\"N,x", 1, CsvField::Found, "47\xC2\xB0 36' 22\"N"},
        {"\"ab\"c,d", 1, CsvField::BadQuoting, ""},
        {"\"ab\"c,d", 2, CsvField::Found, "d"},
        {"x,\"open", 2, CsvField::BadQuoting, ""},
        {std::string(32, '7'), 1, CsvField::TooLong, std::string(31, '7')},
        // Doubled quotes in a short value, whose block reaches the quotes after it.
        {"\"\"\"ab\"\"\"\"c\"\"\"", 1, CsvField::Found, "\"ab\"\"c\""},
        {"x,\"a\"\"\"", 2, CsvField::Found, "a\""},
        // Doubled quotes in and across sixteen-byte stretches, and at the buffer's last byte.
        {"\"0123456789abcd\"\"ef0123456789\"\"\"\"x\",y", 1, CsvField::Found, "0123456789abcd\"ef0123456789\"\"x"},
        {"\"" + std::string(30, '7') + "\"\"\"", 1, CsvField::Found, std::string(30, '7') + "\""},
        {"\"" + std::string(30, '7') + "\"\"8\"", 1, CsvField::TooLong, std::string(30, '7') + "\""},
    };
    for (const Case& c : cases) {
        char buffer[32];
        std::size_t length = 0;
        // The record as a reader holds it, with 15 bytes after it that may be read.
        const std::string held = c.record + std::string(15, '"');
        CsvField result = ReadCsvField(held.data(), c.record.size(), ',', c.index, buffer, sizeof buffer, &length);
        EXPECT_EQ(result, c.result) << c.record << " field " << c.index;
        if (result == CsvField::Found || result == CsvField::TooLong) {
            EXPECT_EQ(std::string(buffer, length), c.value) << c.record;
        }
    }
}

bool AppendTo(void* context, const char* data, std::size_t size) {
    static_cast<std::string*>(context)->append(data, size);
    return true;
}

std::string Fixture(const char* name) {
    std::ifstream file(std::string(TAVIK_CLI_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

struct Converted {
    std::string out, errors;
    bool anyFailed;
};

Converted ConvertCsv(const Options& options, const std::string& data, unsigned threads, std::size_t maxRecord) {
    Converted converted;
    OutputBuffer out(AppendTo, &converted.out, 4096);
    OutputBuffer errors(AppendTo, &converted.errors, 4096);
    ParallelBatch batch(out, errors, [&options] { return MakeConverter(options); }, threads);
    Source source{data, 0, 7};
    CsvReader reader(ReadFrom, &source, options.delimiter, options.field, options.secondField, maxRecord + 64,
                     maxRecord);
    Record record;
    while (reader.Next(&record)) batch.Convert(record);
    batch.Drain();
    converted.anyFailed = batch.anyFailed();
    return converted;
}

Options CsvOptions(unsigned field, unsigned secondField) {
    Options options;
    options.format = OutputFormat::Csv;
    options.field = field;
    options.secondField = secondField;
    options.header = true;
    options.forms.plan = true;
    return options;
}

// The original fields of every record come back byte for byte with their
// own endings, the converted columns after them; the output is the same for
// any number of threads.
TEST(CsvConverter, WritesEveryRecordBackWithItsColumns) {
    CoordSetDigits(4);
    const std::string input = Fixture("objects.csv");
    const std::string expected = Fixture("objects.expected.csv");
    const std::string messages =
        "tavik: line 5, field 2: \"abc\": not a number\n"
        "tavik: line 6, field 2: \"\": no such field\n";
    for (unsigned threads : {1u, 2u, 3u}) {
        Converted converted = ConvertCsv(CsvOptions(2, 3), input, threads, 4096);
        EXPECT_EQ(converted.out, expected) << threads << " threads";
        EXPECT_EQ(converted.errors, messages) << threads << " threads";
        EXPECT_TRUE(converted.anyFailed);
    }
}

TEST(CsvConverter, PassesATooLongRecordThroughAndGoesOn) {
    CoordSetDigits(4);
    Options options = CsvOptions(1, 0);
    options.header = false;
    options.forms.plan = false;
    options.forms.axis = Axis::None;
    const std::string longField(300, 'x');
    const std::string input = "45\r\n\"" + longField + "\r\n\"\r\n-12\n";
    for (unsigned threads : {1u, 2u}) {
        Converted converted = ConvertCsv(options, input, threads, 100);
        EXPECT_EQ(converted.out,
                  "45,\"+045* 00' 00.0000\"\"\",+045* 00.0000',+045.0000*,\"0004C4EABh, 00000h\",\"020000000h, 00000h\"\r\n"
                  "\"" + longField + "\r\n\",,,,,\r\n"
                  "-12,\"-012* 00' 00.0000\"\"\",-012* 00.0000',-012.0000*,\"0FFEBA6C1h, 05555h\",\"0F7777777h, 07777h\"\n");
        EXPECT_EQ(converted.errors, "tavik: line 2: \"\"" + std::string(79, 'x') +
                                        "...\": record too long; written through unchanged\n");
    }
}

}  // namespace
