// Fuzz target: CSV records, from the record reader through the CSV converter.
// Input: 4 setting bytes, then the stream that stands for standard input.
//   0: the record limit (16 + the byte)
//   1: the read chunk seed (0: each read fills what it can)
//   2: bits 0-1 the delimiter (, ; tab |), bit 2 a header, bit 3 a position
//      in two fields, bit 4 a position in one field, bit 5 --lenient
//   3: the field (1 + the byte % 4)
// Properties: the records put together are the stream; each whole record's
// fields are where the field rule alone finds them; each record comes back
// byte for byte, its original fields followed by exactly the converted
// columns and its own ending; one message per failed record; and, for one
// input in four, the tool's parallel path writes the same bytes on one to
// three threads.
#include <memory>
#include <string>
#include <vector>

#include "batch.h"
#include "converters.h"
#include "csv.h"
#include "fuzz_support.h"
#include "parallel_batch.h"

namespace {

struct Source {
    const std::string* data;
    std::size_t position;
    uint32_t seed;
    ParallelBatch* drainFirst;
};

long ReadChunk(void* context, char* buffer, std::size_t size) {
    auto* source = static_cast<Source*>(context);
    if (source->drainFirst) source->drainFirst->Drain();
    std::size_t n = std::min(size, source->data->size() - source->position);
    if (n > 0 && source->seed != 0) {
        source->seed = source->seed * 1103515245u + 12345u;
        n = 1 + (source->seed >> 8) % n;
    }
    std::memcpy(buffer, source->data->data() + source->position, n);
    source->position += n;
    return static_cast<long>(n);
}

bool AppendTo(void* context, const char* data, std::size_t size) {
    static_cast<std::string*>(context)->append(data, size);
    return true;
}

struct Piece {
    std::string data, ending;
    bool tooLong, continues, continuation;
};

// Skips one field as RFC 4180 writes it: quoted with doubled quotes, or plain.
bool SkipWrittenField(const std::string& out, std::size_t* at, char delimiter) {
    std::size_t i = *at;
    if (i < out.size() && out[i] == '"') {
        for (++i;; ++i) {
            if (i >= out.size()) return false;
            if (out[i] != '"') continue;
            if (i + 1 < out.size() && out[i + 1] == '"') {
                ++i;
                continue;
            }
            ++i;
            break;
        }
    } else {
        while (i < out.size() && out[i] != delimiter && out[i] != '\r' && out[i] != '\n') ++i;
    }
    *at = i;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const std::size_t maxRecord = 16 + in.Take<uint8_t>();
    const uint32_t seed = in.Take<uint8_t>();
    const uint8_t flags = in.Take<uint8_t>();
    static const char kDelimiters[] = {',', ';', '\t', '|'};
    Options options;
    options.format = OutputFormat::Csv;
    options.delimiter = kDelimiters[flags & 3];
    options.header = (flags & 4) != 0;
    options.field = 1 + in.Take<uint8_t>() % 4;
    if (flags & 8) options.secondField = options.field % 4 + 1;
    options.pairs = (flags & 8) == 0 && (flags & 16) != 0;
    options.lenient = (flags & 32) != 0;
    const std::string stream = in.TakeRest();

    // The reader alone: nothing lost, pieces within the limit, and each whole
    // record's fields where the field rule alone finds them.
    std::vector<Piece> pieces;
    {
        Source source{&stream, 0, seed, nullptr};
        CsvReader reader(ReadChunk, &source, options.delimiter, options.field, options.secondField, maxRecord + 8,
                         maxRecord);
        Record record;
        std::string joined;
        while (reader.Next(&record)) {
            FUZZ_CHECK(record.size <= maxRecord, "a piece of %zu bytes", record.size);
            if (!record.continues && !record.continuation) {
                const std::string held = std::string(record.data, record.size) + std::string(15, '"');
                const bool mark = record.number == 1 && held.compare(0, 3, "\xEF\xBB\xBF") == 0 && record.size >= 3;
                CsvSpan fields[2];
                FindCsvFields(held.data(), mark ? 3 : 0, record.size, options.delimiter, options.field,
                              options.secondField, fields);
                for (int k = 0; k < 2; ++k) {
                    const CsvSpan& got = record.fields[k];
                    FUZZ_CHECK(got.found == fields[k].found && got.doubledQuotes == fields[k].doubledQuotes &&
                                   (got.found != CsvField::Found ||
                                    (got.offset == fields[k].offset && got.size == fields[k].size)),
                               "field %d of record %zu found elsewhere", k, pieces.size());
                }
            }
            pieces.push_back({std::string(record.data, record.size), std::string(record.ending, record.endingSize),
                              record.tooLong, record.continues, record.continuation});
            joined += pieces.back().data + pieces.back().ending;
        }
        FUZZ_CHECK(joined == stream, "the records are not the stream");
    }

    // One converter over the same records: each record's bytes, the columns, its ending.
    std::string out, errors;
    bool anyFailed;
    {
        OutputBuffer output(AppendTo, &out, 64);
        OutputBuffer messages(AppendTo, &errors, 64);
        std::unique_ptr<RecordConverter> converter = MakeConverter(options);
        Batch batch(*converter, output, messages);
        Source source{&stream, 0, seed, nullptr};
        CsvReader reader(ReadChunk, &source, options.delimiter, options.field, options.secondField, maxRecord + 8,
                         maxRecord);
        Record record;
        while (reader.Next(&record)) batch.Convert(record);
        output.Flush();
        messages.Flush();
        anyFailed = batch.anyFailed();
    }
    const std::size_t columns = options.pairs || options.secondField != 0 ? 8 : 5;
    std::size_t at = 0, failures = 0;
    for (const Piece& piece : pieces) {
        FUZZ_CHECK(out.compare(at, piece.data.size(), piece.data) == 0, "record bytes changed at %zu", at);
        at += piece.data.size();
        if (piece.continues) continue;
        bool allEmpty = true;
        for (std::size_t i = 0; i < columns; ++i) {
            FUZZ_CHECK(at < out.size() && out[at] == options.delimiter, "column %zu missing at %zu", i, at);
            const std::size_t start = ++at;
            FUZZ_CHECK(SkipWrittenField(out, &at, options.delimiter), "column %zu unreadable", i);
            allEmpty = allEmpty && at == start;
        }
        FUZZ_CHECK(out.compare(at, piece.ending.size(), piece.ending) == 0, "ending changed at %zu", at);
        at += piece.ending.size();
        failures += allEmpty ? 1 : 0;
    }
    FUZZ_CHECK(at == out.size(), "%zu bytes more than the records", out.size() - at);
    std::size_t messages = 0;
    for (char c : errors) messages += c == '\n';
    // A header's names are no failure; every record with empty columns is one.
    FUZZ_CHECK(messages == failures && anyFailed == (failures > 0), "%zu messages for %zu empty rows", messages,
               failures);

    // The tool's path: the parallel batch, drained before each read. Its
    // blocks cost more than a whole run, so one input in four takes it, and
    // starting threads more again, so half of those take two or three.
    if (seed % 4 != 3) return 0;
    const unsigned threads = seed % 8 == 7 ? 2 + seed / 8 % 2 : 1;
    std::string parallelOut, parallelErrors;
    {
        OutputBuffer output(AppendTo, &parallelOut, 1024);
        OutputBuffer messagesOut(AppendTo, &parallelErrors, 1024);
        ParallelBatch batch(output, messagesOut, [&options] { return MakeConverter(options); }, threads);
        Source source{&stream, 0, seed == 0 ? 0 : seed + 1, &batch};
        CsvReader reader(ReadChunk, &source, options.delimiter, options.field, options.secondField, maxRecord + 300,
                         maxRecord);
        Record record;
        while (reader.Next(&record)) batch.Convert(record);
        batch.Drain();
        output.Flush();
        messagesOut.Flush();
    }
    FUZZ_CHECK(parallelOut == out && parallelErrors == errors, "output depends on chunking or %u threads", threads);
    return 0;
}
