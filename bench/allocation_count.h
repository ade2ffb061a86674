// Heap allocations made so far by the benchmark program: every malloc,
// calloc and realloc of the process, the C++ allocations and Qt's among
// them, is counted (allocation_count.cpp).
#pragma once

long AllocationCount();

// While one lives, the calling thread's allocations are not counted (work
// that runs in the benchmark's process but is not the program's, such as
// the emulated instrument's side of a transfer).
class UncountedAllocations {
public:
    UncountedAllocations();
    ~UncountedAllocations();
    UncountedAllocations(const UncountedAllocations&) = delete;
    UncountedAllocations& operator=(const UncountedAllocations&) = delete;
};
