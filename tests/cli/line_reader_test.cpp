// Tests of the line reader: endings, refills, long lines, NUL bytes.
#include "line_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Source {
    std::string data;
    std::size_t chunk;  // the most one read hands out
    std::size_t position = 0;
};

long ReadChunk(void* context, char* buffer, std::size_t size) {
    auto* source = static_cast<Source*>(context);
    std::size_t count = std::min({size, source->chunk, source->data.size() - source->position});
    std::memcpy(buffer, source->data.data() + source->position, count);
    source->position += count;
    return static_cast<long>(count);
}

// Each line as its text, with "|long" after one that was too long.
std::vector<std::string> ReadLines(const std::string& input, std::size_t chunk,
                                   std::size_t bufferSize, std::size_t maxLine) {
    Source source{input, chunk};
    LineReader reader(ReadChunk, &source, bufferSize, maxLine);
    std::vector<std::string> lines;
    Line line;
    while (reader.Next(&line)) {
        EXPECT_EQ(line.data[line.size], '\0');
        lines.push_back(std::string(line.data, line.size) + (line.tooLong ? "|long" : ""));
    }
    EXPECT_FALSE(reader.failed());
    return lines;
}

using Lines = std::vector<std::string>;

TEST(LineReader, SplitsLinesWhateverTheReadSizes) {
    const std::size_t kMaxLine = 8;
    struct Case {
        std::string input;
        Lines expected;
    } cases[] = {
        {"", {}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"\n\r\n\n", {"", "", ""}},
        {"a\rb\r\n", {"a\rb"}},                  // only CRLF and LF end a line
        {"a\r", {"a\r"}},
        {" 45 30 \t\n", {" 45 30 \t"}},          // nothing but the ending is stripped
        {std::string("4\0" "5\n6", 5), {std::string("4\0" "5", 3), "6"}},
        {"12345678\r\nx", {"12345678", "x"}},    // exactly the limit, with CRLF
        {"123456789\nx\n", {"12345678|long", "x"}},
        {"123456789", {"12345678|long"}},
        {"12345678901234567890123456789\r\n\nx", {"12345678|long", "", "x"}},
        {"1\n45 30 15", {"1", "45 30 15"}},   // a last line without LF, longer than the one before
    };
    struct Config {
        std::size_t chunk, bufferSize;
    } configs[] = {{1, kMaxLine + 2}, {3, kMaxLine + 2}, {100, 1000}};
    for (const Config& config : configs) {
        for (const Case& c : cases) {
            EXPECT_EQ(ReadLines(c.input, config.chunk, config.bufferSize, kMaxLine), c.expected)
                << "input: " << c.input << ", chunk " << config.chunk << ", buffer " << config.bufferSize;
        }
    }
}

long FailingRead(void*, char*, std::size_t) { return -1; }

TEST(LineReader, ReportsAReadError) {
    LineReader reader(FailingRead, nullptr, 16, 8);
    Line line;
    EXPECT_FALSE(reader.Next(&line));
    EXPECT_TRUE(reader.failed());
}

}  // namespace
