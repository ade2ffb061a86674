#include "bench/allocation_count.h"

#include <atomic>
#include <cstddef>

// The C library's own allocator, which the counting functions below hand
// every call to (so each block is freed by the allocator that made it).
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
}

namespace {
std::atomic<long> g_allocations{0};
thread_local int t_uncounted = 0;

void Count() {
    if (t_uncounted == 0) g_allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

long AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

UncountedAllocations::UncountedAllocations() { ++t_uncounted; }
UncountedAllocations::~UncountedAllocations() { --t_uncounted; }

// Replacements of the C allocation entry points (operator new calls
// malloc). free, the aligned forms and the rest stay the C library's.
extern "C" {
void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    Count();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    Count();
    return __libc_realloc(p, size);
}
}
