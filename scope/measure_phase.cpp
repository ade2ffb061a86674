// Phase between the channels by cross-correlation: CH1 (mean removed,
// triangular weighting over samples 0..2000) against CH2 interpolated ten
// times, lag by lag in tenths of a sample, until three maxima and three
// minima of the correlation are found.
#include <array>
#include <cstdlib>

#include "scope/measure_core.h"
#include "scope/spectrum_transform.h"  // VectorLevel

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define LUMETRA_X86 1
#endif

namespace measure {
namespace {

constexpr int kTaps = 10;
constexpr int kWindow = 2000;  // correlation terms n = 0..1999
constexpr int kLastLag = 20000;
constexpr int kRegister = 301;

// The interpolated CH2 record T[10 k + i] = 10 x(k) + (x(k+1) - x(k)) i,
// held as the samples x(k) and their steps d(k) = x(k+1) - x(k). The ten
// lags A = 10 q + r (r = 0..9) read T[A + 10 n] = 10 x(q+n) + r d(q+n), so
// one pass over n serves ten lags: the term for r + 1 is the term for r
// plus w(n) d(q+n).
struct PhaseWork {
    std::array<std::int32_t, kSamples> x{}, d{};
    std::array<std::int32_t, kWindow> w{}, w10{};
};
PhaseWork g_work;

// Correlation values c(10 q + r), r = 0..9: the sum over n of
// (w(n) x T[10 q + r + 10 n]) >> 11, each term shifted on its own.
void CorrelateTenWide(const PhaseWork& k, int q, std::int64_t* c) {
    for (int r = 0; r < kTaps; ++r) {
        std::int64_t sum = 0;
        for (int n = 0; n < kWindow; ++n)
            sum += (std::int64_t(k.w[size_t(n)]) * (10 * std::int64_t(k.x[size_t(q + n)]) + r * std::int64_t(k.d[size_t(q + n)]))) >> 11;
        c[r] = sum;
    }
}

#ifdef LUMETRA_X86
// The same for sample codes 0..255. Each term splits at bit 11: with
// U = 10 w x and V = w d as U = 2048 Uh + Ul and V = 2048 Vh + Vl (Ul, Vl
// in 0..2047), the term of lag r is (U + r V) >> 11 = Uh + r Vh +
// ((Ul + r Vl) >> 11), whose last part is below 10 and is summed in 16-bit
// lanes. Every product and lane sum stays within its width: |w| <= 255 x
// 1000, T <= 2550, so |U + r V| <= 6.5e8.
__attribute__((target("avx2"))) inline __m256i Load8(const std::int32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
__attribute__((target("avx2"))) std::int64_t Sum32(__m256i v) {
    alignas(32) std::int32_t lanes[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), v);
    std::int64_t s = 0;
    for (std::int32_t l : lanes) s += l;
    return s;
}
__attribute__((target("avx2"))) std::int64_t Sum16(__m256i v) {
    alignas(32) std::uint16_t lanes[16];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), v);
    std::int64_t s = 0;
    for (std::uint16_t l : lanes) s += l;
    return s;
}

__attribute__((target("avx2"))) void CorrelateTenAvx2(const PhaseWork& k, int q, std::int64_t* c) {
    __m256i accHigh = _mm256_setzero_si256(), accStep = _mm256_setzero_si256();
    __m256i accLow[kTaps - 1];
    for (auto& a : accLow) a = _mm256_setzero_si256();
    const __m256i low11 = _mm256_set1_epi32(2047);
    const std::int32_t* xs = k.x.data() + q;
    const std::int32_t* ds = k.d.data() + q;
    for (int n = 0; n < kWindow; n += 16) {
        __m256i ul[2], vl[2];
        for (int h = 0; h < 2; ++h) {
            const int at = n + 8 * h;
            const __m256i u = _mm256_mullo_epi32(Load8(k.w10.data() + at), Load8(xs + at));
            const __m256i v = _mm256_mullo_epi32(Load8(k.w.data() + at), Load8(ds + at));
            accHigh = _mm256_add_epi32(accHigh, _mm256_srai_epi32(u, 11));
            accStep = _mm256_add_epi32(accStep, _mm256_srai_epi32(v, 11));
            ul[h] = _mm256_and_si256(u, low11);
            vl[h] = _mm256_and_si256(v, low11);
        }
        // Both packs interleave the halves alike, so lane for lane the
        // low parts of U and V still belong to the same term.
        __m256i t = _mm256_packus_epi32(ul[0], ul[1]);
        const __m256i step = _mm256_packus_epi32(vl[0], vl[1]);
        for (int r = 1; r < kTaps; ++r) {
            t = _mm256_add_epi16(t, step);
            accLow[r - 1] = _mm256_add_epi16(accLow[r - 1], _mm256_srli_epi16(t, 11));
        }
    }
    const std::int64_t high = Sum32(accHigh), stepHigh = Sum32(accStep);
    c[0] = high;
    for (int r = 1; r < kTaps; ++r) c[r] = high + r * stepHigh + Sum16(accLow[r - 1]);
}

bool HaveAvx2() { return spectrum::VectorLevel() >= 1; }
#endif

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

std::optional<double> Phase(const std::int32_t* store) {
    const std::int32_t* ch2 = store;
    const std::int32_t* ch1 = store + kSamples;
    PhaseWork& k = g_work;
    bool codes = true;
    for (int i = 0; i < kSamples; ++i) {
        // CH2's last step reads the entry after its half (CH1's first).
        const int a = Sample(ch2, i), b = Sample(ch2, i + 1);
        k.x[size_t(i)] = a;
        k.d[size_t(i)] = b - a;
        if (a > 255 || b > 255) codes = false;
    }
    std::int64_t sum = 0;
    for (int n = 0; n < kSamples; ++n) {
        sum += Sample(ch1, n);
        if (Sample(ch1, n) > 255) codes = false;
    }
    const int m = int(sum / kSamples);
    for (int n = 0; n < kWindow; ++n) {
        k.w[size_t(n)] = (Sample(ch1, n) - m) * (n <= 1000 ? n : 2000 - n);
        k.w10[size_t(n)] = 10 * k.w[size_t(n)];
    }

    // Shift register of the last 301 correlation values; c(A - j) at
    // (A - j) mod 301.
    std::array<std::int64_t, kRegister> reg{};
    auto back = [&](int A, int j) { return reg[size_t((A - j) % kRegister)]; };
    auto window10 = [&](int A, int from) {
        std::int64_t s = 0;
        for (int j = from; j < from + 10; ++j) s += back(A, j);
        return s;
    };
    Extremes maxima, minima;
    int last = 0;  // 1 after a maximum, 2 after a minimum
    std::int64_t bestFlank = 0;
    std::int64_t ten[kTaps];
    bool done = false;
    for (int A = 0; A < kLastLag && !done; ++A) {
        if (A % kTaps == 0) {
#ifdef LUMETRA_X86
            if (codes && HaveAvx2())
                CorrelateTenAvx2(k, A / kTaps, ten);
            else
#endif
                CorrelateTenWide(k, A / kTaps, ten);
        }
        reg[size_t(A % kRegister)] = ten[A % kTaps];
        if (A <= 300) continue;
        const std::int64_t a = window10(A, 0), b = window10(A, 145), e = window10(A, 290);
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
    // Fewer than three of either kind: there is no period to measure against.
    if (maxima.n < 3 || minima.n < 3) return std::nullopt;
    const double fromMax = PhaseFrom(maxima, false);
    const double fromMin = PhaseFrom(minima, true);
    if (fromMax * fromMin > 0) return (fromMax + fromMin) / 2;
    if (fromMax != 0) return fromMax;
    return fromMin;
}

}  // namespace measure
