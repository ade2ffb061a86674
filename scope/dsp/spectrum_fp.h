// Floating-point rules of the spectrum code, included by each of its
// source files: vector units where the processor has them, and products
// and sums rounded separately, never fused (a fused multiply-add would
// round once where the transform rounds twice).
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define LUMETRA_X86 1
#endif

#if defined(__clang__)
#pragma clang fp contract(off)
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif
