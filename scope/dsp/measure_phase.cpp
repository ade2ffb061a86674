// Phase between the channels by cross-correlation: CH1 (mean removed,
// triangular weighting over samples 0..2000) against CH2 interpolated ten
// times, lag by lag in tenths of a sample, until three maxima and three
// minima of the correlation are found.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "common/module_state.h"
#include "scope/dsp/measure_core.h"
#include "scope/dsp/measure_variants.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define LUMETRA_X86 1
#endif

namespace measure {
namespace {

constexpr int kTaps = 10;
constexpr int kWindow = 2000;  // correlation terms n = 0..1999
constexpr int kLastLag = 20000;
constexpr int kGroups = kLastLag / kTaps;

}  // namespace

// The interpolated CH2 record T[10 k + i] = 10 x(k) + (x(k+1) - x(k)) i,
// held as the samples x(k) and their steps d(k) = x(k+1) - x(k). The ten
// lags A = 10 q + r (r = 0..9) read T[A + 10 n] = 10 x(q+n) + r d(q+n), so
// one pass over n serves ten lags.
//
// For sample codes 0..255 (others take the plain loops) the vector variant
// works in 16-bit lanes. Each weight splits as w = 2048 wh + wl with wl in
// 0..2047 (|wh| <= 125, as |w| <= 255 x 1000), so that, exactly,
//   (w T) >> 11 = wh T + ((wl T) >> 11),
// 2048 wh T being a whole multiple of 2048. Summed over n the first part is
// linear in r: S0 + r S1 with S0 = sum wh 10 x(q+n) and S1 = sum wh d(q+n),
// two 16-bit dot products per group. The second part, with T in 0..2550,
// is the high half of the 16-bit product of 32 wl (at most 65504) and T,
// at most 2548 per term.

struct PhaseWork {
    std::array<std::int32_t, kSamples> x{}, d{};
    std::array<std::int32_t, kWindow> w{};
    bool codes = true;
    alignas(64) std::int16_t tens[kSamples]{};   // T[10 k] = 10 x(k)
    alignas(64) std::int16_t fives[kSamples]{};  // T[10 k + 5]
    alignas(64) std::int16_t steps[kSamples]{};  // d(k)
    alignas(64) std::int16_t high[kWindow]{};    // wh
    alignas(64) std::uint16_t low32[kWindow]{};  // 32 wl
    // Running sums of the correlation, S(A) = c(0) + ... + c(A - 1) at
    // sums[A mod 512]; the search reads back 300 lags at most.
    std::array<std::int64_t, 512> sums{};
};

namespace {

PhaseWork g_work;
const bool kPhaseWorkKept = module_state::Keep(g_work);

// Correlation values c(10 q + r), r = 0..9: the sum over n of
// (w(n) x T[10 q + r + 10 n]) >> 11, each term shifted on its own.
void CorrelateTenPlain(const PhaseWork& k, int q, std::int64_t* c) {
    for (int r = 0; r < kTaps; ++r) {
        std::int64_t sum = 0;
        for (int n = 0; n < kWindow; ++n)
            sum += (std::int64_t(k.w[size_t(n)]) * (10 * std::int64_t(k.x[size_t(q + n)]) + r * std::int64_t(k.d[size_t(q + n)]))) >> 11;
        c[r] = sum;
    }
}

#ifdef LUMETRA_X86
// The vector variant keeps one 16-bit sum per lag r and lane. A sum starts at
// -32768 and takes at most 25 blocks (25 x 2548 < 65536), so it stays in
// the signed range; a multiply-add with ones then moves lane pairs into
// 32-bit sums, each pair 65536 short, which the total puts back. T runs in
// two chains, from T[10 k] for r = 0..4 and from T[10 k + 5] for r = 5..9,
// adding d at each step.
constexpr int kRun = 25;

// sum += v in the sum's own register: written out because the compiler
// otherwise copies the ten sums at every block, or with sixteen registers
// keeps them in memory.
__attribute__((target("avx2"))) inline void AddTo(__m256i& sum, __m256i v) {
    asm("vpaddw %1, %0, %0" : "+x"(sum) : "x"(v));
}
__attribute__((target("avx2"))) inline __m256i Load16(const void* p) {
    return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}
__attribute__((target("avx2"))) inline void Pair(__m256i& si, __m256i& sj, __m256i& t, __m256i& u, __m256i step, __m256i wl) {
    t = _mm256_add_epi16(t, step);
    u = _mm256_add_epi16(u, step);
    AddTo(si, _mm256_mulhi_epu16(wl, t));
    AddTo(sj, _mm256_mulhi_epu16(wl, u));
}
__attribute__((target("avx2"))) inline __m256i Widen(__m256i wide, __m256i& sum, __m256i ones, __m256i start) {
    wide = _mm256_add_epi32(wide, _mm256_madd_epi16(sum, ones));
    sum = start;
    return wide;
}
__attribute__((target("avx2"))) std::int64_t Sum32(__m256i v) {
    alignas(32) std::int32_t lanes[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), v);
    std::int64_t s = 0;
    for (std::int32_t l : lanes) s += l;
    return s;
}

__attribute__((target("avx2"))) void CorrelateTenAvx2(const PhaseWork& k, int q, std::int64_t* c) {
    constexpr int kLanes = 16, kBlocks = kWindow / kLanes;
    const __m256i ones = _mm256_set1_epi16(1), start = _mm256_set1_epi16(-32768), zero = _mm256_setzero_si256();
    __m256i s0 = zero, s1 = zero;
    __m256i a0 = start, a1 = start, a2 = start, a3 = start, a4 = start, a5 = start, a6 = start, a7 = start,
            a8 = start, a9 = start;
    __m256i w0 = zero, w1 = zero, w2 = zero, w3 = zero, w4 = zero, w5 = zero, w6 = zero, w7 = zero, w8 = zero,
            w9 = zero;
    int runs = 0;
    for (int b0 = 0; b0 < kBlocks; b0 += kRun, ++runs) {
        const int b1 = std::min(b0 + kRun, kBlocks);
        for (int b = b0; b < b1; ++b) {
            const int n = kLanes * b;
            const __m256i wl = Load16(k.low32 + n), wh = Load16(k.high + n), step = Load16(k.steps + q + n);
            __m256i t = Load16(k.tens + q + n), u = Load16(k.fives + q + n);
            s0 = _mm256_add_epi32(s0, _mm256_madd_epi16(wh, t));
            s1 = _mm256_add_epi32(s1, _mm256_madd_epi16(wh, step));
            AddTo(a0, _mm256_mulhi_epu16(wl, t));
            AddTo(a5, _mm256_mulhi_epu16(wl, u));
            Pair(a1, a6, t, u, step, wl);
            Pair(a2, a7, t, u, step, wl);
            Pair(a3, a8, t, u, step, wl);
            Pair(a4, a9, t, u, step, wl);
        }
        w0 = Widen(w0, a0, ones, start), w1 = Widen(w1, a1, ones, start), w2 = Widen(w2, a2, ones, start);
        w3 = Widen(w3, a3, ones, start), w4 = Widen(w4, a4, ones, start), w5 = Widen(w5, a5, ones, start);
        w6 = Widen(w6, a6, ones, start), w7 = Widen(w7, a7, ones, start), w8 = Widen(w8, a8, ones, start);
        w9 = Widen(w9, a9, ones, start);
    }
    const std::int64_t high = Sum32(s0), step = Sum32(s1), back = std::int64_t(65536) * (kLanes / 2) * runs;
    const std::int64_t low[kTaps] = {Sum32(w0), Sum32(w1), Sum32(w2), Sum32(w3), Sum32(w4),
                                     Sum32(w5), Sum32(w6), Sum32(w7), Sum32(w8), Sum32(w9)};
    for (int r = 0; r < kTaps; ++r) c[r] = high + r * step + low[r] + back;
}


#endif

constexpr cpu::Variant<CorrelateTenFn> kCorrelateTenVariants[] = {
#ifdef LUMETRA_X86
    {cpu::VectorSet::Avx2, CorrelateTenAvx2},
#endif
    {cpu::VectorSet::Plain, CorrelateTenPlain},
};

// The variant for the prepared record: the vector variants work in 16-bit
// lanes, so records with values beyond byte codes take the plain loops.
CorrelateTenFn Kernel(const PhaseWork& k, CorrelateTenFn variant) { return k.codes ? variant : CorrelateTenPlain; }

// Fills the work areas from the store; false when every weight is zero.
bool Prepare(const std::int32_t* store, PhaseWork& k) {
    const std::int32_t* ch2 = store;
    const std::int32_t* ch1 = store + kSamples;
    // Every sample a code 0..255 (CH2's last step reads the entry after its
    // half, CH1's first, which the sum below covers).
    int bits = 0;
    for (int i = 0; i < kSamples; ++i) {
        const int a = Sample(ch2, i), b = Sample(ch2, i + 1);
        k.x[size_t(i)] = a;
        k.d[size_t(i)] = b - a;
        bits |= a;
    }
    std::int64_t sum = 0;
    for (int n = 0; n < kSamples; ++n) {
        sum += Sample(ch1, n);
        bits |= Sample(ch1, n);
    }
    const int m = int(sum / kSamples);
    int any = 0;
    for (int n = 0; n < kWindow; ++n) {
        const int w = (Sample(ch1, n) - m) * (n <= 1000 ? n : 2000 - n);
        k.w[size_t(n)] = w;
        any |= w;
    }
    k.codes = bits < 256;
    if (k.codes) {
        for (int i = 0; i < kSamples; ++i) {
            k.tens[i] = std::int16_t(10 * k.x[size_t(i)]);
            k.fives[i] = std::int16_t(10 * k.x[size_t(i)] + 5 * k.d[size_t(i)]);
            k.steps[i] = std::int16_t(k.d[size_t(i)]);
        }
        for (int n = 0; n < kWindow; ++n) {
            k.high[n] = std::int16_t(k.w[size_t(n)] >> 11);
            k.low32[n] = std::uint16_t((k.w[size_t(n)] & 2047) * 32);
        }
    }
    return any != 0;
}

struct Extremes {
    std::array<int, 11> pos{};
    int n = 0;
};

// Phase from three positions of one kind: the period from two neighbours,
// the position reduced into one period, the nearer remainder in degrees.
// Minima are moved by half a period so that they line up with the maxima.
double PhaseFrom(const Extremes& e, bool minima) {
    int E, F;
    if (e.pos[0] >= 200) {
        E = e.pos[1] - e.pos[0];
        F = e.pos[0];
    } else {
        E = e.pos[2] - e.pos[1];
        F = e.pos[1];
    }
    if (minima) F += E / 2;
    if (E <= 0) return 0;
    while (F > E) F -= E;
    const int d = std::abs(F) <= std::abs(F - E) ? F : F - E;
    return d * 360.0 / E;
}

}  // namespace

std::span<const cpu::Variant<CorrelateTenFn>> CorrelateTenVariants() { return kCorrelateTenVariants; }

std::vector<std::int64_t> PhaseCorrelationWith(CorrelateTenFn variant, const std::int32_t* store, int firstGroup,
                                               int groups) {
    PhaseWork& k = g_work;
    Prepare(store, k);
    const CorrelateTenFn correlate = Kernel(k, variant);
    firstGroup = std::clamp(firstGroup, 0, kGroups);
    groups = std::clamp(groups, 0, kGroups - firstGroup);
    std::vector<std::int64_t> c(size_t(groups) * kTaps);
    for (int g = 0; g < groups; ++g) correlate(k, firstGroup + g, c.data() + size_t(g) * kTaps);
    return c;
}

std::optional<double> Phase(const std::int32_t* store) {
    static const CorrelateTenFn widest = cpu::Widest(CorrelateTenVariants());
    return PhaseWith(widest, store);
}

std::optional<double> PhaseWith(CorrelateTenFn variant, const std::int32_t* store) {
    PhaseWork& k = g_work;
    // A CH1 flat over the window weighs every term by zero: the correlation
    // is zero at every lag and has no extremes.
    if (!Prepare(store, k)) return std::nullopt;
    const CorrelateTenFn correlate = Kernel(k, variant);

    // The sum of the ten values c(A - j - 9) .. c(A - j) is S(A - j + 1) -
    // S(A - j - 9).
    auto& sums = k.sums;
    auto S = [&sums](int A) -> std::int64_t& { return sums[size_t(A) & 511]; };
    S(0) = 0;
    Extremes maxima, minima;
    int last = 0;  // 1 after a maximum, 2 after a minimum
    std::int64_t bestFlank = 0;
    std::int64_t ten[kTaps];
    bool done = false;
    for (int q = 0; q < kGroups && !done; ++q) {
        correlate(k, q, ten);
        for (int r = 0; r < kTaps && !done; ++r) {
            const int A = kTaps * q + r;
            S(A + 1) = S(A) + ten[r];
            if (A <= 300) continue;
            const std::int64_t a = S(A + 1) - S(A - 9);
            const std::int64_t b = S(A - 144) - S(A - 154);
            const std::int64_t e = S(A - 289) - S(A - 299);
            if (a < b && e < b) {
                const std::int64_t flank = std::llabs(e - a);
                if (last == 1) {
                    if (flank <= bestFlank) {
                        maxima.pos[size_t(maxima.n - 1)] = A - 150;
                        bestFlank = flank;
                    }
                } else if (maxima.n < 11) {
                    maxima.pos[size_t(maxima.n++)] = A - 150;
                    bestFlank = flank;
                    last = 1;
                }
            } else if (b < a && b < e) {
                const std::int64_t flank = std::llabs(a - e);
                if (last == 2) {
                    if (flank <= bestFlank) {
                        minima.pos[size_t(minima.n - 1)] = A - 150;
                        bestFlank = flank;
                    }
                } else if (minima.n < 11) {
                    minima.pos[size_t(minima.n++)] = A - 150;
                    bestFlank = flank;
                    last = 2;
                }
            }
            done = maxima.n >= 3 && minima.n >= 3;
        }
    }
    // Fewer than three of either kind: there is no period to measure against.
    if (maxima.n < 3 || minima.n < 3) return std::nullopt;
    const double fromMax = PhaseFrom(maxima, false);
    const double fromMin = PhaseFrom(minima, true);
    if (fromMax * fromMin > 0) return (fromMax + fromMin) / 2;
    if (fromMax != 0) return fromMax;
    return fromMin;
}

}  // namespace measure
