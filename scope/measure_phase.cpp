// Phase between the channels by cross-correlation: CH1 (mean removed,
// triangular weighting over samples 0..2000) against CH2 interpolated ten
// times, lag by lag in tenths of a sample, until three maxima and three
// minima of the correlation are found.
#include <array>
#include <cstdlib>

#include "scope/measure_core.h"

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

// The interpolated CH2 record by phase: Tr[r][m] = T[10 m + r], so the
// terms T[A + 10 n] of one lag are contiguous: A = 10 q + r gives Tr[r][q + n].
std::array<std::array<std::int32_t, kSamples>, kTaps> g_interp;
std::array<std::int32_t, kWindow> g_weighted;

// One lag: sum of (w(n) x t[n]) >> 11 (arithmetic shift of each term).
std::int64_t CorrelateWide(const std::int32_t* w, const std::int32_t* t) {
    std::int64_t c = 0;
    for (int n = 0; n < kWindow; ++n) c += (std::int64_t(w[n]) * t[n]) >> 11;
    return c;
}

#ifdef LUMETRA_X86
// The same for sample codes 0..255, where each product and each lane's sum
// stays within 32 bits: |w| <= 255 x 1000 and t <= 2550.
__attribute__((target("avx2"))) std::int64_t CorrelateAvx2(const std::int32_t* w, const std::int32_t* t) {
    __m256i acc0 = _mm256_setzero_si256(), acc1 = _mm256_setzero_si256();
    for (int n = 0; n < kWindow; n += 16) {
        const __m256i p0 = _mm256_mullo_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(w + n)),
                                              _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + n)));
        const __m256i p1 = _mm256_mullo_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(w + n + 8)),
                                              _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + n + 8)));
        acc0 = _mm256_add_epi32(acc0, _mm256_srai_epi32(p0, 11));
        acc1 = _mm256_add_epi32(acc1, _mm256_srai_epi32(p1, 11));
    }
    alignas(32) std::int32_t lanes[16];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), acc0);
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes + 8), acc1);
    std::int64_t c = 0;
    for (std::int32_t l : lanes) c += l;
    return c;
}

bool HaveAvx2() {
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}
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
    bool codes = true;
    for (int k = 0; k <= kSamples; ++k) {
        const int a = Sample(ch2, k);
        if (a > 255) codes = false;
        if (k == kSamples) break;
        const int b = Sample(ch2, k + 1);
        for (int i = 0; i < kTaps; ++i) g_interp[size_t(i)][size_t(k)] = 10 * a + (b - a) * i;
    }
    std::int64_t sum = 0;
    for (int n = 0; n < kSamples; ++n) {
        sum += Sample(ch1, n);
        if (Sample(ch1, n) > 255) codes = false;
    }
    const int m = int(sum / kSamples);
    for (int n = 0; n < kWindow; ++n) g_weighted[size_t(n)] = (Sample(ch1, n) - m) * (n <= 1000 ? n : 2000 - n);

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
    for (int A = 0; A < kLastLag; ++A) {
        const std::int32_t* t = g_interp[size_t(A % kTaps)].data() + A / kTaps;
#ifdef LUMETRA_X86
        const std::int64_t c = codes && HaveAvx2() ? CorrelateAvx2(g_weighted.data(), t)
                                                   : CorrelateWide(g_weighted.data(), t);
#else
        const std::int64_t c = CorrelateWide(g_weighted.data(), t);
#endif
        reg[size_t(A % kRegister)] = c;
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
        if (maxima.n >= 3 && minima.n >= 3) break;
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
