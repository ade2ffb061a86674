// Heap allocations made so far by the benchmark program: the global
// allocation functions are replaced by counting ones (allocation_count.cpp).
#pragma once

long AllocationCount();
