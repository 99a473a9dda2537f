// Fuzz target: the console tool's line handling: line reader, UTF-8 marks, batch, parallel batch and the three
// output writers.
// Input: 5 setting bytes, then the byte stream that stands for standard input.
//   0: the longest line (0 for the tool's own limit, else 1..255)
//   1: extra read buffer bytes beyond the smallest buffer allowed
//   2: seed of the read chunk sizes (0: each read fills what it can)
//   3: bits 0-1 the output format (human, TSV, JSON, JSON read leniently), bit 2 a read
//      error at the end instead of end of input, bits 3-7 the output
//      buffer capacity - 1
//   4: the engine's digits (signed)
#include <string>
#include <vector>

#include "batch.h"
#include "converters.h"
#include "coord.h"
#include "fuzz_support.h"
#include "line_reader.h"
#include "parallel_batch.h"
#include "utf8_marks.h"

namespace {

// Turns the fuzz bytes into settings and an input stream, sends the stream through a Batch and
// then through a ParallelBatch, and holds both against simple models of the expected behaviour.
// SplitLines gives the expected lines, against which Run checks what the LineReader returns,
// trying the mark mapping on each line as well. CheckRecords then reads the output back and counts
// the failed records, and CheckMessages needs that count for the error text. The second run has
// other buffer sizes and must still give the same bytes.
struct Settings {
    std::size_t maxLine;
    std::size_t bufferSize;
    uint32_t seed;
    Options options;  // the output format and how angles are read
    bool readError;
    std::size_t outputCapacity;
};

// Standard input from memory, in chunks of pseudo-random sizes.
struct Source {
    const std::string* data;
    std::size_t position;
    uint32_t seed;
    bool readError;
    ParallelBatch* drainFirst;  // as the tool does, before each read
};

// Returns the number of bytes copied, 0 at the end of input or -1 for a read error. The error
// comes only once all data has been handed out, so a failing stream still has to yield the same
// lines as one that ends normally.
long ReadChunk(void* context, char* buffer, std::size_t size) {
    auto* source = static_cast<Source*>(context);
    FUZZ_CHECK(size > 0, "the reader asked for 0 bytes");
    // The drain comes before the copy into buffer, so that no pending record is left to read bytes
    // which the copy replaces. Run leaves the pointer null, as its Batch has nothing to drain.
    if (source->drainFirst) source->drainFirst->Drain();
    const std::size_t left = source->data->size() - source->position;
    if (left == 0) return source->readError ? -1 : 0;
    std::size_t n = left < size ? left : size;
    if (source->seed != 0) {
        // One step of a linear congruential generator; its low bits repeat quickly, so the size is
        // taken from bit 8 up. The result lies in 1..n, as a 0 would mean end of input. Seed 1
        // becomes 1103527590, which shifted is 4310654, so with n = 100 the chunk has 55 bytes.
        source->seed = source->seed * 1103515245u + 12345u;
        n = 1 + (source->seed >> 8) % n;
    }
    std::memcpy(buffer, source->data->data() + source->position, n);
    source->position += n;
    return static_cast<long>(n);
}

bool AppendTo(void* context, const char* data, std::size_t size) {
    FUZZ_CHECK(size > 0, "an empty write");
    static_cast<std::string*>(context)->append(data, size);
    // The sink accepts whatever it is given, so a failed Flush in either run comes from the
    // OutputBuffer and not from here.
    return true;
}

struct ModelLine {
    std::string text;
    bool tooLong;
};

// Lines end at LF; a CR before the LF goes with it; a last line may lack
// its LF; a line over the limit keeps only its first maxLine bytes.
std::vector<ModelLine> SplitLines(const std::string& stream, std::size_t maxLine) {
    std::vector<ModelLine> lines;
    std::size_t i = 0;
    // A stream that ends in LF gets no empty line after it: "a\n" is one line, "a\n\n" is two, and
    // an empty stream has none.
    while (i < stream.size()) {
        std::size_t newline = stream.find('\n', i);
        std::string text;
        if (newline == std::string::npos) {
            text = stream.substr(i);
            i = stream.size();
        } else {
            text = stream.substr(i, newline - i);
            // Only one CR is dropped, and before the length test: with a limit of 3, "abc\r\n" is
            // not too long. A last line without LF keeps its CR, which then counts towards the
            // limit.
            if (!text.empty() && text.back() == '\r') text.pop_back();
            i = newline + 1;
        }
        const bool tooLong = text.size() > maxLine;
        if (tooLong) text.resize(maxLine);
        lines.push_back({text, tooLong});
    }
    return lines;
}

// A deliberately plain second version of the mapping, to compare MapUtf8Marks with. The two-byte
// degree marks and the three-byte minute and second marks become one ASCII byte each, so "12°"
// shrinks from four bytes to three. A sequence cut short by the end of the text matches no case
// and is copied byte by byte.
std::string MapMarksModel(const std::string& text) {
    std::string out;
    // The cast matters where char is signed: a negative char would never equal 0xC2 or 0xE2.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    for (std::size_t i = 0; i < text.size();) {
        if (byte(i) == 0xC2 && i + 1 < text.size() && (byte(i + 1) == 0xB0 || byte(i + 1) == 0xBA)) {
            out += '*';
            i += 2;
        } else if (byte(i) == 0xE2 && i + 2 < text.size() && byte(i + 1) == 0x80 &&
                   (byte(i + 2) == 0xB2 || byte(i + 2) == 0x99)) {
            out += '\'';
            i += 3;
        } else if (byte(i) == 0xE2 && i + 2 < text.size() && byte(i + 1) == 0x80 &&
                   (byte(i + 2) == 0xB3 || byte(i + 2) == 0x9D)) {
            out += '"';
            i += 3;
        } else {
            out += text[i++];
        }
    }
    return out;
}

// The mapping into a destination of every size from a little below to a
// little above what the mapped text needs.
void CheckMarks(const std::string& line, uint32_t seed) {
    const std::string expected = MapMarksModel(line);
    const std::size_t need = expected.size() + 1;
    // The seed moves the size by -2 to +2 around the need, which includes the terminating zero.
    // The sum is signed because it can drop below zero: an empty line needs 1 byte, and with seed
    // % 5 == 0 wanted is -1, which becomes size 0.
    const long wanted = static_cast<long>(need) + static_cast<long>(seed % 5) - 2;
    const std::size_t destSize = wanted > 0 ? static_cast<std::size_t>(wanted) : 0;
    auto dest = ExactBlock(destSize, '#');
    const std::ptrdiff_t length = MapUtf8Marks(line.data(), line.size(), dest.get(), destSize);
    // A destination even one byte short must be refused with -1; there is no mapped text to
    // compare then.
    if (destSize < need) {
        FUZZ_CHECK(length == -1, "marks of \"%s\" fit %zu bytes", Escaped(line).c_str(), destSize);
        return;
    }
    // The returned length leaves out the terminating zero, which must still be there. The length
    // is tested first, so the comparison reads only bytes that were reported as written.
    FUZZ_CHECK(length == static_cast<std::ptrdiff_t>(expected.size()) && dest[expected.size()] == '\0' &&
                   std::memcmp(dest.get(), expected.data(), expected.size()) == 0,
               "marks of \"%s\": \"%s\", expected \"%s\"", Escaped(line).c_str(),
               Escaped(dest.get(), length < 0 ? 0 : length).c_str(), Escaped(expected).c_str());
}

struct RunOutput {
    std::string out;
    std::string errors;
    bool anyFailed;
    bool readFailed;
};

// One Batch over standard input in memory, each line checked against the model.
RunOutput Run(const std::string& stream, const Settings& settings, const std::vector<ModelLine>& expected) {
    RunOutput result;
    Source source{&stream, 0, settings.seed, settings.readError, nullptr};
    OutputBuffer out(AppendTo, &result.out, settings.outputCapacity);
    OutputBuffer errors(AppendTo, &result.errors, settings.outputCapacity);
    std::unique_ptr<RecordConverter> converter = MakeConverter(settings.options);
    Batch batch(*converter, out, errors);
    LineReader reader(ReadChunk, &source, settings.bufferSize, settings.maxLine);
    Line line;
    std::size_t count = 0;
    while (reader.Next(&line)) {
        FUZZ_CHECK(count < expected.size(), "more than %zu lines", expected.size());
        const ModelLine& want = expected[count];
        // Besides the bytes and the flag, a zero byte is required right after the line, even where
        // the line was cut at the limit.
        FUZZ_CHECK(line.size == want.text.size() && line.tooLong == want.tooLong &&
                       std::memcmp(line.data, want.text.data(), line.size) == 0 && line.data[line.size] == '\0',
                   "line %zu: \"%s\"%s, expected \"%s\"%s", count + 1, Escaped(line.data, line.size).c_str(),
                   line.tooLong ? " (too long)" : "", Escaped(want.text).c_str(), want.tooLong ? " (too long)" : "");
        // Adding the line index makes any five lines in a row try all five destination sizes.
        CheckMarks(want.text, settings.seed + static_cast<uint32_t>(count));
        ++count;
        // The count has already been raised, so records are numbered from 1; CheckMessages relies
        // on this when it looks up lines[number - 1].
        batch.Convert(LineRecord(line.data, line.size, count, line.tooLong));
    }
    FUZZ_CHECK(count == expected.size(), "%zu lines, expected %zu", count, expected.size());
    // Both buffers must be flushed before the result is returned, as bytes still held in them have
    // not reached its strings.
    FUZZ_CHECK(out.Flush() && errors.Flush(), "a write failed");
    result.anyFailed = batch.anyFailed();
    result.readFailed = reader.failed();
    return result;
}

// The tool's own loop: the parallel batch, drained before each read.
RunOutput RunParallel(const std::string& stream, const Settings& settings, unsigned threads) {
    RunOutput result;
    OutputBuffer out(AppendTo, &result.out, settings.outputCapacity);
    OutputBuffer errors(AppendTo, &result.errors, settings.outputCapacity);
    const Options& options = settings.options;
    // The batch is given a factory in place of the single converter that Run uses. The lambda
    // holds options by reference, which is sound because settings outlives the batch.
    ParallelBatch batch(out, errors, [&options] { return MakeConverter(options); }, threads);
    Source source{&stream, 0, settings.seed, settings.readError, &batch};
    LineReader reader(ReadChunk, &source, settings.bufferSize, settings.maxLine);
    Line line;
    std::uint64_t number = 0;
    while (reader.Next(&line)) batch.Convert(LineRecord(line.data, line.size, ++number, line.tooLong));
    // Lines converted after the last read, such as a final one without LF, have had no drain from
    // ReadChunk. They need this one before the buffers are flushed and anyFailed is asked.
    batch.Drain();
    FUZZ_CHECK(out.Flush() && errors.Flush(), "a write failed");
    result.anyFailed = batch.anyFailed();
    result.readFailed = reader.failed();
    return result;
}

// Bytes from 0x80 up do not count as controls, so Plain leaves UTF-8 text as it is.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// The input as a plain record shows it: control bytes as blanks, "..." after a cut.
std::string Plain(const ModelLine& line, std::size_t limit) {
    std::string text = line.text.substr(0, limit);
    for (char& c : text) {
        if (IsControl(static_cast<unsigned char>(c))) c = ' ';
    }
    // The dots are added once, whether the reader cut the line, the limit did, or both. With limit
    // 80 a line of 81 bytes gives 80 bytes and "...", one of exactly 80 bytes gives no dots. A
    // limit of npos keeps the whole line.
    if (line.tooLong || line.text.size() > limit) text += "...";
    return text;
}

std::vector<std::string> SplitRecords(const std::string& out) {
    std::vector<std::string> records;
    std::size_t i = 0;
    while (i < out.size()) {
        std::size_t newline = out.find('\n', i);
        // The last record needs its line feed too, so output cut off in the middle of a record is
        // caught here. Empty output gives no records.
        FUZZ_CHECK(newline != std::string::npos, "output does not end with a line feed");
        records.push_back(out.substr(i, newline - i));
        i = newline + 1;
    }
    return records;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(const std::string& text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        unsigned char c = s[i];
        // The lead byte's high bits give the length: 110 for two bytes, 1110 for three, 11110 for
        // four. A continuation byte in the lead position matches none of them and gets 0.
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > n) return false;
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For
        // C2 B0 that is 2, and then 2 << 6 | 0x30 = 0xB0.
        uint32_t code = length == 1 ? c : c & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            code = code << 6 | (s[i + k] & 0x3F);
        }
        static const uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // A code below the smallest for its length is an overlong form: C0 80 decodes to 0, while
        // two bytes must give at least 0x80.
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

// A flat JSON object of string values, each decoded byte for byte (\u00XX
// is byte XX, as the tool writes bytes that are not UTF-8).
bool ReadJsonObject(const std::string& text, std::vector<std::pair<std::string, std::string>>* fields) {
    std::size_t i = 0;
    // Appends the decoded string to *value and leaves i just after the closing quote. Raw control
    // bytes and escapes other than those handled below make it fail.
    const auto readString = [&](std::string* value) {
        if (i >= text.size() || text[i++] != '"') return false;
        while (i < text.size() && text[i] != '"') {
            unsigned char c = static_cast<unsigned char>(text[i++]);
            if (c < 0x20) return false;
            if (c != '\\') {
                *value += static_cast<char>(c);
                continue;
            }
            if (i >= text.size()) return false;
            char e = text[i++];
            if (e == '"' || e == '\\') {
                *value += e;
            } else if (e == 'n' || e == 'r' || e == 't') {
                *value += e == 'n' ? '\n' : e == 'r' ? '\r' : '\t';
            } else if (e == 'u' && i + 4 <= text.size() && text.compare(i, 2, "00") == 0) {
                *value += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
                i += 4;
            } else {
                return false;
            }
        }
        // True only if the loop stopped at a closing quote, which the increment steps over; at the
        // end of the text the string was never closed.
        return i++ < text.size();
    };
    if (text.empty() || text[i++] != '{') return false;
    // The body runs before any test, so an object without fields is rejected. No blanks are
    // accepted between tokens, and a comma must be followed by another field.
    do {
        std::pair<std::string, std::string> field;
        if (!readString(&field.first) || i >= text.size() || text[i++] != ':' || !readString(&field.second)) {
            return false;
        }
        fields->push_back(field);
    } while (i < text.size() && text[i] == ',' && ++i);
    // The brace must be the very last byte, so nothing may follow the object in its record.
    return i + 1 == text.size() && text[i] == '}';
}

// Checks one record per line against the lines; returns how many failed.
std::size_t CheckRecords(const RunOutput& run, const std::vector<ModelLine>& lines, OutputFormat format) {
    std::size_t failures = 0;
    // A human record spans several lines, so records are counted by their "Input:" lines and
    // failures by their "Error:" lines; other lines are passed over. An input cannot start a line
    // of its own, since it holds no LF.
    if (format == OutputFormat::Human) {
        std::size_t index = 0;
        for (const std::string& record : SplitRecords(run.out)) {
            if (record.rfind("Input:", 0) == 0) {
                FUZZ_CHECK(index < lines.size(), "more records than lines");
                FUZZ_CHECK(record == "Input:                     " + Plain(lines[index], std::string::npos),
                           "record %zu: \"%s\"", index + 1, Escaped(record).c_str());
                ++index;
            } else if (record.rfind("Error:", 0) == 0) {
                ++failures;
            }
        }
        FUZZ_CHECK(index == lines.size(), "%zu records for %zu lines", index, lines.size());
        return failures;
    }
    const std::vector<std::string> records = SplitRecords(run.out);
    FUZZ_CHECK(records.size() == lines.size(), "%zu records for %zu lines", records.size(), lines.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string& record = records[i];
        if (format == OutputFormat::Tsv) {
            const std::size_t tab = record.find('\t');
            // Plain has turned tabs in the input into blanks, so the first tab in the row must be
            // the end of the input column.
            FUZZ_CHECK(tab != std::string::npos && record.substr(0, tab) == Plain(lines[i], std::string::npos),
                       "row %zu: \"%s\"", i + 1, Escaped(record).c_str());
            const std::string texts = record.substr(tab);
            std::size_t tabs = 0;
            for (char c : texts) tabs += c == '\t';
            // Five tabs make six columns: the input and five results. A failed row still has them
            // all, with the five results empty.
            FUZZ_CHECK(tabs == 5, "row %zu has %zu columns", i + 1, tabs + 1);
            if (texts == "\t\t\t\t\t") ++failures;
            continue;
        }
        FUZZ_CHECK(IsUtf8(record), "record %zu is not UTF-8", i + 1);
        std::vector<std::pair<std::string, std::string>> fields;
        FUZZ_CHECK(ReadJsonObject(record, &fields), "record %zu is not a JSON object: %s", i + 1,
                   Escaped(record).c_str());
        // JSON can escape control bytes, so here the input must come back exactly, with no blanks
        // in their place; only the dots after a cut are added.
        const std::string input = lines[i].text + (lines[i].tooLong ? "..." : "");
        FUZZ_CHECK(!fields.empty() && fields[0].first == "input" && fields[0].second == input,
                   "record %zu: input \"%s\", expected \"%s\"", i + 1,
                   Escaped(fields.empty() ? "" : fields[0].second).c_str(), Escaped(input).c_str());
        // A failed record is exactly the input and an error, a converted one has six fields. Any
        // other shape is reported.
        const bool failed = fields.size() == 2 && fields[1].first == "error";
        FUZZ_CHECK(failed || fields.size() == 6, "record %zu has %zu fields", i + 1, fields.size());
        failures += failed;
    }
    return failures;
}

// One message per failed record, in order, quoting at most 80 bytes.
void CheckMessages(const RunOutput& run, const std::vector<ModelLine>& lines, std::size_t failures) {
    const std::vector<std::string> messages = SplitRecords(run.errors);
    FUZZ_CHECK(messages.size() == failures, "%zu messages for %zu failed records", messages.size(), failures);
    FUZZ_CHECK(run.anyFailed == (failures > 0), "anyFailed is %d with %zu failures", run.anyFailed, failures);
    std::size_t previous = 0;
    for (const std::string& message : messages) {
        std::size_t number = 0;
        // sizeof counts the literal's terminating zero, hence the - 1: i starts at 12, on the
        // first digit of the line number.
        std::size_t i = sizeof "tavik: line " - 1;
        FUZZ_CHECK(message.rfind("tavik: line ", 0) == 0, "message \"%s\"", Escaped(message).c_str());
        while (i < message.size() && message[i] >= '0' && message[i] <= '9') number = number * 10 + (message[i++] - '0');
        // As previous starts at 0, this rejects a missing number, a repeated one and one out of
        // order, and it keeps lines[number - 1] below within range.
        FUZZ_CHECK(number > previous && number <= lines.size(), "message for line %zu after line %zu", number,
                   previous);
        previous = number;
        const std::string quoted = ": \"" + Plain(lines[number - 1], 80) + "\": ";
        // Some text must follow the quoted input, so a message that gives no reason fails.
        FUZZ_CHECK(message.compare(i, quoted.size(), quoted) == 0 && message.size() > i + quoted.size(),
                   "message \"%s\"", Escaped(message).c_str());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    Settings settings;
    // The order of the Take calls is the input format: moving one changes what every saved input
    // means.
    const uint8_t maxLine = in.Take<uint8_t>();
    settings.maxLine = maxLine == 0 ? kMaxInputBytes : maxLine;
    settings.bufferSize = settings.maxLine + 2 + in.Take<uint8_t>();
    settings.seed = in.Take<uint8_t>();
    const uint8_t flags = in.Take<uint8_t>();
    static const OutputFormat kFormats[] = {OutputFormat::Human, OutputFormat::Tsv, OutputFormat::Json,
                                            OutputFormat::Json};
    // Formats 2 and 3 are both JSON and differ only in the lenient flag. Flags of 0x1E, for
    // example, select strict JSON, a read error at the end and an output capacity of 1 + 3 = 4
    // bytes.
    settings.options.format = kFormats[flags & 3];
    settings.options.lenient = (flags & 3) == 3;
    settings.readError = (flags & 4) != 0;
    settings.outputCapacity = 1 + (flags >> 3);
    // Set once before both runs, so that their outputs can be compared.
    CoordSetDigits(in.Take<int8_t>());
    const std::string stream = in.TakeRest();

    const std::vector<ModelLine> lines = SplitLines(stream, settings.maxLine);
    const RunOutput run = Run(stream, settings, lines);
    FUZZ_CHECK(run.readFailed == settings.readError, "read failure %d, expected %d", run.readFailed,
               settings.readError);
    // CheckRecords runs first, as its count of failed records is the argument that CheckMessages
    // checks the messages against.
    CheckMessages(run, lines, CheckRecords(run, lines, settings.options.format));

    // The tool's path, on one to three threads, with other reads and large
    // output blocks: the same bytes out.
    Settings other = settings;
    // This buffer has room for the whole stream, where the first run may have had to refill its
    // own many times.
    other.bufferSize = stream.size() + settings.maxLine + 2;
    // Seed 0 stays 0, so unchunked reads stay unchunked; any other seed moves on by one and gives
    // different chunk sizes.
    other.seed = settings.seed == 0 ? 0 : settings.seed + 1;
    other.outputCapacity = 1024;
    // Starting threads costs more than a whole run, so one input in eight
    // takes two or three.
    const unsigned threads = settings.seed % 8 == 7 ? 2 + settings.seed / 8 % 2 : 1;
    // Seed 7 gives two threads and seed 15 three, while seeds such as 0 or 8 stay with one.
    const RunOutput again = RunParallel(stream, other, threads);
    FUZZ_CHECK(again.out == run.out && again.errors == run.errors && again.anyFailed == run.anyFailed &&
                   again.readFailed == run.readFailed,
               "output depends on chunking, buffer sizes or %u threads", threads);
    return 0;
}
