// The console tool's path for one line of standard input in TSV mode: read the
// line, convert it, write its row.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

#include "allocation_counter.h"
#include "batch.h"
#include "coord.h"
#include "inputs.h"
#include "line_reader.h"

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

long ReadRepeating(void* context, char* buffer, std::size_t size) {
    auto* input = static_cast<RepeatingInput*>(context);
    std::size_t count = std::min(size, input->size - input->offset);
    std::memcpy(buffer, input->text + input->offset, count);
    input->offset = (input->offset + count) % input->size;
    return static_cast<long>(count);
}

bool Discard(void*, const char*, std::size_t) { return true; }

void BM_TsvLine(benchmark::State& state) {
    RepeatingInput input{InputLines(), std::strlen(InputLines())};
    CoordSetDigits(4);
    OutputBuffer out(Discard, nullptr, kOutputBufferSize);
    OutputBuffer errors(Discard, nullptr, kErrorBufferSize);
    Batch batch(out, OutputFormat::Tsv, errors);
    LineReader reader(ReadRepeating, &input, kReadBufferSize, kMaxInputBytes);
    Line line;
    AllocationReport allocations(state);
    for (auto _ : state) {
        reader.Next(&line);
        batch.Convert(line.data, line.size, line.tooLong);
    }
    if (batch.anyFailed()) state.SkipWithError("an input failed to convert");
}
BENCHMARK(BM_TsvLine);

}  // namespace
