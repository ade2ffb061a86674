// The processor's vector instruction sets, detected in one place for every
// routine that has vector variants (the spectrum and the measurements), and
// the lists those routines keep their variants in.
#pragma once
#include <span>

namespace cpu {

// Plain: C++ loops, any processor. Avx2: AVX2. Avx512: AVX-512 F and DQ
// together with AVX2 and FMA (what the 512-bit variants use between them).
enum class VectorSet { Plain, Avx2, Avx512 };

// Whether this processor runs code written for `set`.
bool Has(VectorSet set);
// Lower-case name for test and benchmark names ("plain", "avx2", "avx512").
const char* Name(VectorSet set);

// One variant of a vector routine: the instruction set it needs and its
// entry point. A routine lists its variants widest first and ends with the
// plain one, which is the reference the others are checked against.
template <class Fn>
struct Variant {
    VectorSet needs;
    Fn fn;
};

// The widest variant this processor runs (the plain one at the latest).
template <class Fn>
Fn Widest(std::span<const Variant<Fn>> variants) {
    for (const Variant<Fn>& v : variants)
        if (Has(v.needs)) return v.fn;
    return variants.back().fn;
}

}  // namespace cpu
