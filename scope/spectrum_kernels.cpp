// The 4096-point transform: bit reversal and the twelve radix-2 stages.
// Each butterfly is formed in double from float32 operands and stored back
// as float32; the vector paths give every intermediate value exactly the
// rounding the plain loops give it (a fused multiply-add only where the
// product is exact, float32 arithmetic only where it rounds as the double
// arithmetic followed by the store does), so every path gives the same
// values.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "scope/spectrum_transform.h"
#include "scope/spectrum_variants.h"

#include "scope/spectrum_fp.h"

namespace spectrum {
namespace {

struct ReverseTable {
    std::array<std::uint16_t, kFftPoints> rev{};
    ReverseTable() {
        for (int i = 0; i < kFftPoints; ++i) rev[size_t(i)] = std::uint16_t(Reverse12(i));
    }
};
const ReverseTable& Rev() {
    static const ReverseTable t;
    return t;
}

void BitReverse(float* re, float* im) {
    const auto& rev = Rev().rev;
    for (int i = 0; i < kFftPoints; ++i) re[rev[size_t(i)]] = im[i];
    std::memset(im, 0, sizeof(float) * kFftPoints);
}

// One butterfly; t is the top index, p = t + span its partner.
inline void Butterfly(float* re, float* im, int t, int p, double c, double sn) {
    const double pr = re[p], pi = im[p];
    const double qr = pr * c + pi * sn;
    const double qi = pi * c - pr * sn;
    const double tr = re[t], ti = im[t];
    re[t] = float(tr + qr);
    im[t] = float(ti + qi);
    re[p] = float(tr - qr);
    im[p] = float(ti - qi);
}

void StageScalar(float* re, float* im, int span, const double* c, const double* s) {
    for (int top0 = 0; top0 < kFftPoints; top0 += 2 * span)
        for (int j = 0; j < span; ++j) Butterfly(re, im, top0 + j, top0 + j + span, c[j], s[j]);
}

#ifdef LUMETRA_X86
// Four butterflies on lanes. The results stay in double; `round` gives
// them the float32 values they would have if stored between the stages.
__attribute__((target("avx2"))) inline void Butterfly4(__m256d& tr, __m256d& ti, __m256d& pr, __m256d& pi,
                                                       __m256d c, __m256d n) {
    const __m256d qr = _mm256_add_pd(_mm256_mul_pd(pr, c), _mm256_mul_pd(pi, n));
    const __m256d qi = _mm256_sub_pd(_mm256_mul_pd(pi, c), _mm256_mul_pd(pr, n));
    const __m256d ntr = _mm256_add_pd(tr, qr), nti = _mm256_add_pd(ti, qi);
    const __m256d npr = _mm256_sub_pd(tr, qr), npi = _mm256_sub_pd(ti, qi);
    tr = ntr;
    ti = nti;
    pr = npr;
    pi = npi;
}
__attribute__((target("avx2"))) inline __m256d RoundToFloat(__m256d v) {
    return _mm256_cvtps_pd(_mm256_cvtpd_ps(v));
}

// Stages 1 and 2 on blocks of four points: two butterflies of stage 1 and
// two of stage 2 per block, four blocks at once on transposed lanes. The
// imaginary parts are +0 on entry (bit reversal clears them); stage 1
// leaves them +0 (0 x c - re x 0 = +0 for every finite re), so they are
// neither loaded nor rounded there.
__attribute__((target("avx2"))) void FirstStagesAvx2(const FftPlan& plan, float* re, float* im) {
    const __m256d c1 = _mm256_set1_pd(plan.Cos(1)[0]);
    const __m256d s1 = _mm256_set1_pd(plan.Sin(1)[0]);
    const __m256d c2a = _mm256_set1_pd(plan.Cos(2)[0]);
    const __m256d s2a = _mm256_set1_pd(plan.Sin(2)[0]);
    const __m256d c2b = _mm256_set1_pd(plan.Cos(2)[1]);
    const __m256d s2b = _mm256_set1_pd(plan.Sin(2)[1]);
    for (int base = 0; base < kFftPoints; base += 16) {
        // Lane b holds block b, vector k point k of the block.
        __m128 r[4], i[4];
        for (int k = 0; k < 4; ++k) r[k] = _mm_loadu_ps(re + base + 4 * k);
        _MM_TRANSPOSE4_PS(r[0], r[1], r[2], r[3]);
        __m256d R[4], I[4];
        for (int k = 0; k < 4; ++k) {
            R[k] = _mm256_cvtps_pd(r[k]);
            I[k] = _mm256_setzero_pd();
        }
        Butterfly4(R[0], I[0], R[1], I[1], c1, s1);
        Butterfly4(R[2], I[2], R[3], I[3], c1, s1);
        for (int k = 0; k < 4; ++k) R[k] = RoundToFloat(R[k]);
        Butterfly4(R[0], I[0], R[2], I[2], c2a, s2a);
        Butterfly4(R[1], I[1], R[3], I[3], c2b, s2b);
        for (int k = 0; k < 4; ++k) {
            r[k] = _mm256_cvtpd_ps(R[k]);
            i[k] = _mm256_cvtpd_ps(I[k]);
        }
        _MM_TRANSPOSE4_PS(r[0], r[1], r[2], r[3]);
        _MM_TRANSPOSE4_PS(i[0], i[1], i[2], i[3]);
        for (int k = 0; k < 4; ++k) {
            _mm_storeu_ps(re + base + 4 * k, r[k]);
            _mm_storeu_ps(im + base + 4 * k, i[k]);
        }
    }
}

// One stage with span >= 4, four butterflies at a time.
__attribute__((target("avx2"))) void StageAvx2(const FftPlan& plan, float* re, float* im, int s) {
    const int span = 1 << (s - 1);
    const double* cs = plan.Cos(s);
    const double* sn = plan.Sin(s);
    for (int top0 = 0; top0 < kFftPoints; top0 += 2 * span) {
        float* rt = re + top0;
        float* it = im + top0;
        float* rp = rt + span;
        float* ip = it + span;
        for (int j = 0; j < span; j += 4) {
            const __m256d c = _mm256_loadu_pd(cs + j);
            const __m256d n = _mm256_loadu_pd(sn + j);
            const __m256d pr = _mm256_cvtps_pd(_mm_loadu_ps(rp + j));
            const __m256d pi = _mm256_cvtps_pd(_mm_loadu_ps(ip + j));
            const __m256d qr = _mm256_add_pd(_mm256_mul_pd(pr, c), _mm256_mul_pd(pi, n));
            const __m256d qi = _mm256_sub_pd(_mm256_mul_pd(pi, c), _mm256_mul_pd(pr, n));
            const __m256d tr = _mm256_cvtps_pd(_mm_loadu_ps(rt + j));
            const __m256d ti = _mm256_cvtps_pd(_mm_loadu_ps(it + j));
            _mm_storeu_ps(rt + j, _mm256_cvtpd_ps(_mm256_add_pd(tr, qr)));
            _mm_storeu_ps(it + j, _mm256_cvtpd_ps(_mm256_add_pd(ti, qi)));
            _mm_storeu_ps(rp + j, _mm256_cvtpd_ps(_mm256_sub_pd(tr, qr)));
            _mm_storeu_ps(ip + j, _mm256_cvtpd_ps(_mm256_sub_pd(ti, qi)));
        }
    }
}

// Float32 to double and back on eight lanes. (The zero-masked forms: the
// plain ones trip the compiler's uninitialised-value warning in its header.)
__attribute__((target("avx512f"))) inline __m512d Widen8(const float* p) {
    return _mm512_maskz_cvtps_pd(__mmask8(0xFF), _mm256_loadu_ps(p));
}
__attribute__((target("avx512f"))) inline void Narrow8(float* p, __m512d v) {
    _mm256_storeu_ps(p, _mm512_maskz_cvtpd_ps(__mmask8(0xFF), v));
}

// Eight butterflies on float32-valued operands and factors (the plan's
// factors are float32 values): each product is then exact in double, so a
// fused multiply-add rounds exactly where the separate product and sum do.
__attribute__((target("avx512f,fma"))) inline void ButterflyExact8(__m512d& tr, __m512d& ti, __m512d& pr,
                                                                  __m512d& pi, __m512d c, __m512d n) {
    const __m512d qr = _mm512_fmadd_pd(pr, c, _mm512_mul_pd(pi, n));
    const __m512d qi = _mm512_fmsub_pd(pi, c, _mm512_mul_pd(pr, n));
    const __m512d ntr = _mm512_add_pd(tr, qr), nti = _mm512_add_pd(ti, qi);
    pr = _mm512_sub_pd(tr, qr);
    pi = _mm512_sub_pd(ti, qi);
    tr = ntr;
    ti = nti;
}

// Eight butterflies on lanes, results left in double.
__attribute__((target("avx512f"))) inline void Butterfly8(__m512d& tr, __m512d& ti, __m512d& pr, __m512d& pi,
                                                         __m512d c, __m512d n) {
    const __m512d qr = _mm512_add_pd(_mm512_mul_pd(pr, c), _mm512_mul_pd(pi, n));
    const __m512d qi = _mm512_sub_pd(_mm512_mul_pd(pi, c), _mm512_mul_pd(pr, n));
    const __m512d ntr = _mm512_add_pd(tr, qr), nti = _mm512_add_pd(ti, qi);
    pr = _mm512_sub_pd(tr, qr);
    pi = _mm512_sub_pd(ti, qi);
    tr = ntr;
    ti = nti;
}
__attribute__((target("avx512f"))) inline __m256 Narrow(__m512d v) {
    return _mm512_maskz_cvtpd_ps(__mmask8(0xFF), v);
}
__attribute__((target("avx512f"))) inline __m512d Widen(__m256 v) {
    return _mm512_maskz_cvtps_pd(__mmask8(0xFF), v);
}
__attribute__((target("avx512f"))) inline __m512d RoundToFloat8(__m512d v) {
    return _mm512_maskz_cvtps_pd(__mmask8(0xFF), Narrow(v));
}

// Stages s, s + 1 and s + 2 (span h = 2^(s - 1) >= 8) in one pass, from
// (fromRe, fromIm) into (re, im), which may be the same arrays. A column
// group is eight consecutive points j..j + 7 and their partners at
// distances h, 2h, ..., 7h in a block of 8h points: the three stages run
// on it in registers, with every value rounded to float32 between the
// stages as a store would. Two groups go through each step together, so
// that the long chain of dependent operations of one overlaps the other.
__attribute__((target("avx512f,fma"))) void ThreeStagesAvx512(const FftPlan& plan, const float* fromRe,
                                                              const float* fromIm, float* re, float* im, int s) {
    constexpr int kGroups = 2;
    const int h = 1 << (s - 1);
    const double *c1 = plan.Cos(s), *n1 = plan.Sin(s);
    const double *c2 = plan.Cos(s + 1), *n2 = plan.Sin(s + 1);
    const double *c3 = plan.Cos(s + 2), *n3 = plan.Sin(s + 2);
    for (int column = 0; column < kFftPoints / 8; column += 8 * kGroups) {
        int at[kGroups], j[kGroups];  // first point of the group, and its place in the stage s block
        __m512d R[kGroups][8], I[kGroups][8];
        for (int g = 0; g < kGroups; ++g) {
            const int c = column + 8 * g;
            j[g] = c & (h - 1);
            at[g] = ((c >> (s - 1)) << (s + 2)) + j[g];
            for (int m = 0; m < 8; ++m) {
                R[g][m] = Widen8(fromRe + at[g] + m * h);
                I[g][m] = Widen8(fromIm + at[g] + m * h);
            }
        }
        for (int g = 0; g < kGroups; ++g) {
            const __m512d c = _mm512_loadu_pd(c1 + j[g]), n = _mm512_loadu_pd(n1 + j[g]);
            for (int m = 0; m < 8; m += 2) ButterflyExact8(R[g][m], I[g][m], R[g][m + 1], I[g][m + 1], c, n);
        }
        for (int g = 0; g < kGroups; ++g)
            for (int m = 0; m < 8; ++m) {
                R[g][m] = RoundToFloat8(R[g][m]);
                I[g][m] = RoundToFloat8(I[g][m]);
            }
        for (int g = 0; g < kGroups; ++g)
            for (int m : {0, 1, 4, 5}) {
                const int t = j[g] + (m & 1) * h;
                ButterflyExact8(R[g][m], I[g][m], R[g][m + 2], I[g][m + 2], _mm512_loadu_pd(c2 + t),
                                _mm512_loadu_pd(n2 + t));
            }
        for (int g = 0; g < kGroups; ++g)
            for (int m = 0; m < 8; ++m) {
                R[g][m] = RoundToFloat8(R[g][m]);
                I[g][m] = RoundToFloat8(I[g][m]);
            }
        for (int g = 0; g < kGroups; ++g)
            for (int m = 0; m < 4; ++m) {
                const int t = j[g] + m * h;
                ButterflyExact8(R[g][m], I[g][m], R[g][m + 4], I[g][m + 4], _mm512_loadu_pd(c3 + t),
                                _mm512_loadu_pd(n3 + t));
            }
        for (int g = 0; g < kGroups; ++g)
            for (int m = 0; m < 8; ++m) {
                Narrow8(re + at[g] + m * h, R[g][m]);
                Narrow8(im + at[g] + m * h, I[g][m]);
            }
    }
}

// Stores the eight blocks held as rows (vector k: point k of every block,
// lane l: block l), block l at rev12(j + l). The transpose runs on two rows
// per register: rows 2a and 2a + 1 share register a; the first permutes
// gather half the columns of four rows, the second pairs of whole columns.
__attribute__((target("avx512f,avx512dq"))) inline void StoreBlocks(__m256 r[8], __m256 i[8], int j, float* re,
                                                                   float* im) {
    const auto& rev = Rev().rev;
    const __m512i left = _mm512_setr_epi32(0, 1, 2, 3, 8, 9, 10, 11, 16, 17, 18, 19, 24, 25, 26, 27);
    const __m512i right = _mm512_setr_epi32(4, 5, 6, 7, 12, 13, 14, 15, 20, 21, 22, 23, 28, 29, 30, 31);
    const __m512i even = _mm512_setr_epi32(0, 4, 8, 12, 16, 20, 24, 28, 1, 5, 9, 13, 17, 21, 25, 29);
    const __m512i odd = _mm512_setr_epi32(2, 6, 10, 14, 18, 22, 26, 30, 3, 7, 11, 15, 19, 23, 27, 31);
    for (int part = 0; part < 2; ++part) {
        const __m256* rows = part ? i : r;
        float* out = part ? im : re;
        __m512 z[4];
        for (int a = 0; a < 4; ++a) z[a] = _mm512_insertf32x8(_mm512_castps256_ps512(rows[2 * a]), rows[2 * a + 1], 1);
        // Rows 0..3 and 4..7, columns 0..3 and 4..7.
        const __m512 top0 = _mm512_permutex2var_ps(z[0], left, z[1]), top1 = _mm512_permutex2var_ps(z[0], right, z[1]);
        const __m512 low0 = _mm512_permutex2var_ps(z[2], left, z[3]), low1 = _mm512_permutex2var_ps(z[2], right, z[3]);
        // Columns 2b and 2b + 1: blocks 2b and 2b + 1.
        const __m512 blocks[4] = {_mm512_permutex2var_ps(top0, even, low0), _mm512_permutex2var_ps(top0, odd, low0),
                                  _mm512_permutex2var_ps(top1, even, low1), _mm512_permutex2var_ps(top1, odd, low1)};
        const __mmask8 all = 0xFF;
        for (int b = 0; b < 4; ++b) {
            _mm256_storeu_ps(out + rev[size_t(j + 2 * b)], _mm512_maskz_extractf32x8_ps(all, blocks[b], 0));
            _mm256_storeu_ps(out + rev[size_t(j + 2 * b + 1)], _mm512_maskz_extractf32x8_ps(all, blocks[b], 1));
        }
    }
}

// Bit reversal and stages 1 to 3 together, on blocks of eight points. Point
// k of the block at 8p is input rev12(8p) + rev12(k), so for eight
// consecutive j = rev12(8p) each point of the eight blocks is one contiguous
// load. Lane l carries the block at rev12(j + l); a transpose turns the
// lanes into the blocks' eight points for the stores. The imaginary parts
// are +0 on entry and stay +0 through stage 1 (0 x c - re x 0 = +0 for
// every finite re), so they are not rounded there.
constexpr int kFirstOffset[8] = {0, 2048, 1024, 3072, 512, 2560, 1536, 3584};

__attribute__((target("avx512f,avx512dq,avx2"))) void FirstStagesAvx512(const FftPlan& plan, const float* in,
                                                                       float* re, float* im) {
    const __m512d c1 = _mm512_set1_pd(plan.Cos(1)[0]), s1 = _mm512_set1_pd(plan.Sin(1)[0]);
    __m512d c2[2], s2[2], c3[4], s3[4];
    for (int b = 0; b < 2; ++b) c2[b] = _mm512_set1_pd(plan.Cos(2)[b]), s2[b] = _mm512_set1_pd(plan.Sin(2)[b]);
    for (int b = 0; b < 4; ++b) c3[b] = _mm512_set1_pd(plan.Cos(3)[b]), s3[b] = _mm512_set1_pd(plan.Sin(3)[b]);
    for (int j = 0; j < 512; j += 8) {
        __m512d R[8], I[8];
        for (int k = 0; k < 8; ++k) {
            R[k] = _mm512_maskz_cvtps_pd(__mmask8(0xFF), _mm256_loadu_ps(in + kFirstOffset[k] + j));
            I[k] = _mm512_setzero_pd();
        }
        for (int k = 0; k < 8; k += 2) Butterfly8(R[k], I[k], R[k + 1], I[k + 1], c1, s1);
        for (int k = 0; k < 8; ++k) R[k] = RoundToFloat8(R[k]);
        for (int k : {0, 1, 4, 5}) Butterfly8(R[k], I[k], R[k + 2], I[k + 2], c2[k & 1], s2[k & 1]);
        for (int k = 0; k < 8; ++k) {
            R[k] = RoundToFloat8(R[k]);
            I[k] = RoundToFloat8(I[k]);
        }
        for (int k = 0; k < 4; ++k) Butterfly8(R[k], I[k], R[k + 4], I[k + 4], c3[k], s3[k]);
        __m256 r[8], i[8];
        for (int k = 0; k < 8; ++k) {
            r[k] = Narrow(R[k]);
            i[k] = Narrow(I[k]);
        }
        StoreBlocks(r, i, j, re, im);
    }
}

// Whether the first three stages may take the shortened butterflies of
// FirstStagesPlainAvx512: the first twiddle of each is exactly (1, +0) and
// the quarter-turn twiddle of stages 2 and 3 is (c, 1) with c >= +0 (in the
// table c is cos(pi / 2), about 6e-17).
bool PlainFirstStages(const FftPlan& plan) {
    auto positiveZero = [](double v) { return v == 0.0 && !std::signbit(v); };
    auto positive = [](double v) { return v >= 0.0 && !std::signbit(v); };
    return plan.Cos(1)[0] == 1.0 && positiveZero(plan.Sin(1)[0]) && plan.Cos(2)[0] == 1.0 &&
           positiveZero(plan.Sin(2)[0]) && plan.Cos(3)[0] == 1.0 && positiveZero(plan.Sin(3)[0]) &&
           plan.Sin(2)[1] == 1.0 && positive(plan.Cos(2)[1]) && plan.Sin(3)[2] == 1.0 && positive(plan.Cos(3)[2]);
}

// The same for plain twiddles, mostly in float32. With imaginary parts +0
// and twiddle (1, +0), a butterfly's real parts are t + q and t - q for
// q = p + 0 and its imaginary parts stay +0; formed in double and rounded
// to float32 they equal the float32 sum and difference, since double
// carries more than twice float32's precision (a double rounding of a sum
// then changes nothing). So stage 1, stage 2's pairs (0, 2) and (4, 6) and
// stage 3's pair (0, 4) run on float32 lanes. With twiddle (c, 1) and +0
// imaginary parts, q = (p c + 0, 0 - p): the real results need the
// product in double, the imaginary ones (0 - p and 0 - (0 - p), never
// rounded) are float32 differences again.
__attribute__((target("avx512f,avx512dq,avx2,fma"))) void FirstStagesPlainAvx512(const FftPlan& plan, const float* in,
                                                                       float* re, float* im) {
    const __m512d c2 = _mm512_set1_pd(plan.Cos(2)[1]), c3 = _mm512_set1_pd(plan.Cos(3)[2]);
    const __m512d c31 = _mm512_set1_pd(plan.Cos(3)[1]), s31 = _mm512_set1_pd(plan.Sin(3)[1]);
    const __m512d c33 = _mm512_set1_pd(plan.Cos(3)[3]), s33 = _mm512_set1_pd(plan.Sin(3)[3]);
    const __m512d zero = _mm512_setzero_pd();
    const __m256 zero8 = _mm256_setzero_ps();
    for (int j = 0; j < 512; j += 8) {
        __m256 r[8], i[8];
        for (int k = 0; k < 8; ++k) r[k] = _mm256_loadu_ps(in + kFirstOffset[k] + j);
        // Stage 1, and stage 2's pairs (0, 2), (4, 6): twiddle (1, +0).
        for (int k = 0; k < 8; k += 2) {
            const __m256 q = _mm256_add_ps(r[k + 1], zero8);
            r[k + 1] = _mm256_sub_ps(r[k], q);
            r[k] = _mm256_add_ps(r[k], q);
        }
        for (int k : {0, 4}) {
            const __m256 q = _mm256_add_ps(r[k + 2], zero8);
            r[k + 2] = _mm256_sub_ps(r[k], q);
            r[k] = _mm256_add_ps(r[k], q);
        }
        // Stage 2's pairs (1, 3), (5, 7): twiddle (c, 1); their results go on
        // in double into stage 3's pairs (1, 5) and (3, 7).
        __m512d R[8], I[8];
        for (int k : {1, 5}) {
            const __m512d t = Widen(r[k]), p = Widen(r[k + 2]);
            const __m512d q = _mm512_add_pd(_mm512_mul_pd(p, c2), zero);
            R[k] = RoundToFloat8(_mm512_add_pd(t, q));
            R[k + 2] = RoundToFloat8(_mm512_sub_pd(t, q));
            const __m256 qi = _mm256_sub_ps(zero8, r[k + 2]);
            I[k] = Widen(qi);
            I[k + 2] = Widen(_mm256_sub_ps(zero8, qi));
        }
        // Stage 3: pair (0, 4) twiddle (1, +0), pair (2, 6) twiddle (c, 1),
        // both on +0 imaginary parts; pairs (1, 5) and (3, 7) in full.
        {
            const __m256 q = _mm256_add_ps(r[4], zero8);
            r[4] = _mm256_sub_ps(r[0], q);
            r[0] = _mm256_add_ps(r[0], q);
            i[0] = i[4] = zero8;
        }
        {
            const __m512d t = Widen(r[2]), p = Widen(r[6]);
            const __m512d q = _mm512_add_pd(_mm512_mul_pd(p, c3), zero);
            r[2] = Narrow(_mm512_add_pd(t, q));
            i[2] = _mm256_sub_ps(zero8, r[6]);
            i[6] = _mm256_sub_ps(zero8, i[2]);
            r[6] = Narrow(_mm512_sub_pd(t, q));
        }
        ButterflyExact8(R[1], I[1], R[5], I[5], c31, s31);
        ButterflyExact8(R[3], I[3], R[7], I[7], c33, s33);
        for (int k : {1, 3, 5, 7}) {
            r[k] = Narrow(R[k]);
            i[k] = Narrow(I[k]);
        }
        StoreBlocks(r, i, j, re, im);
    }
}

#endif

}  // namespace

namespace {

void TransformPlain(const FftPlan& plan, float* re, float* im) {
    BitReverse(re, im);
    for (int s = 1; s <= 12; ++s) StageScalar(re, im, 1 << (s - 1), plan.Cos(s), plan.Sin(s));
}

#ifdef LUMETRA_X86
__attribute__((target("avx2"))) void TransformAvx2(const FftPlan& plan, float* re, float* im) {
    BitReverse(re, im);
    FirstStagesAvx2(plan, re, im);
    for (int s = 3; s <= 12; ++s) StageAvx2(plan, re, im, s);
}

void TransformAvx512(const FftPlan& plan, float* re, float* im) {
    // The first stages read the record in `im` and leave their imaginary
    // parts aside until stage 4 has read them.
    alignas(64) static thread_local std::array<float, kFftPoints> firstIm;
    if (PlainFirstStages(plan))
        FirstStagesPlainAvx512(plan, im, re, firstIm.data());
    else
        FirstStagesAvx512(plan, im, re, firstIm.data());
    ThreeStagesAvx512(plan, re, firstIm.data(), re, im, 4);
    ThreeStagesAvx512(plan, re, im, re, im, 7);
    ThreeStagesAvx512(plan, re, im, re, im, 10);
}
#endif

constexpr cpu::Variant<TransformFn> kTransformVariants[] = {
#ifdef LUMETRA_X86
    {cpu::VectorSet::Avx512, TransformAvx512},
    {cpu::VectorSet::Avx2, TransformAvx2},
#endif
    {cpu::VectorSet::Plain, TransformPlain},
};

}  // namespace

std::span<const cpu::Variant<TransformFn>> TransformVariants() { return kTransformVariants; }

int Reverse12(int i) {
    int r = 0;
    for (int b = 0; b < 12; ++b) r |= ((i >> b) & 1) << (11 - b);
    return r;
}

void Transform(const FftPlan& plan, float* re, float* im) {
    static const TransformFn widest = cpu::Widest(TransformVariants());
    widest(plan, re, im);
}

void TransformBySlots(const float* slots, float* re, float* im) {
    for (int i = 0; i < kFftPoints; ++i) re[Reverse12(i)] = im[i];
    for (int i = 0; i < kFftPoints; ++i) im[i] = 0;
    for (int s = 1; s <= 12; ++s) {
        const int span = 1 << (s - 1);
        const int groups = kFftPoints / (2 * span);
        for (int g = 1; g <= groups; ++g)
            for (int b = 1; b <= span; ++b) {
                const int top = (g - 1) * 2 * span + b - 1;
                const int slot = TwiddleSlot(TwiddleAngle(b, groups));
                Butterfly(re, im, top, top + span, slots[2 * slot], slots[2 * slot + 1]);
            }
    }
}

}  // namespace spectrum
