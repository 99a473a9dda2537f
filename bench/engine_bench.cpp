// Micro-benchmarks of the engine's entry points over the fixed input mix.
#include <benchmark/benchmark.h>

#include <vector>

#include "allocation_counter.h"
#include "coord.h"
#include "inputs.h"

namespace {

// Times parsing, the three angle formatters, the two encoders and the whole conversion, one text
// or value of the mix per iteration, in rotation. Each benchmark does its setup first and then
// creates an AllocationReport, whose destructor stores the allocations per iteration after the
// loop.
constexpr int32_t kDigits = 4;

// The mix parsed once, for the benchmarks that start from a value.
const std::vector<double>& InputValues() {
    // Built on the first call only. The benchmarks call this before their AllocationReport starts,
    // so the vector's own allocation stays out of their counts.
    static const std::vector<double> values = [] {
        std::vector<double> parsed(kInputCount);
        // The result is not checked: this relies on each text in kInputs being convertible.
        for (std::size_t i = 0; i < kInputCount; ++i) CoordParseInput(kInputs[i], &parsed[i]);
        return parsed;
    }();
    return values;
}

void BM_ParseInput(benchmark::State& state) {
    std::size_t i = 0;
    AllocationReport allocations(state);
    for (auto _ : state) {
        double value;
        benchmark::DoNotOptimize(CoordParseInput(kInputs[i], &value));
        benchmark::DoNotOptimize(value);
        // Wrapping by comparison keeps a division out of the timed loop.
        if (++i == kInputCount) i = 0;
    }
}
BENCHMARK(BM_ParseInput);

using Formatter = char* (*)(double, int32_t, char*, uint32_t);

template <Formatter format>
void BM_FormatAngle(benchmark::State& state) {
    const std::vector<double>& values = InputValues();
    // The formatters take no digits argument, so the setting is made beforehand, outside the
    // timing.
    CoordSetDigits(kDigits);
    char buffer[kCoordTextSize];
    std::size_t i = 0;
    AllocationReport allocations(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(format(values[i], Signed, buffer, sizeof buffer));
        // Makes the compiler treat the buffer as read, so it cannot drop the writes to it.
        benchmark::ClobberMemory();
        if (++i == values.size()) i = 0;
    }
}
BENCHMARK(BM_FormatAngle<CoordFormatDms>)->Name("BM_FormatDms");
BENCHMARK(BM_FormatAngle<CoordFormatDm>)->Name("BM_FormatDm");
BENCHMARK(BM_FormatAngle<CoordFormatDeg>)->Name("BM_FormatDeg");

using Encoder = char* (*)(double, char*, uint32_t);

template <Encoder encode>
void BM_Encode(benchmark::State& state) {
    const std::vector<double>& values = InputValues();
    char buffer[kCoordPairTextSize];
    std::size_t i = 0;
    AllocationReport allocations(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(encode(values[i], buffer, sizeof buffer));
        benchmark::ClobberMemory();
        if (++i == values.size()) i = 0;
    }
}
BENCHMARK(BM_Encode<CoordFormatSif48>)->Name("BM_FormatSif48");
BENCHMARK(BM_Encode<CoordFormatAngl48>)->Name("BM_FormatAngl48");

void BM_Convert(benchmark::State& state) {
    std::size_t i = 0;
    AllocationReport allocations(state);
    for (auto _ : state) {
        // The text "4" is not derived from kDigits; change the two together.
        ConversionResult result = CoordConvert(kInputs[i], "4", kDigits);
        benchmark::DoNotOptimize(result);
        if (++i == kInputCount) i = 0;
    }
}
BENCHMARK(BM_Convert);

}  // namespace
