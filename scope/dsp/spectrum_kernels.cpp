// The 4096-point transform: bit reversal and the twelve radix-2 stages.
// Each butterfly is formed in double from float32 operands and stored back
// as float32; the vector variant rounds every intermediate value exactly
// as the plain loops do, so both give the same values.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "scope/dsp/spectrum_transform.h"
#include "scope/dsp/spectrum_variants.h"

#include "scope/dsp/spectrum_fp.h"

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

#endif

constexpr cpu::Variant<TransformFn> kTransformVariants[] = {
#ifdef LUMETRA_X86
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
