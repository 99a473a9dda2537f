// Counts the process's heap allocations, to show a code path makes none.
#pragma once

#include <cstdint>

#include <benchmark/benchmark.h>

// Every malloc, calloc, realloc and aligned allocation so far, operator new's
// included (it allocates through malloc).
std::uint64_t AllocationCount();

// Reports the allocations made while it lives, per iteration of state, as the
// counter "allocs".
class AllocationReport {
public:
    explicit AllocationReport(benchmark::State& state) : state_(state), start_(AllocationCount()) {}
    ~AllocationReport() {
        state_.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCount() - start_),
                                                       benchmark::Counter::kAvgIterations);
    }
    AllocationReport(const AllocationReport&) = delete;
    AllocationReport& operator=(const AllocationReport&) = delete;

private:
    benchmark::State& state_;
    std::uint64_t start_;
};
