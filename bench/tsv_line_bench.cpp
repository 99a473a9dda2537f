// The console tool's path for one line of standard input in TSV mode: read the
// line, convert it, write its row, on one thread and on two.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

#include "allocation_counter.h"
#include "coord.h"
#include "inputs.h"
#include "line_reader.h"
#include "parallel_batch.h"

namespace {

// The tool's own buffer sizes.
constexpr std::size_t kReadBufferSize = 256 * 1024;
constexpr std::size_t kOutputBufferSize = 256 * 1024;
constexpr std::size_t kErrorBufferSize = 4096;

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

// As the tool does: the lines so far are written before each read.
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

// Enough lines for every block's buffers to reach their working size.
constexpr int kWarmUpLines = 100000;

void BM_TsvLine(benchmark::State& state) {
    CoordSetDigits(4);
    OutputBuffer out(Discard, nullptr, kOutputBufferSize);
    OutputBuffer errors(Discard, nullptr, kErrorBufferSize);
    ParallelBatch batch(out, OutputFormat::Tsv, errors, FormOptions(), static_cast<unsigned>(state.range(0)));
    DrainingInput input{{InputLines(), std::strlen(InputLines())}, &batch};
    LineReader reader(DrainThenRead, &input, kReadBufferSize, kMaxInputBytes);
    Line line;
    for (int i = 0; i < kWarmUpLines; ++i) {
        reader.Next(&line);
        batch.Convert(line.data, line.size, line.tooLong);
    }
    {
        AllocationReport allocations(state);
        for (auto _ : state) {
            reader.Next(&line);
            batch.Convert(line.data, line.size, line.tooLong);
        }
        batch.Drain();
    }
    if (batch.anyFailed()) state.SkipWithError("an input failed to convert");
}
// Wall-clock time: with two threads, the other one's work counts too.
BENCHMARK(BM_TsvLine)->ArgName("threads")->Arg(1)->Arg(2)->UseRealTime();

}  // namespace
