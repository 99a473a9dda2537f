// Counts the process's heap allocations by standing in for glibc's allocator
// functions and handing each call on to glibc's own implementation.
#include "allocation_counter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

extern "C" {
// Defines malloc and its relatives under their public names, so that calls in the process reach
// these versions first. Each allocating one passes the request to the matching __libc_ function
// and its result through Counted, which adds one to a shared counter. AllocationCount reads that
// counter, and callers compare two readings.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
void __libc_free(void* block);
}

namespace {

std::atomic<std::uint64_t> allocations{0};

void* Counted(void* block) {
    // Relaxed order is enough: threads lose no increments, and no other data depends on the
    // counter. A null block counts too, so these are requests, not successes.
    allocations.fetch_add(1, std::memory_order_relaxed);
    return block;
}

}  // namespace

std::uint64_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }

extern "C" {

void* malloc(std::size_t size) { return Counted(__libc_malloc(size)); }
void* calloc(std::size_t count, std::size_t size) { return Counted(__libc_calloc(count, size)); }
void* realloc(void* block, std::size_t size) { return Counted(__libc_realloc(block, size)); }
void* memalign(std::size_t alignment, std::size_t size) { return Counted(__libc_memalign(alignment, size)); }
void* aligned_alloc(std::size_t alignment, std::size_t size) { return Counted(__libc_memalign(alignment, size)); }
void* valloc(std::size_t size) { return Counted(__libc_valloc(size)); }
void* pvalloc(std::size_t size) { return Counted(__libc_pvalloc(size)); }
void free(void* block) { __libc_free(block); }

int posix_memalign(void** block, std::size_t alignment, std::size_t size) {
    // With 8-byte pointers, 4 fails the first test and 24 the second (24 & 23 is 16); neither call
    // is counted.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* p = Counted(__libc_memalign(alignment, size));
    if (p == nullptr) return ENOMEM;
    *block = p;
    return 0;
}

}  // extern "C"
