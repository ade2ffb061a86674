/*
 * Detects once, on first query, whether the processor runs AVX2 and AVX-512 code, and answers for
 * each VectorSet. Off x86 both flags stay false, so only the plain variants are chosen.
 */
#include "common/cpu_features.h"

namespace cpu {
namespace {

struct Detected {
    bool avx2 = false;
    bool avx512 = false;
    Detected() {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_cpu_init();
        avx2 = __builtin_cpu_supports("avx2");
        // AVX-512 counts only when AVX2, FMA, F and DQ are all present.
        avx512 = avx2 && __builtin_cpu_supports("fma") && __builtin_cpu_supports("avx512f") &&
                 __builtin_cpu_supports("avx512dq");
#endif
    }
};

// The processor does not change while the program runs: detected once.
const Detected& Processor() {
    static const Detected d;
    return d;
}

}  // namespace

bool Has(VectorSet set) {
    switch (set) {
        case VectorSet::Plain: return true;
        case VectorSet::Avx2: return Processor().avx2;
        case VectorSet::Avx512: return Processor().avx512;
    }
    // Reached only for a value outside the enum's three names.
    return false;
}

const char* Name(VectorSet set) {
    switch (set) {
        case VectorSet::Plain: return "plain";
        case VectorSet::Avx2: return "avx2";
        case VectorSet::Avx512: return "avx512";
    }
    return "?";
}

}  // namespace cpu
