// The console tool's path for one record of standard input: read it,
// convert it, write its output; single angles in TSV on one thread and on
// two, positions in TSV and CSV records with a position on one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

#include "allocation_counter.h"
#include "converters.h"
#include "coord.h"
#include "csv.h"
#include "inputs.h"
#include "line_reader.h"
#include "parallel_batch.h"

namespace {

// The tool's own buffer sizes.
constexpr std::size_t kReadBufferSize = 256 * 1024;
constexpr std::size_t kOutputBufferSize = 256 * 1024;
constexpr std::size_t kErrorBufferSize = 4096;
constexpr std::size_t kMaxCsvRecordBytes = 1024 * 1024;

// An endless input: the mix's lines over and over.
struct RepeatingInput {
    const char* text;
    std::size_t size;
    std::size_t offset = 0;
};

// Fills the whole request, as a read from a file does.
long ReadRepeating(void* context, char* buffer, std::size_t size) {
    auto* input = static_cast<RepeatingInput*>(context);
    for (std::size_t filled = 0; filled < size;) {
        std::size_t count = std::min(size - filled, input->size - input->offset);
        std::memcpy(buffer + filled, input->text + input->offset, count);
        filled += count;
        input->offset = (input->offset + count) % input->size;
    }
    return static_cast<long>(size);
}

// As the tool does for a pipe or a terminal, whose reads may wait: the
// records so far are written before each read.
struct DrainingInput {
    RepeatingInput input;
    ParallelBatch* batch;
};

long DrainThenRead(void* context, char* buffer, std::size_t size) {
    auto* draining = static_cast<DrainingInput*>(context);
    draining->batch->Drain();
    return ReadRepeating(&draining->input, buffer, size);
}

bool Discard(void*, const char*, std::size_t) { return true; }

// Enough records for every block's buffers to reach their working size.
constexpr int kWarmUpRecords = 100000;

// Lines through the tool's line reader, or records through its CSV reader.
class Source {
public:
    Source(const Options& options, DrainingInput* input)
        : lines_(DrainThenRead, input, kReadBufferSize, kMaxInputBytes),
          records_(DrainThenRead, input, options.delimiter, options.field, options.secondField,
                   kMaxCsvRecordBytes + kReadBufferSize, kMaxCsvRecordBytes),
          csv_(options.format == OutputFormat::Csv) {}

    Record Next() {
        Record record{};
        if (csv_) {
            records_.Next(&record);
            return record;
        }
        Line line;
        lines_.Next(&line);
        return LineRecord(line.data, line.size, ++number_, line.tooLong);
    }

private:
    LineReader lines_;
    CsvReader records_;
    bool csv_;
    std::uint64_t number_ = 0;
};

void RunRecords(benchmark::State& state, const Options& options, const char* text, unsigned threads) {
    CoordSetDigits(4);
    OutputBuffer out(Discard, nullptr, kOutputBufferSize);
    OutputBuffer errors(Discard, nullptr, kErrorBufferSize);
    ParallelBatch batch(out, errors, [&options] { return MakeConverter(options); }, threads);
    DrainingInput input{{text, std::strlen(text)}, &batch};
    Source source(options, &input);
    for (int i = 0; i < kWarmUpRecords; ++i) batch.Convert(source.Next());
    {
        AllocationReport allocations(state);
        for (auto _ : state) batch.Convert(source.Next());
        batch.Drain();
    }
    if (batch.anyFailed()) state.SkipWithError("an input failed to convert");
}

void BM_TsvLine(benchmark::State& state) {
    Options options;
    options.format = OutputFormat::Tsv;
    RunRecords(state, options, InputLines(), static_cast<unsigned>(state.range(0)));
}
// Wall-clock time: with two threads, the other one's work counts too.
BENCHMARK(BM_TsvLine)->ArgName("threads")->Arg(1)->Arg(2)->UseRealTime();

void BM_PairsLine(benchmark::State& state) {
    Options options;
    options.format = OutputFormat::Tsv;
    options.pairs = true;
    RunRecords(state, options, PositionLines(), 1);
}
BENCHMARK(BM_PairsLine)->UseRealTime();

void BM_CsvRecord(benchmark::State& state) {
    Options options;
    options.format = OutputFormat::Csv;
    options.field = 2;
    options.secondField = 3;
    RunRecords(state, options, CsvRecords(), 1);
}
BENCHMARK(BM_CsvRecord)->UseRealTime();

}  // namespace
